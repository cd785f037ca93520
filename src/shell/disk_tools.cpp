/*
 * Runs the floppy copier and the EXE packers from the menu. A tool is looked up and its settings
 * are asked for, then a command line is composed and handed to RunSystemCommand. A cancel key
 * before that point ends the function with nothing run. The packers take their files from the
 * words of Session.FileSpec but are fed differently: one run for the whole list, one run per word,
 * or one run per matching file. BindDiskTools ties the functions to their menu places.
 */
#include "shell/disk_tools.h"

#include <string>

#include "config/colours.h"
#include "config/session.h"
#include "dos/files.h"
#include "dos/find.h"
#include "shell/arj_dialogs.h"
#include "shell/dos_shell.h"
#include "shell/floppy_tools.h"
#include "shell/main_loop.h"
#include "shell/services.h"
#include "shell/tool_prompt.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell {
using config::Session;

using namespace text::literals;

namespace {

// All six DOS attribute bits are set, so hidden, system and read-only files are found too;
// RunLzexe narrows the result by extension.
constexpr std::uint8_t kSearchEverything = 0x3F;

// A floppy drive question: "A" or "B" choose, any other key keeps A. False on a cancel key.
bool AskDrive(const std::string& question, char& drive) {
  const ui::Key key = AskQuestion(11, question);
  if (IsCancelKey(key)) return false;
  drive = key == 'B' ? 'B' : 'A';
  return true;
}

// Stripping the end keeps empty arguments from leaving a blank behind the path.
void RunPacker(const std::string& path, const std::string& arguments) {
  RunSystemCommand(text::Strip(path + " " + arguments, text::StripMode::Trailing));
}

// LZEXE takes one program at a time and no options: each EXE file the words of the file
// pattern find, by its name; afterwards the originals (*.OLD) may go.
bool RunLzexe(const std::string& path) {
  const int words = text::WordCount(Session.FileSpec);
  for (int i = 1; i <= words; ++i) {
    // Each word starts its own search with a fresh state; a word that matches nothing just moves
    // on to the next.
    dos::FindState state;
    dos::SearchRec rec;
    for (int error = dos::FindFirst(text::ExtractWords(Session.FileSpec, i, 1), kSearchEverything, state, rec);
         error == 0; error = dos::FindNext(state, rec))
      if (text::SameText(text::ExtPart(rec.Name), ".EXE")) RunPacker(path, rec.Name);
  }
  // Asked once, after all words are done. A cancel key returns false, which makes the caller skip
  // its pause; a plain no keeps the *.OLD files and still returns true.
  const ui::Key key = AskQuestion(11, "  Originaldateien löschen ? [J/N]  "_dos);
  if (IsCancelKey(key)) return false;
  if (IsYes(key)) dos::DeleteMatching("*.OLD");
  return true;
}

}  // namespace

void RunDiskCopy() {
  const std::string path = FindTool("DISKDUO.EXE");
  if (path.empty()) {
    FileNotFoundBox("DISKDUO.EXE");
    return;
  }
  char source = 'A', target = 'A';
  std::string options;
  // With fewer than two floppy drives nothing is asked and both letters stay A, so the copy runs
  // from A: to A:.
  if (TwoFloppyDrives()) {
    if (!AskDrive("  Quellaufwerk ? A: oder B: [A/B] (Enter=A:)  ", source)) return;
    if (!AskDrive("  Ziellaufwerk ? A: oder B: [A/B] (Enter=A:)  ", target)) return;
  }
  ui::Key key = AskQuestion(11, "  Zieldiskette verifizieren ? [J/N]  ");
  if (IsCancelKey(key)) return;
  if (IsYes(key)) options = "/V";
  key = AskQuestion(11, "  Zieldiskette immer formatieren ? [J/N]  ");
  if (IsCancelKey(key)) return;
  if (IsYes(key)) options += "/F";

  // All questions come before this window, so the cancel returns above have nothing to close.
  ui::OpenWindow(1, 1, 80, 25, 15, 0, 0);
  ui::ClearInColours(7, ui::PalBlue);
  // Source A, target B and two yes answers give the arguments "A: B:/V/F".
  RunSystemCommand(path + " " + source + ": " + target + ":" + options);
  ui::UseDosColours();
  ui::CloseWindow();
}

void ResizeRamDisk() {
  // The RAM disk is an EMS driver's, and Linux has no EMS (dos::EmsPresent() is false): the
  // function ends with the message of a PC without it.
  ui::MessageBox(11, "  Kein Expanded Memory verfügbar !  "_dos + '\x01', "", "", ui::PalYellow, ui::PalYellow,
                 ui::PalRed, true, 0);
}

void RunExePacker() {
  const ui::Key key = ui::MessageBox(12, "■■■ EXE-Packer starten ■■■"_dos + '\x02', "Diet, PKLite oder LZExe ?",
                                     "  Bitte [D], [P] oder [L] drücken.  "_dos, ui::PalYellow, 15, ui::PalBlue, false, 0);
  if (IsCancelKey(key)) return;
  const char choice = text::UpCaseChar(static_cast<char>(key));
  const std::string program = choice == 'D' ? "DIET.EXE" : choice == 'P' ? "PKLITE.EXE" : choice == 'L' ? "LZEXE.EXE" : "";
  // An unknown key leaves the program name empty and skips the lookup, so the one test below
  // covers that case and a missing tool.
  const std::string path = program.empty() ? std::string() : FindTool(program);
  if (path.empty()) {
    FileNotFoundBox(program);
    return;
  }
  std::string options = program == "PKLITE.EXE" ? "-N" : "";
  if (!ReadToolField(" Parameter => ", 58, options, FieldCase::Upper, " ■■■ Starten von "_dos + program + " ■■■ "_dos))
    return;
  ClearForChild();
  // With the file pattern "*.EXE *.COM", DIET gets both words in a single run, while PKLITE runs
  // twice, once for each word, with the options repeated.
  if (program == "DIET.EXE") {
    RunPacker(path, options + " " + Session.FileSpec);
  } else if (program == "PKLITE.EXE") {
    const int words = text::WordCount(Session.FileSpec);
    for (int i = 1; i <= words; ++i) RunPacker(path, options + " " + text::ExtractWords(Session.FileSpec, i, 1));
  } else if (!RunLzexe(path)) {
    // The packing is already done here; a cancel at the question about the originals merely leaves
    // out the closing pause.
    return;
  }
  ui::WriteLine();
  PauseAfterRun(config::Colours.MainBarColour.Fg, config::Colours.MainBarColour.Bg, 65535);
}

void BindDiskTools() {
  BindMenuFunction(7, 2, RunDiskCopy);
  BindMenuFunction(7, 5, ResizeRamDisk);
  BindMenuFunction(7, 6, RunExePacker);
}

}  // namespace shell

/*
 * Estimates how many floppies a backup of one drive would need, for several compression rates and
 * disk formats. DiskCountForecast asks for the drive and the file types, then takes either the
 * used space of the drive or, for chosen types, the total from the external finder. That total
 * comes back in a file in the temporary directory, with the exit code as a coarse substitute.
 * DiskCounts turns the bytes into a table, which ShowTable draws in the window opened at the
 * start; every way out after that has to close it.
 */
#include "shell/disk_forecast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "config/session.h"
#include "dos/files.h"
#include "dos/launcher.h"
#include "dos/paths.h"
#include "dos/system.h"
#include "shell/arj_dialogs.h"
#include "shell/backup_dialogs.h"
#include "shell/dos_shell.h"
#include "shell/services.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/fields.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell::backup {
using config::Session;

using namespace text::literals;

namespace {

using ui::kWhite, ui::kBlack, ui::kLightGrey;
// From column 9 the field ends in column 73, inside the window that reaches to column 76.
constexpr int kTypesField = 65;
constexpr std::int64_t kMegabyte = 1 << 20;

// The drives a backup can be made of: the letters from C on.
std::string HardDiskLetters() {
  std::string letters;
  for (const char letter : dos::DriveLetters())
    if (letter >= 'C') letters.push_back(letter);
  return letters;
}

// The drive chosen in the first window, or 0 when the user cancels.
char AskDrive(const std::string& letters) {
  ui::PutTextColours(3, 4, kWhite, ui::PalBlue, text::PadCentre("Grobe Prognose über die benötigte Diskettenzahl  "_dos, 75));
  ui::PutTextColours(3, 5, kWhite, ui::PalBlue, text::PadCentre("beim Backup einer kompletten Festplattenpartition. ", 75));
  ui::PutTextBetween(3, 77, 7, ui::PalYellow, ui::PalBlue, "Welches Laufwerk?");
  ui::PutTextBetween(3, 77, 9, kWhite, ui::PalBlue, SpacedLetters(letters));
  const char current = dos::GetCurrentDrive();
  // letters must not be empty, as front() has no meaning then; DiskCountForecast turns away a
  // system without such drives before it calls this.
  const char fallback = letters.find('C') != std::string::npos ? 'C' : letters.front();
  // Enter or the left mouse button takes this drive. With the letters "DE", a current drive A
  // gives D, while a current drive E gives E.
  const char preset = current == 'A' || current == 'B' || letters.find(current) == std::string::npos ? fallback : current;
  while (true) {
    const ui::Key key = ui::ReadKeyUpper();
    if (IsCancelKey(key)) return 0;
    if (key == ui::KeyEnter || key == ui::KeyMouseLeft) return preset;
    if (key != 0 && letters.find(static_cast<char>(key)) != std::string::npos) return static_cast<char>(key);
  }
}

// The file types to examine; "*.*" for all of the drive (also after Esc).
std::string AskTypes() {
  ui::OpenWindow(4, 13, 76, 21, ui::PalYellow, ui::PalBlue, ui::WindowStyle);
  ui::PutTextColours(10, 15, kWhite, ui::PalBlue, " Wenn nur Dateien eines bestimmten Typs untersucht werden      ");
  ui::PutTextColours(10, 16, kWhite, ui::PalBlue, " sollen, geben Sie diesen bitte ein (z.B. '*.DBF *.DOC').      ");
  ui::PutTextColours(10, 17, kWhite, ui::PalBlue, " Pfadnamen sind nicht erlaubt!   ([Esc] = '*.*')               ");
  ui::PutTextColours(6, 19, ui::PalYellow, ui::PalBlue, "»» "_dos);
  std::string types = "*.*";
  // Goes round again only after an entry with a path, which stays in types for the next round.
  while (true) {
    ui::ReadTextUpper(9, 19, kTypesField, types);
    // Esc is an answer here and not a way out: it drops whatever was typed and examines the whole
    // drive.
    if (IsCancelKey(ui::LastExitKey)) {
      types = "*.*";
      break;
    }
    // An entry of blanks alone becomes empty here and then counts as "*.*".
    types = text::Strip(types, text::StripMode::Both);
    if (types.empty()) types = "*.*";
    // finde searches from each drive's root: a path would search nothing the user meant.
    if (types.find_first_of("\\:") == std::string::npos) break;
    ui::MessageBox(12, "  Pfadnamen sind nicht erlaubt !  \1", "", "", ui::PalYellow, 15, ui::PalRed, true, 0);
  }
  // Since Esc has already been taken as "*.*", no request to abort may be left over for the steps
  // that follow.
  ui::AbortAll = false;
  ui::CursorHidden();
  ui::CloseWindow();
  return types;
}

// The bytes of the files of `types` on the drive, as finde counts them; nothing when finde is missing.
std::optional<std::int64_t> FinderTotal(char drive, const std::string& types) {
  const std::string finder = FindTool("FINDE.EXE");
  if (finder.empty()) {
    FileNotFoundBox("FINDE.EXE");
    return std::nullopt;
  }
  ui::MessageBox(13, "  Scanne Laufwerk! Bitte warten ...  ", "", "", ui::PalYellow, 15, ui::PalBlue, false, 1500);
  // The host path is needed because the file is read and removed with the standard library, which
  // knows no DOS drives.
  const std::string totalFile = dos::HostPathOf(text::JoinPath(Session.TempDir, "GROESSE.DAT"));
  // The program word without extension: finde runs through the command processor.
  const std::string word = text::JoinPath(text::DirPart(finder), text::BaseName(finder));
  // finde gets its patterns as typed ("C:*.DOC"), as every program of the package does.
  dos::RunProgram(word + " " + drive + ":" + types + " /#/G", false);
  // Fetched straight after the run, before another child program could replace it.
  const int exitCode = dos::ChildExitCode();
  const std::optional<std::int64_t> total = ReadTotalFile(totalFile);
  // Removed after reading, so that a later run which writes no file cannot pick up this total.
  std::remove(totalFile.c_str());
  // The file gives the total in bytes, the exit code only in whole megabytes, so the code counts
  // only when the file is absent or has an unexpected size. A negative code counts as 0.
  if (total) return *total;
  return BytesOfFinderCode(exitCode < 0 ? 0 : exitCode);
}

// The drive's figures in kB as long as they fit the window's 73 columns; a large disk counts in a
// larger unit instead, so that every number stays whole.
std::string CapacityLine(char drive, std::int64_t sizeKb, std::int64_t usedKb, std::int64_t freeKb) {
  std::string line;
  // The fixed words take 52 columns, which leaves 21 digits for the three figures. Three figures
  // of up to seven digits stay in kB; a disk of 524288000 kB with figures of nine digits each
  // needs 27, so it is shown as 512000 MB. After "T" the line is returned whatever its length.
  for (const char* unit : {"k", "M", "G", "T"}) {
    line = "Kapazität von "_dos + drive + ":  " + text::IntToText(sizeKb) + " " + unit + "Bytes,  belegt: " +
           text::IntToText(usedKb) + " " + unit + "B,  frei: " + text::IntToText(freeKb) + " " + unit + "B.";
    if (line.size() <= 73) break;
    // Each figure is rounded down by itself, so used and free space may add up to a little less
    // than the size.
    sizeKb /= 1024;
    usedKb /= 1024;
    freeKb /= 1024;
  }
  return line;
}

std::string Whole(double x) { return text::IntToText(std::llround(x)); }

void ShowTable(char drive, std::int64_t sizeKb, std::int64_t usedKb, std::int64_t freeKb, std::int64_t bytes,
               bool nonEmpty) {
  // Whole numbers can be wider than the window: only what is drawn is cut.
  const auto line = [](int row, const std::string& text) {
    // 73 characters from column 5 end in column 77, just inside the right frame in column 78.
    ui::PutTextColours(5, row, kWhite, ui::PalBlue, text.substr(0, 73));
  };
  line(11, CapacityLine(drive, sizeKb, usedKb, freeKb));
  line(12, "Davon sind zu archivieren: " + text::IntToText(bytes) + " Bytes ( = " +
               Whole(static_cast<double>(bytes) / 1024) + " kB).");
  ui::PutTextColours(3, 14, kBlack, kLightGrey,
                     " Angen. Kompressionsrate   Benötigte Diskettenzahl bei den Formaten        "_dos);
  ui::PutTextColours(3, 15, kBlack, kLightGrey,
                     "          in %                 360k      720k     1200k     1440k          ");
  const DiskCountTable counts = DiskCounts(bytes, nonEmpty);
  // One label for each row of the table, in the order of kRemainingPercent. A rate added there
  // needs a label here too, as the loop runs over the rows of the table and would read past the
  // end of this list.
  const char* rates[] = {" 0", "30", "50", "70"};
  for (std::size_t rate = 0; rate < counts.size(); ++rate) {
    const int row = 17 + static_cast<int>(rate);
    ui::PutTextColours(14, row, kWhite, ui::PalBlue, rates[rate]);
    std::string figures;
    for (const long long count : counts[rate]) figures += text::IntToText(count) + "     ";
    ui::PutTextColours(32, row, kWhite, ui::PalBlue, figures);
  }
}

}  // namespace

// Works with the share that remains after compression, not with the share saved. For example,
// 10000000 bytes of which 50 percent remain, on disks of 1000000 bytes, give 5. A negative total
// counts as 0.
DiskCountTable DiskCounts(std::int64_t bytes, bool nonEmpty) {
  DiskCountTable table{};
  const double total = bytes > 0 ? static_cast<double>(bytes) : 0.0;
  for (std::size_t rate = 0; rate < kRemainingPercent.size(); ++rate) {
    for (std::size_t format = 0; format < kFloppyCapacities.size(); ++format) {
      double disks = total * kRemainingPercent[rate] / 100 / static_cast<double>(kFloppyCapacities[format]);
      // Even a few bytes need a disk, so a share such as 0.02 is raised to 1; without this it
      // would round to 0. With nothing to save the count stays 0.
      if (disks < 1 && nonEmpty) disks = 1;
      // Rounded to the nearest number, not upwards: 2.4 gives 2 and 2.5 gives 3.
      table[rate][format] = std::llround(disks);
    }
  }
  return table;
}

std::optional<std::int64_t> ReadTotalFile(const std::string& hostPath) {
  std::ifstream file(hostPath, std::ios::binary);
  if (!file) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The total is a bare binary number of four or eight bytes. Any other length, an empty file
  // included, is refused, and the caller falls back on the exit code.
  if (bytes.size() != 4 && bytes.size() != 8) return std::nullopt;
  std::uint64_t value = 0;
  // The lowest byte comes first in the file, so the loop starts at the end: the bytes 00 00 10 00
  // give 1048576. Testing i before lowering it lets the unsigned counter stop at 0 without
  // wrapping round.
  for (std::size_t i = bytes.size(); i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  // Four bytes are read as a signed number: FF FF FF FF gives -1, which DiskCountForecast raises
  // to 0.
  if (bytes.size() == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  return static_cast<std::int64_t>(value);
}

// Code 3 stands for 3145728 bytes and code 0 for none. Code 255 is the exception: it counts as one
// megabyte, not as 255.
std::int64_t BytesOfFinderCode(int exitCode) {
  if (exitCode == 255) return kMegabyte;
  return static_cast<std::int64_t>(exitCode) * kMegabyte;
}

void DiskCountForecast() {
  const std::string letters = HardDiskLetters();
  // Tested before the window is opened, so this way out has nothing to close.
  if (letters.empty()) {
    ui::MessageBox(12, " Bedaure ! Diese Funktion ist nur auf einem Festplattensystem verfügbar. \1"_dos, "", "",
                   ui::PalYellow, 15, ui::PalRed, true, 0);
    return;
  }
  ui::OpenWindow(2, 3, 78, 23, ui::PalYellow, ui::PalBlue, ui::WindowStyle);
  const char drive = AskDrive(letters);
  if (drive == 0) {
    ui::CloseWindow();
    return;
  }
  // A negative answer for size or free space counts as 0, and so does a used space that would come
  // out below 0. The table then shows zeros instead of negative figures.
  const std::int64_t sizeKb = std::max<std::int64_t>(0, dos::DiskSize(drive)) / 1024;
  const std::int64_t freeKb = std::max<std::int64_t>(0, dos::DiskFree(drive)) / 1024;
  const std::int64_t usedKb = std::max<std::int64_t>(0, sizeKb - freeKb);
  const std::string types = AskTypes();
  // For all files the used space serves as the total and the finder is not started. Only the exact
  // text "*.*" is treated so: "*.* *.DOC" goes to the finder.
  std::int64_t bytes = usedKb * 1024;
  if (types != "*.*") {
    const std::optional<std::int64_t> total = FinderTotal(drive, types);
    if (!total) {
      ui::CloseWindow();
      return;
    }
    bytes = std::max<std::int64_t>(0, *total);
  }
  ShowTable(drive, sizeKb, usedKb, freeKb, bytes, bytes != 0);
  ui::PutTextColours(3, 22, ui::PalYellow, ui::PalBlue, text::PadCentre("Bitte Taste drücken..."_dos, 75));
  ui::ReadKey();
  ui::CloseWindow();
}

}  // namespace shell::backup

/*
 * Provides file reading, error and notice displays and a directory check for the configuration
 * code. Two hooks start empty and may be set from elsewhere; when ConfirmDirectoryHook is set, it
 * replaces the built-in check entirely. Screen output goes through the ui calls, and file paths
 * arrive in DOS form and are translated before opening.
 */
#include "config/config_services.h"

#include <fstream>
#include <sstream>

#include "dos/errors.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "text/cp437.h"
#include "ui/screen.h"
#include "text/strings.h"
#include "ui/window.h"

namespace config {

using namespace text::literals;

std::function<bool(std::string&, bool)> ConfirmDirectoryHook;
std::function<void()> SettingsHelpHook;

bool ReadConfigFileBytes(const std::string& dosPath, std::string& bytes) {
  // On either early failure bytes keeps its previous content; it is assigned only after the file
  // was read.
  if (dosPath.empty() || !dos::FileExists(dosPath)) return false;
  std::ifstream in(dos::HostPathOf(dosPath), std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  bytes = text::TextFileToCp437(buffer.str());
  return true;
}

void ShowDosErrorBox(int dosError) {
  if (dosError == 0) return;
  ui::CursorHidden();
  // Cut to 40 characters, including the exclamation mark, to limit the width of the box.
  std::string text = (std::string(dos::DosErrorText(dosError)) + "!").substr(0, 40);
  std::string line1 = "  ■■■ DOS-Fehler Nr. "_dos + text::IntToText(dosError) + " aufgetreten! ■■■  "_dos + '\x01';
  ui::MessageBox(11, line1, " " + text + " ", "", 15, ui::PalYellow, ui::PalRed, true, 0);
  ui::CursorNormal();
}

bool ConfirmDirectoryPath(std::string& path, bool archiveDir) {
  if (ConfirmDirectoryHook) return ConfirmDirectoryHook(path, archiveDir);
  return path.empty() || dos::DirExists(path);
}

void ShowStartupNotice(std::string_view text) {
  ui::ClearDosScreen();
  ui::CursorHidden();
  ui::PutTextCentred(12, 12, 0, text);
  ui::EchoMessage(text);
  ui::WaitKeyOrTimeKeepingKey(1500);
}

}  // namespace config

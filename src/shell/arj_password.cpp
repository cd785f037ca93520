/*
 * Decides whether a password is needed for an archive and builds the -g switch from it.
 * PasswordCheck drops the old switch, scans the archive for a garbled entry, asks if necessary and
 * leaves the result in Session.PasswordSwitch. The raw answer stays in Session.Password.
 */
#include "shell/arj_password.h"

#include "archive/directory_reader.h"
#include "shell/arj_dialogs.h"
#include "shell/listing.h"
#include "config/session.h"
#include "text/cp437.h"
#include "ui/fields.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell {
using config::Session;

using namespace text::literals;

namespace {

constexpr int kPasswordField = 38;
// Three characters of " -g" plus the 38 of the input field.
constexpr std::size_t kPasswordSwitchMax = 41;

}  // namespace

std::string AskPassword(ui::Key& exitKey) {
  Session.Password.clear();
  // The password never appears on the screen.
  const unsigned char mask = ui::InputSettings.MaskChar;
  // The mask character is a global input setting, so it is put back right after the field ends.
  ui::InputSettings.MaskChar = '*';
  exitKey = AskLine(" Geben Sie bitte das Paßwort ein » "_dos, kPasswordField, Session.Password);
  ui::InputSettings.MaskChar = mask;
  return Session.Password;
}

bool HasGarbledEntry(std::string_view dosArchivePath) {
  bool garbled = false;
  if (OpenArchiveListing(dosArchivePath)) {
    archive::ArchiveEntry entry;
    while (NextListedEntry(entry)) {
      if (archive::EntryEncrypted) {
        garbled = true;
        break;
      }
      if (!StartsLikeDosName(entry.Name)) break;
    }
  }
  CloseArchiveListing();
  return garbled;
}

bool PasswordRefused(std::string_view password) {
  // A quote cannot be passed inside one word: refuse it rather than split the password.
  if (password.find('"') == std::string_view::npos) return false;
  ui::MessageBox(12, "  Das Paßwort darf kein Anführungszeichen enthalten !  "_dos, "", "", ui::PalYellow,
                 ui::PalYellow, ui::PalRed, true, 0);
  return true;
}

std::string PasswordSwitchFor(std::string_view password) {
  if (password.empty()) return {};
  const bool needsQuotes = password.find_first_of(" \t<>|") != std::string_view::npos;
  std::string word = needsQuotes ? "\"" + std::string(password) + "\"" : std::string(password);
  // The limit grows by two for a quoted word; otherwise a 38-character password with a blank would
  // lose its closing quote.
  return (" -g" + word).substr(0, kPasswordSwitchMax + (needsQuotes ? 2 : 0));
}

bool PasswordCheck(std::string_view dosArchivePath) {
  // Cleared first, so that a cancelled question leaves no switch from an earlier archive.
  Session.PasswordSwitch.clear();
  const bool garbled = HasGarbledEntry(dosArchivePath);
  if (!Session.PasswordMode && !garbled) return false;
  ui::Key key = 0;
  const std::string answer = AskPassword(key);
  // A refused password counts as a cancel: the caller gets true and runs nothing.
  if (IsCancelKey(key) || PasswordRefused(answer)) return true;
  Session.PasswordSwitch = PasswordSwitchFor(answer);
  return false;
}

}  // namespace shell

// The password for archives with garbled entries or for password mode.
#pragma once

#include <string>
#include <string_view>

#include "ui/keys.h"

namespace shell {

// The password dialog; the typed text is also kept in Session.Password. The key that ended the
// field is in `exitKey`.
std::string AskPassword(ui::Key& exitKey);

// True when some entry of the archive (DOS path) is garbled; the scan stops there, at the end, or
// at the first name DOS would not allow. A missing or unreadable archive has none.
bool HasGarbledEntry(std::string_view dosArchivePath);

// Sets Session.PasswordSwitch, asking for the password in password mode or for an archive with a
// garbled entry. True when the user cancelled: the caller then runs nothing.
bool PasswordCheck(std::string_view dosArchivePath);

// True, after telling the user, for a password with a double quote: it cannot stay one word on
// a command line, and its rest would be read as further switches or names.
bool PasswordRefused(std::string_view password);

// " -g" + password for the command line; a password with blanks or operator characters stays
// one word. Empty for an empty password.
std::string PasswordSwitchFor(std::string_view password);

}  // namespace shell

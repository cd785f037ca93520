/*
 * Translates the text of ARJ_SW into the session's switches and exports what is left of it.
 * ApplyArjSw searches an upper-case copy made at the start, while the Take functions write to
 * Session and may shorten ArjSwValue. EditArjSw lets the user change the value and then applies it
 * the same way.
 */
#include "shell/arj_switches.h"

#include <string>

#include "dos/environment.h"
#include "shell/arj_dialogs.h"
#include "config/session.h"
#include "text/cp437.h"
#include "ui/screen.h"
#include "text/strings.h"
#include "ui/window.h"

namespace shell {
using config::Session;
using config::SessionSettings;

using namespace text::literals;

namespace {

constexpr std::size_t kWorkDirMax = 79;
constexpr int kArjSwField = 40;

bool Has(const std::string& upper, std::string_view what) { return upper.find(what) != std::string::npos; }

void TakeMethod(const std::string& upper) {
  if (Has(upper, "-JM")) {
    Session.MethodSwitch = Has(upper, "-JM1") ? "-jm1" : "-jm";
    return;
  }
  // The first hit in table order wins, not the first in the text: "-m4 -m1" gives "". Without any
  // hit MethodSwitch keeps its value.
  static const char* const kTests[][2] = {{"-M1", ""}, {"-M2", "-m2"}, {"-M3", "-m3"}, {"-M4", "-m4"}, {"-M0", "-m0"}};
  for (const auto& test : kTests)
    if (Has(upper, test[0])) {
      Session.MethodSwitch = test[1];
      return;
    }
}

void TakeWorkDir(const std::string& upper) {
  const std::size_t at = upper.find("-W");
  if (at == std::string::npos) {
    Session.WorkDir = Session.TempDir;
    return;
  }
  // The directory is cut from the original text to keep its letter case. "-wC:\TMP -r" has its
  // blank at 8, so positions 2 to 7 give "C:\TMP".
  const std::string& value = Session.ArjSwValue;
  const std::size_t start = at + 2;
  std::size_t end = value.find(' ', start);
  if (end == std::string::npos) end = value.size();
  Session.WorkDir = value.substr(start, std::min(end - start, kWorkDirMax));
}

// Removes the switch `upperSwitch` and the blank after it from ArjSwValue; true when it was there.
bool TakeOut(std::string_view upperSwitch) {
  const std::size_t at = text::UpCaseStr(Session.ArjSwValue).find(upperSwitch);
  if (at == std::string::npos) return false;
  // At the end of the value there is no blank to remove; erase then stops at the end of the
  // string.
  Session.ArjSwValue.erase(at, upperSwitch.size() + 1);
  return true;
}

void TakeSfx(const std::string& upper) {
  SessionSettings& s = Session;
  if (Has(upper, "-JE")) {
    // An extension that is already EXE is not remembered, so applying "-je" twice keeps the plain
    // extension.
    if (s.ArchiveExt != "EXE") s.PlainExt = s.ArchiveExt;
    s.ArchiveExt = "EXE";
    s.SfxSwitch = Has(upper, "-JE1") ? "-je1" : "-je";
    return;
  }
  // Without -je in the text, an SfxSwitch set earlier stays and decides the extension.
  s.ArchiveExt = s.SfxSwitch.empty() ? s.PlainExt : "EXE";
}

}  // namespace

void ApplyArjSw() {
  SessionSettings& s = Session;
  const std::string upper = text::UpCaseStr(s.ArjSwValue);
  TakeMethod(upper);
  // Must run before the first TakeOut: it uses offsets found in `upper` on ArjSwValue, and these
  // stop matching once text is erased.
  TakeWorkDir(upper);
  if (TakeOut("-JT")) s.CrcSwitch = " -jt";
  else s.CrcSwitch.clear();
  if (TakeOut("-R")) s.SubdirSwitch = " -r";
  TakeSfx(upper);
  s.PasswordMode = Has(upper, "-G");
  // Exported last, so that the environment holds the value without the switches taken out above.
  if (!dos::SetEnvVar("ARJ_SW", s.ArjSwValue))
    ui::MessageBox(12, "Variable ARJ_SW konnte nicht gesetzt werden !"_dos,
                   "  Wahrscheinlich ist zuwenig Platz im Environment.  "_dos, "", ui::PalYellow, ui::PalYellow,
                   ui::PalRed, true, 0);
}

void EditArjSw() {
  // The field shows 40 columns; a longer value keeps its unseen rest behind the edited part.
  std::string shown = Session.ArjSwValue.substr(0, std::min<std::size_t>(Session.ArjSwValue.size(), kArjSwField));
  const std::string rest = Session.ArjSwValue.substr(shown.size());
  const ui::Key key = AskLine(" Eingabe der Variablen ARJ_SW » "_dos, kArjSwField, shown);
  if (IsCancelKey(key)) return;
  // With 60 characters, 40 can be edited and 20 are rest; shortening the field to 10 gives 30.
  Session.ArjSwValue = (shown + rest).substr(0, 255);
  ApplyArjSw();
}

}  // namespace shell

/*
 * Turns the command tail into one upper-cased line and derives settings from it by substring
 * search. BuildSwitchLine comes first, because the other functions look for upper-case text only.
 * A switch also matches inside a longer one that begins with it, so the longer form is tested
 * separately where the two differ.
 */
#include "shell/switches.h"

#include "text/strings.h"

namespace shell {

std::string BuildSwitchLine(std::string_view commandTail) {
  std::string line = text::UpCaseStr(commandTail.substr(0, 127));
  return line;
}

bool HasSwitch(std::string_view switchLine, std::string_view sw) {
  return switchLine.find(sw) != std::string_view::npos;
}

FrameStyles ParseFrameStyle(std::string_view switchLine) {
  FrameStyles styles;
  std::size_t at = switchLine.find("/#");
  if (at == std::string_view::npos) return styles;
  // At most three characters count. "/#3" gives frame 3 and window 8, "/#007" gives 7 and 12 only
  // in the form 7 and 7, as 5 is added just for 1 to 4. "/#0" gives 0 and 0, but "/#000" loses all
  // its zeros and keeps the defaults 1 and 6, as does "/#300", which exceeds 255.
  std::string_view rest = switchLine.substr(at + 2, 3);
  if (rest.empty() || rest[0] < '0' || rest[0] > '9') return styles;
  std::string digits(rest);
  while (!digits.empty() && (digits.back() < '0' || digits.back() > '9')) digits.pop_back();
  if (digits != "0")
    while (!digits.empty() && digits.front() == '0') digits.erase(0, 1);
  if (digits.empty()) return styles;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return styles;  // a conversion error gives style 1
    n = n * 10 + (c - '0');
  }
  if (n > 255) return styles;
  styles.FrameStyle = static_cast<std::uint8_t>(n);
  styles.WindowStyle = static_cast<std::uint8_t>(n >= 1 && n <= 4 ? n + 5 : n);
  return styles;
}

std::uint16_t SwapMethodFromSwitches(std::string_view switchLine) {
  bool dswap = HasSwitch(switchLine, "/DSWAP");
  // /DSWAP wins over /NOEMS, and both win over /NOXMS.
  if (dswap || HasSwitch(switchLine, "/NOEMS")) return dswap ? 516 : 518;
  if (HasSwitch(switchLine, "/NOXMS")) return 517;
  return 519;
}

std::string SfxFromSwitches(std::string_view switchLine) {
  if (!HasSwitch(switchLine, "/JE")) return "";
  return HasSwitch(switchLine, "/JE1") ? "-je1" : "-je";
}

std::string RoutineSfxFromSwitches(std::string_view switchLine) {
  if (!HasSwitch(switchLine, "/AX") && !HasSwitch(switchLine, "/ASX")) return "";
  return (HasSwitch(switchLine, "/AX1") || HasSwitch(switchLine, "/ASX1")) ? "-je1" : "-je";
}

}  // namespace shell

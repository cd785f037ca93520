// DOS error numbers: the German texts shown to the user and the mapping of host errors.
#pragma once

#include <string_view>

namespace dos {

// The text of a DOS error number (CP437); "Unbekannter Fehler" for numbers without one.
std::string_view DosErrorText(int number);

// The DOS error number of a host errno value. ENOENT gives 2, or 3 when pathMissing says that
// a directory of the path is what is missing.
int DosErrorFromErrno(int hostErrno, bool pathMissing = false);

}  // namespace dos

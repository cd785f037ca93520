// How stored member names become the system's names: the host's character set decoded, and
// the stored path split into directory and name. Internal to the archive module.
#pragma once

#include <string>
#include <string_view>

namespace archive::detail {

// Valid UTF-8 holding at least one byte above 7Fh: what a Unix or Windows archiver writes for
// a name beyond ASCII. A DOS name in CP437 is almost never valid UTF-8.
bool IsUtf8Name(std::string_view bytes);
// A UTF-8 name in CP437; characters CP437 lacks become '?'. Plain ASCII is left untouched.
void Utf8NameToCp437(std::string& name);
// Decodes `name` when the archive says it is UTF-8, or when the host wrote UTF-8 and the
// bytes are valid UTF-8.
void DecodeMemberName(std::string& name, bool storedAsUtf8, bool fromUtf8Host);

// Where the directory part of a backslash-separated name ends (the position after its last
// separator), 0 when there is none. A backslash that is the second byte of a Shift-JIS
// character closing the name is no separator: Japanese DOS archivers wrote such names.
std::size_t DirectoryLength(std::string_view name);

}  // namespace archive::detail

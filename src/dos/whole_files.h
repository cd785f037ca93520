// Moving and writing host files so that a file is never found half-written under its name: a copy
// goes to a temporary name beside the target, is flushed to disk and then renamed over the target
// in one step. A failure at any point leaves the source and an existing target as they were.
#pragma once

#include <string>
#include <string_view>

namespace dos {

// Copies the host file `from` (contents, permissions, times, DOS attributes) to `to`, replacing
// an existing `to` only once the copy is complete. 0, or the DOS error code.
int CopyWhole(const std::string& from, const std::string& to);

// Moves the host file `from` to `to`, replacing an existing `to`. With mayRename (source and
// target on one drive) a rename is tried first; otherwise, or when the rename crosses host file
// systems, the file is copied whole (contents, permissions, times, DOS attributes) and the source
// deleted last. 0, or the DOS error code (the source then still exists).
int MoveWhole(const std::string& from, const std::string& to, bool mayRename);

// Writes `content` as the whole new contents of the host file `path` (an existing file keeps its
// permissions). 0, or the DOS error code (an existing file is then unchanged).
int WriteWhole(const std::string& path, std::string_view content);

}  // namespace dos

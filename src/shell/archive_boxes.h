// Boxes the archive functions share.
#pragma once

#include <string_view>

namespace shell {

// "  Archiv existiert nicht !  " at row 12, blinking, with the press-key line.
void ArchiveMissingBox();
// The wait window from column 13, row 11 to column 67, row 16: the title centred on row 13 and
// the blinking "Bitte warten..." on row 15. The caller closes it.
void WaitWindow(std::string_view title);

}  // namespace shell

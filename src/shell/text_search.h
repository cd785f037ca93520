// Text search in the current archive through ARJ's "w" command.
#pragma once

namespace shell {

// Menu entry 5/4: the search text (offered again the next time), the context question, the
// search, and its hits in the lister.
void SearchInArchive();

// Binds 5/4.
void BindTextSearch();

}  // namespace shell

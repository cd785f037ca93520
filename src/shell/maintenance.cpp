/*
 * Connects the maintenance functions to their menu positions and finds free file names for them;
 * BindMaintenanceFunctions must run before these entries are chosen, or DispatchFor answers with
 * NotAvailableBox.
 */
#include "shell/maintenance.h"

#include "config/session.h"
#include "dos/files.h"
#include "shell/main_loop.h"

namespace shell {
using config::Session;

std::string UnusedName(const std::string& stem, std::string_view prefix) {
  for (char digit = '0'; digit <= '9'; ++digit) {
    std::string name = stem + "." + std::string(prefix) + digit;
    // The name is not reserved, merely free at this moment: two calls without creating the file in
    // between return the same one.
    if (!dos::EntryExists(name)) return name;
  }
  return {};
}

void BindMaintenanceFunctions() {
  BindMenuFunction(3, 4, MergeArchives);
  BindMenuFunction(4, 9, ViewIndexFiles);
  BindMenuFunction(6, 1, BackupFlagMenu);
  BindMenuFunction(6, 3, RepairArchive);
  BindMenuFunction(6, 4, CommentFiles);
  BindMenuFunction(6, 5, CommentFromFile);
  BindMenuFunction(6, 6, CommentToFile);
  // The lambda reads the extension when the entry is chosen, so a later change of it still counts.
  BindMenuFunction(6, 7, [] { ConvertArchive("." + Session.ArchiveExt, ".EXE"); });
  BindMenuFunction(6, 8, [] { ConvertArchive(".EXE", ".ARJ"); });
}

}  // namespace shell

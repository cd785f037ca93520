// Menu entries 3/7 and 4/10: the backup of the file specification onto floppies or into volumes
// in a directory, and the restore of such a backup.
#pragma once

#include <string>

#include "shell/archive_functions.h"
#include "ui/keys.h"

namespace shell {

void Backup();
void Restore();

// The switches of a restore mode key: "Ü" overwrites everything, "N" newer and missing files,
// "F" freshens existing ones, any other key restores only missing files.
std::string RestoreModeSwitches(ui::Key key);

// The one call of the virus scanner for backup and restore: 0 when the files are clean.
int ScanForBackup(const ScanRequest& request);

// Binds 3/6, 3/7 and 4/10.
void BindBackupFunctions();

}  // namespace shell

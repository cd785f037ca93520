// Menu entries 3/7 and 4/10: the backup of the file specification onto floppies or into volumes
// in a directory, and the restore of such a backup. Backup and restore keep to a namespace of
// their own: the shell's own Restore is the guard that puts a value back.
#pragma once

#include <string>

#include "ui/keys.h"

namespace shell::backup {

void Backup();
void Restore();

// The switches of a restore mode key: "Ü" overwrites everything, "N" newer and missing files,
// "F" freshens existing ones, any other key restores only missing files.
std::string RestoreModeSwitches(ui::Key key);

// Binds 3/6, 3/7 and 4/10.
void BindBackupFunctions();

}  // namespace shell::backup

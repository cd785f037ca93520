// Menu entry 7/1, the floppy formatter, and the floppy questions the backup asks as well.
#pragma once

namespace shell {

// Two floppy drives: A and B both exist and A is not addressed as B.
bool TwoFloppyDrives();
// Asks the density of the disks for a floppy drive (0 = A:) from its device type: '4' (360K in a
// 1.2M drive), '7' (720K) or ' ' (the drive's own capacity). False when the user cancels or the
// drive is a 2.88 MB drive.
bool AskDensity(int drive, char& density);
// Formats, erases or empties a floppy with SPB.EXE (7/1).
void RunFormatter();

void BindFloppyTools();

}  // namespace shell

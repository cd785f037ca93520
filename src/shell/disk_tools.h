// Menu entries 7/2, 7/5 and 7/6: copying floppies with DISKDUO.EXE, the size of the EMS RAM
// disk, and the EXE packers DIET, PKLITE and LZEXE.
#pragma once

namespace shell {

void RunDiskCopy();
void ResizeRamDisk();
void RunExePacker();

void BindDiskTools();

}  // namespace shell

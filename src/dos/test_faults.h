// Failures the tests ask for because they cannot cause them for real: they run as root, for whom
// no directory is read-only, and they cannot fill a disk. The variable TROVAM_TEST_FAULTS holds
// items separated by ';':
//   readonly=HOSTDIR   the directory and everything below it count as not writable
//   free=BYTES         every drive reports this much free space
//   free.C=BYTES       drive C reports this much free space (before free=)
//   size=BYTES         every drive reports this size
//   size.C=BYTES       drive C reports this size (before size=)
//   failop=N           the N-th file-changing operation (a copy, a move, a rename) of this
//                      process fails as on a full disk
//   noattributes=HOSTDIR  the file system there keeps no extended attributes (no archive bits)
//   writelimit=BYTES   file copies and whole-file writes fail as on a full disk once this many
//                      bytes were written by this process
// Unset, nothing changes.
#pragma once

#include <cstdint>
#include <string_view>

namespace dos::faults {

bool CountsAsReadOnly(std::string_view hostPath);
// -1 when no free space is set for the drive.
std::int64_t FreeBytes(char drive);
// -1 when no size is set for the drive.
std::int64_t DiskBytes(char drive);
bool KeepsNoAttributes(std::string_view hostPath);
// Asks to write `bytes` more; false once the write limit would be passed.
bool MayWrite(std::size_t bytes);
// Counts one file-changing operation; true when it is the one that must fail.
bool OperationFails();
// Counts written bytes and operations from nothing again (a test that sets a fault anew).
void RestartCounting();

}  // namespace dos::faults

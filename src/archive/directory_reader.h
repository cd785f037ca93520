// Reads the table of contents of ARC/PAK, ZIP, ZOO, LZH/LZS, DWC, MD, LBR, ARJ and HYP archives
// without their archivers. One archive is open at a time; the state lives in the module.
//
//   if (OpenArchiveDirectory(path)) {
//     ArchiveEntry e;
//     while (ReadNextEntry(e)) { ... }
//   }
//   CloseArchiveDirectory();
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "archive/archive_entry.h"

namespace archive {

// Module state.
extern std::uint8_t ArchiveKind;          // kind of the open archive, KindNone when none
extern std::int64_t NextHeaderPos;        // file offset of the next header (0: first call for ZOO/DWC/LBR)
extern std::int64_t TotalUncompressed;    // sums since the open; 64-bit so that big archives cannot wrap
extern std::int64_t TotalCompressed;
extern bool EntryEncrypted;               // the entry just read is password-protected
extern bool EntrySecured;                 // the entry just read carries the format's secured mark
extern std::uint16_t DwcIndex;
extern std::uint16_t DwcCount;
extern std::int32_t LbrSlotsLeft;

// Options, set by the programs before opening.
extern bool ScanSelfExtractors;   // scan 5 blocks, and scan .EXE/.COM files at all
extern bool AnyExtension;         // scan files of any extension
extern bool RefuseLibraries;      // refuse .LBR files
extern bool ZipCentralDirectory;  // return ZIP central-directory records and the end record

// Recognises and opens a host file. `path` is the host path; the extension rules look at its
// last component. False (and nothing open) when it is no archive or cannot be read.
bool OpenArchiveDirectory(const std::string& path);
// The same, and whenever the file is opened (whatever the result) its first bytes, up to
// head.size(), go into `head` with their count in `headLength` (0 when it is not opened):
// the archive finder's packer tests read them without opening every file twice.
bool OpenArchiveDirectory(const std::string& path, std::span<std::uint8_t> head, std::size_t& headLength);
// The same over bytes in memory; `name` supplies the extension. The bytes must stay alive
// until CloseArchiveDirectory.
bool OpenArchiveBuffer(const std::string& name, std::span<const std::uint8_t> bytes);
// Next member; false at the end, on damage or on a read error.
bool ReadNextEntry(ArchiveEntry& entry);
void CloseArchiveDirectory();

// The last part of a split ZIP archive holds the central directory of every part but the local
// headers only of the members stored in it: a listing of the whole archive starts at the
// directory. True when the open archive is such a part; the next entry is then its first
// central record.
bool StartAtZipSplitDirectory();

// 100 - compressed * 100 / uncompressed in whole percent (0 when uncompressed is 0), computed
// in 64 bits so that large sizes cannot overflow.
std::int64_t CompressionRate(std::int64_t uncompressed, std::int64_t compressed);

}  // namespace archive

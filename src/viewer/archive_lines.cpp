#include "viewer/archive_lines.h"

#include "archive/directory_reader.h"
#include "archive/dos_time.h"
#include "viewer/entry_line.h"

namespace viewer {

namespace {

constexpr std::uint8_t kArjMainHeader = 169;
constexpr std::uint8_t kDirectoryAttribute = 0x10;
constexpr std::uint8_t kZipEndRecord = 99;

// Bytes no archiver writes into a name: control characters, and FFh, which reads as a blank.
bool IsGarbageNameChar(unsigned char c) { return c < 0x20 || c == 0x7F || c == 0xFF; }

}  // namespace

bool EndsListing(const archive::ArchiveEntry& entry) {
  // A name is data: umlauts, blanks and the characters of other systems' names are listed.
  return !entry.Name.empty() && IsGarbageNameChar(static_cast<unsigned char>(entry.Name[0])) && entry.Path.empty();
}

bool IsZipCentralRecord(const archive::ArchiveEntry& entry) {
  return entry.Method >= 80 && entry.Method <= 99;
}

void SetReaderOptions() {
  archive::ScanSelfExtractors = true;
  archive::AnyExtension = true;
  archive::RefuseLibraries = false;
  archive::ZipCentralDirectory = true;
  archive::ReadTimeZoneSetting();
}

bool ArchiveLines::Open(const std::string& hostPath) {
  Close();
  ended_ = false;
  splitDirectory_ = false;
  centralUncompressed_ = 0;
  centralCompressed_ = 0;
  open_ = archive::OpenArchiveDirectory(hostPath);
  kind_ = open_ ? archive::ArchiveKind : std::uint8_t{archive::KindNone};
  if (open_ && kind_ == archive::KindZip) splitDirectory_ = archive::StartAtZipSplitDirectory();
  if (!open_ || kind_ != archive::KindArj) return open_;
  // The viewer walks ARJ's headers itself, like every other format's: a listing is a header walk,
  // and it needs no ARJ. The main header comes first and is no member.
  archive::ArchiveEntry mainHeader;
  if (!archive::ReadNextEntry(mainHeader)) ended_ = true;
  return true;
}

bool ArchiveLines::NextEntry(archive::ArchiveEntry& entry) {
  return archive::ReadNextEntry(entry);
}

bool ArchiveLines::Next(std::string& line) {
  archive::ArchiveEntry& entry = entry_;
  while (open_ && !ended_) {
    if (!NextEntry(entry) || EndsListing(entry)) break;
    if (kind_ == archive::KindArj && entry.Method == kArjMainHeader) continue;
    // Every member was listed from its local header already; nothing after this adds to the totals.
    if (kind_ == archive::KindZip && IsZipCentralRecord(entry) && (!splitDirectory_ || entry.Method == kZipEndRecord))
      break;
    // A split archive's members are its central records; their sizes make the totals.
    if (splitDirectory_ && !entry.Name.empty()) {
      centralUncompressed_ += entry.UncompressedSize;
      centralCompressed_ += entry.CompressedSize;
    }
    // ARJ stores a directory as an entry of its own: its path line, as other formats show it.
    // ARJ on Unix keeps a mode, not DOS attributes, but marks directories by their file type.
    if (kind_ == archive::KindArj && entry.IsDirectory) {
      line = entry.Path;
      return true;
    }
    if (kind_ == archive::KindArj && (entry.Attributes & kDirectoryAttribute) && !entry.Name.empty()) {
      line = entry.Path.empty() ? entry.Name : entry.Path + "\\" + entry.Name;
      line += '\\';
      return true;
    }
    if (!entry.Name.empty()) {
      line.clear();
      AppendEntryLine(line, entry);
      return true;
    }
    if (!entry.Path.empty()) {
      line = entry.Path;
      return true;
    }
  }
  ended_ = true;
  return false;
}

void ArchiveLines::Close() {
  if (open_) archive::CloseArchiveDirectory();
  open_ = false;
}

std::int64_t ArchiveLines::TotalUncompressed() const { return archive::TotalUncompressed + centralUncompressed_; }

std::int64_t ArchiveLines::TotalCompressed() const { return archive::TotalCompressed + centralCompressed_; }

}  // namespace viewer

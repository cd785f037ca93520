#include "shell/listing.h"

#include <cstdio>
#include <optional>

#include "archive/arj_listing.h"
#include "archive/directory_reader.h"
#include "dos/launcher.h"
#include "dos/paths.h"
#include "shell/arj_compose.h"
#include "config/session.h"
#include "ui/screen.h"
#include "text/strings.h"

namespace shell {
using config::Session;

bool ListingMode = false;
std::string ListingFile;

namespace {

constexpr std::uint8_t kMainHeader = 169;

std::optional<archive::ArjListing> Listing;

void DeleteListingFile() {
  if (ListingFile.empty()) return;
  const std::string host = dos::HostPathOf(ListingFile);
  if (!host.empty()) std::remove(host.c_str());
}

std::string ListingDir() { return Session.TempDir.empty() ? Session.ProgramDir : Session.TempDir; }

// The listing's output goes to a file: the terminal stays with the shell meanwhile.
bool RunListing(std::string_view dosArchivePath) {
  const auto before = std::move(dos::BeforeChildHook);
  const auto after = std::move(dos::AfterChildHook);
  dos::BeforeChildHook = nullptr;
  dos::AfterChildHook = nullptr;
  const bool ran = dos::RunProgram(EnumeratorListingLine(dosArchivePath, ListingFile));
  dos::BeforeChildHook = before;
  dos::AfterChildHook = after;
  return ran;
}

bool OpenArjListing(std::string_view dosArchivePath) {
  if (Session.ArjMissing || Session.ArjPath.empty()) return false;
  ListingFile = text::JoinPath(ListingDir(), "ZKCFI.$$$");
  RunListing(dosArchivePath);
  ui::CursorHidden();
  archive::TotalUncompressed = 0;
  archive::TotalCompressed = 0;
  archive::EntryEncrypted = false;
  Listing.emplace();
  // A listing ARJ could not write yields no entries.
  if (!Listing->LoadFile(dos::HostPathOf(ListingFile))) Listing->Load(std::string());
  return true;
}

}  // namespace

bool OpenArchiveListing(std::string_view dosArchivePath) {
  CloseArchiveListing();
  ListingMode = false;
  const std::string host = dos::HostPathOf(dosArchivePath);
  if (host.empty() || !archive::OpenArchiveDirectory(host)) return false;
  if (archive::ArchiveKind != archive::KindArj) return true;
  archive::ArchiveEntry main;
  // ARJ keeps the archive's size and date at offsets 20 and 16 of the main header; only an
  // archive where they differ is handed to ARJ's listing.
  if (!archive::ReadNextEntry(main) || main.Method != kMainHeader || main.UncompressedSize == main.CompressedSize)
    return true;
  ListingMode = true;
  if (OpenArjListing(dosArchivePath)) return true;
  CloseArchiveListing();
  return false;
}

bool NextListedEntry(archive::ArchiveEntry& entry) {
  if (!ListingMode) return archive::ReadNextEntry(entry);
  if (!Listing) return false;
  entry = archive::ArchiveEntry{};
  return Listing->Next(entry);
}

void CloseArchiveListing() {
  archive::CloseArchiveDirectory();
  if (!ListingMode) return;
  Listing.reset();
  DeleteListingFile();
  ListingMode = false;
}

bool StartsLikeDosName(std::string_view name) {
  if (name.empty()) return false;
  const auto c = static_cast<unsigned char>(name.front());
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 128) return true;
  return std::string_view("`!#$%&'()-.@[]^_{}").find(static_cast<char>(c)) != std::string_view::npos;
}

CompressionFigures ArchiveCompression(std::string_view dosArchivePath) {
  CompressionFigures figures;
  if (!OpenArchiveListing(dosArchivePath)) {
    CloseArchiveListing();
    return figures;
  }
  figures.Valid = true;
  archive::ArchiveEntry entry;
  // Summed here in 64 bits from the member entries only: the main header's size fields hold dates.
  while (NextListedEntry(entry)) {
    if (entry.Method == kMainHeader) continue;
    figures.TotalUncompressed += entry.UncompressedSize;
    figures.TotalCompressed += entry.CompressedSize;
  }
  CloseArchiveListing();
  figures.Rate = archive::CompressionRate(figures.TotalUncompressed, figures.TotalCompressed);
  return figures;
}

}  // namespace shell

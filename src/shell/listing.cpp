#include "shell/listing.h"

#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "archive/arj_listing.h"
#include "archive/directory_reader.h"
#include "dos/hostpath.h"
#include "dos/launcher.h"
#include "dos/paths.h"
#include "dos/signal_end.h"
#include "shell/arj_compose.h"
#include "config/session.h"
#include "ui/screen.h"
#include "text/strings.h"

namespace shell {
using config::Session;

bool ListingMode = false;
std::string ListingFile;
std::optional<dos::RemovedOnSignalEnd> ListingOnSignalEnd;

namespace {

constexpr std::uint8_t kMainHeader = 169;

std::optional<archive::ArjListing> Listing;
// The member headers are read alongside ARJ's listing while both name the same members.
bool HeadersInStep = false;

void DeleteListingFile() {
  ListingOnSignalEnd.reset();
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
  ListingOnSignalEnd.emplace(dos::HostPathOf(ListingFile));
  RunListing(dosArchivePath);
  ui::CursorHidden();
  archive::TotalUncompressed = 0;
  archive::TotalCompressed = 0;
  archive::EntryEncrypted = false;
  Listing.emplace();
  HeadersInStep = true;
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

namespace {

// ARJ's listing shows a name's bytes as stored (cut to the Name's 12), the header reader the
// name decoded for the DOS view.
bool SameMember(const archive::ArchiveEntry& listed, const archive::ArchiveEntry& header) {
  const std::string& stored = header.StoredName;
  const std::size_t slash = stored.find_last_of("/\\");
  const std::string storedName = slash == std::string::npos ? stored : stored.substr(slash + 1);
  return listed.Name == storedName.substr(0, archive::kNameMax) || text::SameText(listed.Name, header.Name);
}

// ARJ's listing shows no directories, cuts long names and shows a Unix name's UTF-8 bytes: the
// whole stored name, and the name decoded for the DOS view, come from the member's own header,
// read in step with the listing. The header walk leaves the totals and the garbled flag to the
// listing.
void TakeStoredName(archive::ArchiveEntry& listed) {
  if (!HeadersInStep) return;
  const std::int64_t uncompressed = archive::TotalUncompressed;
  const std::int64_t compressed = archive::TotalCompressed;
  const bool encrypted = archive::EntryEncrypted;
  archive::ArchiveEntry header;
  const bool read = archive::ReadNextEntry(header);
  archive::TotalUncompressed = uncompressed;
  archive::TotalCompressed = compressed;
  archive::EntryEncrypted = encrypted;
  // Out of step, no stored name is better than another member's.
  HeadersInStep = read && SameMember(listed, header);
  if (!HeadersInStep) return;
  listed.StoredName = header.StoredName;
  listed.Name = header.Name;
  listed.Path = header.Path;
}

}  // namespace

bool NextListedEntry(archive::ArchiveEntry& entry) {
  if (!ListingMode) return archive::ReadNextEntry(entry);
  if (!Listing) return false;
  entry = archive::ArchiveEntry{};
  if (!Listing->Next(entry)) return false;
  TakeStoredName(entry);
  return true;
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
  while (NextListedEntry(entry)) {
  }
  // The totals of the reader and of ARJ's listing count each member once: a ZIP's
  // central-directory records repeat the members, an ARJ main header's size fields hold dates.
  figures.TotalUncompressed = archive::TotalUncompressed;
  figures.TotalCompressed = archive::TotalCompressed;
  CloseArchiveListing();
  figures.Rate = archive::CompressionRate(figures.TotalUncompressed, figures.TotalCompressed);
  return figures;
}

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// The archive a DOS path named when its figures were taken. The path names the same file while
// the directories on the way are unchanged (a name added to one of them, or taken away, could
// make it name another) and the file is.
struct KeptFigures {
  std::string DosPath, ArjPath;
  std::vector<std::string> HostPaths;  // the directories from the drive's root, then the file
  std::vector<struct stat> Status;
  CompressionFigures Figures;

  bool StillTrue(std::string_view dosPath) const {
    if (dosPath != DosPath || ArjPath != Session.ArjPath) return false;
    for (std::size_t i = 0; i < HostPaths.size(); ++i) {
      struct stat now{};
      if (stat(HostPaths[i].c_str(), &now) != 0 || !SameFile(now, Status[i])) return false;
    }
    return true;
  }
};
std::optional<KeptFigures> kept;

// The directories and the file a DOS path resolves to, with their status; false when one of
// them cannot be asked or the path depends on a current directory.
bool Resolve(std::string_view dosPath, KeptFigures& into) {
  if (dosPath.size() < 3 || dosPath[1] != ':' || dosPath[2] != '\\') return false;
  dos::ResolvedPath resolved;
  if (dos::ResolveDosPath(dosPath, resolved) != 0 || resolved.Parts.empty()) return false;
  std::vector<std::string> parts;
  into.HostPaths = {dos::JoinHostPath(resolved.Root, parts)};
  for (const std::string& part : resolved.Parts) {
    parts.push_back(part);
    into.HostPaths.push_back(dos::JoinHostPath(resolved.Root, parts));
  }
  into.Status.assign(into.HostPaths.size(), {});
  for (std::size_t i = 0; i < into.HostPaths.size(); ++i)
    if (stat(into.HostPaths[i].c_str(), &into.Status[i]) != 0) return false;
  return true;
}

}  // namespace

CompressionFigures KeptArchiveCompression(std::string_view dosArchivePath) {
  if (kept && kept->StillTrue(dosArchivePath)) return kept->Figures;
  KeptFigures before;
  const bool resolved = Resolve(dosArchivePath, before);
  const CompressionFigures figures = ArchiveCompression(dosArchivePath);
  // An archive that changed while it was listed is listed again next time. The directories are
  // taken as they are after the listing, whose file may have stood in one of them.
  KeptFigures after;
  if (resolved && Resolve(dosArchivePath, after) && after.HostPaths == before.HostPaths &&
      SameFile(after.Status.back(), before.Status.back())) {
    after.DosPath = std::string(dosArchivePath);
    after.ArjPath = Session.ArjPath;
    after.Figures = figures;
    kept = std::move(after);
  } else {
    kept.reset();
  }
  return figures;
}

}  // namespace shell

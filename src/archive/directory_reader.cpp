#include "archive/directory_reader.h"

#include <array>

#include "archive/dos_time.h"
#include "archive/reader_context.h"
#include "archive/signature_scan.h"
#include "archive/zip_central_sizes.h"

namespace archive {

std::uint8_t ArchiveKind = KindNone;
std::int64_t NextHeaderPos = 0;
std::int64_t TotalUncompressed = 0;
std::int64_t TotalCompressed = 0;
bool EntryEncrypted = false;
bool EntrySecured = false;
std::uint16_t DwcIndex = 0;
std::uint16_t DwcCount = 0;
std::int32_t LbrSlotsLeft = 0;

bool ScanSelfExtractors = false;
bool AnyExtension = false;
bool RefuseLibraries = false;
bool ZipCentralDirectory = true;

namespace {

constexpr std::size_t kBlockSize = 4096;
constexpr std::size_t kScanSize = kBlockSize + 50;

ArchiveFile g_file;
bool g_ended = false;
std::array<std::uint8_t, kScanSize> g_scan{};

// Module start-up: the time-zone setting is read once.
const bool g_started = [] {
  ReadTimeZoneSetting();
  return true;
}();

bool ExtensionAccepted(const std::string& ext) {
  static constexpr std::string_view kKnown[] = {"ARC", "PAK", "PKA", "ZIP", "LZH", "LZS",
                                                "ZOO", "EXE", "COM", "MD",  "ARJ", "HYP"};
  for (std::string_view k : kKnown)
    if (ext == k) return true;
  return false;
}

void ResetState() {
  TotalUncompressed = 0;
  TotalCompressed = 0;
  NextHeaderPos = 0;
  DwcIndex = 0;
  DwcCount = 0;
  LbrSlotsLeft = 0;
  ArchiveKind = KindNone;
  g_ended = false;
  detail::ResetZipCentralSizes();
  detail::ResetArjChapter();
  detail::ResetArcDirectories();
}

bool Fail() {
  g_file.Close();
  ArchiveKind = KindNone;
  return false;
}

// The file's last path component: host paths use '/', DOS names '\'.
std::string_view BaseName(std::string_view name) {
  const std::size_t cut = name.find_last_of("/\\:");
  return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

bool Found(std::uint8_t kind, std::int64_t start) {
  ArchiveKind = kind;
  NextHeaderPos = start;
  g_file.Seek(0);
  return true;
}

bool FillScanBlock(std::int64_t start) {
  g_scan.fill(0);
  return g_file.Seek(start) && g_file.Read(g_scan.data(), g_scan.size()) > 0;
}

// A candidate inside a program file must prove itself: its header's own checks hold and the
// header after it starts where it says (or the file ends there). A signature alone turns up
// in program code too often.
bool HeaderChainHolds(std::uint8_t kind, std::int64_t pos) {
  std::array<std::uint8_t, 2700> head{};
  if (!g_file.Seek(pos)) return false;
  const std::int64_t got = g_file.Read(head.data(), head.size());
  if (got <= 0) return false;
  const std::int64_t length = ProvenHeaderLength(kind, std::span(head.data(), static_cast<std::size_t>(got)));
  if (length < 0) return false;
  if (length == 0) return true;
  const std::int64_t next = pos + length;
  if (next == g_file.Size()) return true;
  std::array<std::uint8_t, 8> follow{};
  return next < g_file.Size() && g_file.Seek(next) && g_file.Read(follow.data(), follow.size()) > 0 &&
         CanFollow(kind, follow);
}

// Tests `blocks` blocks of 4096 positions from `start`; true with the archive found.
bool ScanFrom(std::int64_t start, int blocks, bool proveHeaders) {
  for (int i = 0; i < blocks; ++i) {
    const std::int64_t blockPos = start + static_cast<std::int64_t>(i) * static_cast<std::int64_t>(kBlockSize);
    if (blockPos >= g_file.Size()) return false;
    if ((blockPos > 0 || i > 0) && !FillScanBlock(blockPos)) return false;
    for (std::size_t j = 0; j <= kBlockSize; ++j) {
      // Position 0 of the file has tests of its own; elsewhere only candidates are tested.
      if (blockPos > 0 || j > 0) j = NextCandidate(g_scan, j, kBlockSize + 1);
      if (j > kBlockSize) break;
      const std::uint8_t kind = SignatureAt(g_scan, j, blockPos, g_file.Size());
      if (kind == KindNone && blockPos == 0 && j == 0 && LooksLikeArcOfAnyName(g_scan, g_file.Size()) &&
          HeaderChainHolds(KindArc, 0))
        return Found(KindArc, 0);
      if (kind == KindNone) continue;
      const std::int64_t pos = blockPos + static_cast<std::int64_t>(j);
      if (proveHeaders && pos > 0 && !HeaderChainHolds(kind, pos)) continue;
      return Found(kind, (kind == KindZoo || kind == KindMd) ? 0 : pos);
    }
  }
  return false;
}

// Steps after the file is open: extension rules were passed already. A self-extractor keeps
// its archive behind the program image, which its MZ, PE or ELF headers measure; there the
// scan goes on beyond the first 20 KB (Windows self-extractors start their archives at 36 to
// 65 KB), but only as far again, so that scanning every program of a disk stays cheap.
bool Recognise() {
  if (g_file.Size() < 22 || !FillScanBlock(0)) return Fail();
  if (IsEmptyZip(g_scan, g_file.Size())) return Found(KindZip, 0);
  if (g_file.Size() < 26 || StartsForeignFormat(g_scan)) return Fail();
  const int blocks = ScanSelfExtractors ? 5 : 1;
  const ProgramImage program = ScanSelfExtractors ? ProgramImageOf(g_scan) : ProgramImage{-1, false};
  const bool isProgram = program.imageEnd >= 0;
  if (!(isProgram && program.skipImage) && ScanFrom(0, blocks, isProgram)) return true;
  const std::int64_t windowEnd = static_cast<std::int64_t>(blocks) * static_cast<std::int64_t>(kBlockSize);
  const bool beyondWindow = program.skipImage || program.imageEnd > windowEnd;
  if (isProgram && beyondWindow && program.imageEnd < g_file.Size() && ScanFrom(program.imageEnd, blocks, true))
    return true;
  // A ZIP behind more than the scan covers (a long stub or any data put in front) is found from
  // its end, as its own tools find it.
  if (const std::int64_t zipStart = detail::ZipStartFromEnd(); zipStart >= 0) return Found(KindZip, zipStart);
  return Fail();
}

bool OpenWith(const std::string& name, const auto& openFile) {
  g_file.Close();
  ResetState();
  const std::string ext = ExtensionOf(BaseName(name));
  if (ext == "DWC" || ext == "LBR") {
    if (!openFile()) return false;
    if (ext == "LBR" && RefuseLibraries) return Fail();
    ArchiveKind = ext == "DWC" ? KindDwc : KindLbr;
    return true;
  }
  if (!AnyExtension && !ExtensionAccepted(ext)) return false;
  if (!ScanSelfExtractors && (ext == "EXE" || ext == "COM")) return false;
  if (!openFile()) return false;
  return Recognise();
}

}  // namespace

bool OpenArchiveDirectory(const std::string& path) {
  return OpenWith(path, [&] { return g_file.OpenHost(path); });
}

bool OpenArchiveDirectory(const std::string& path, std::span<std::uint8_t> head, std::size_t& headLength) {
  headLength = 0;
  return OpenWith(path, [&] {
    if (!g_file.OpenHost(path)) return false;
    const std::int64_t got = g_file.Read(head.data(), head.size());
    headLength = got > 0 ? static_cast<std::size_t>(got) : 0;
    return g_file.Seek(0);
  });
}

bool OpenArchiveBuffer(const std::string& name, std::span<const std::uint8_t> bytes) {
  return OpenWith(name, [&] {
    g_file.OpenMemory(bytes);
    return true;
  });
}

bool StartAtZipSplitDirectory() {
  if (ArchiveKind != KindZip || g_ended || !g_file.IsOpen()) return false;
  const std::int64_t directoryPos = detail::ZipSplitDirectoryPos();
  if (directoryPos >= 0) NextHeaderPos = directoryPos;
  // The first header is read where the file stands.
  g_file.Seek(NextHeaderPos);
  return directoryPos >= 0;
}

bool ReadNextEntry(ArchiveEntry& entry) {
  EntryEncrypted = false;
  EntrySecured = false;
  if (ArchiveKind == KindNone || g_ended || !g_file.IsOpen()) return false;
  switch (ArchiveKind) {
    case KindArc: return detail::ReadArc(entry);
    case KindZip: return detail::ReadZip(entry);
    case KindZoo: return detail::ReadZoo(entry);
    case KindLzh: return detail::ReadLzh(entry);
    case KindDwc: return detail::ReadDwc(entry);
    case KindMd: return detail::ReadMd(entry);
    case KindLbr: return detail::ReadLbr(entry);
    case KindArj: return detail::ReadArj(entry);
    case KindHyp: return detail::ReadHyp(entry);
    default: return false;
  }
}

void CloseArchiveDirectory() {
  g_file.Close();
  detail::ResetZipCentralSizes();
  NextHeaderPos = 0;
  ArchiveKind = KindNone;
  g_ended = false;
}

std::int64_t CompressionRate(std::int64_t uncompressed, std::int64_t compressed) {
  if (uncompressed == 0) return 0;
  return 100 - compressed * 100 / uncompressed;
}

namespace detail {

ArchiveFile& File() { return g_file; }

std::int64_t ReadSome(std::uint8_t* dst, std::size_t n) { return g_file.Read(dst, n); }

bool ReadExact(std::uint8_t* dst, std::size_t n) {
  return g_file.Read(dst, n) == static_cast<std::int64_t>(n);
}

bool ReadField(std::int64_t n, std::string& out) {
  out.clear();
  if (n <= 0) return true;
  const std::size_t keep = n > static_cast<std::int64_t>(kFieldMax) ? kFieldMax : static_cast<std::size_t>(n);
  if (!ReadExact(g_scan.data(), keep)) return false;
  out.assign(reinterpret_cast<const char*>(g_scan.data()), keep);
  std::int64_t rest = n - static_cast<std::int64_t>(keep);
  // Skipped bytes go through the scratch buffer in pieces, as a short piece ends the directory.
  while (rest > 0) {
    const std::size_t piece = rest > static_cast<std::int64_t>(kBlockSize) ? kBlockSize : static_cast<std::size_t>(rest);
    if (rest > g_file.Size() - g_file.Pos()) return false;  // cannot complete: spare the reads
    if (!ReadExact(g_scan.data(), piece)) return false;
    rest -= static_cast<std::int64_t>(piece);
  }
  return true;
}

bool SeekToNextHeader() { return NextHeaderPos == 0 || g_file.Seek(NextHeaderPos); }

void AdvanceTo(ArchiveEntry& entry, std::int64_t headerPos, std::int64_t next) {
  entry.HeaderPos = headerPos;
  entry.Span = next - headerPos;
  if (next <= headerPos || next > kMaxArchivePos) g_ended = true;
  NextHeaderPos = next;
}

void EndDirectory() { g_ended = true; }

void AddTotals(ArchiveEntry& entry, std::int64_t uncompressed, std::int64_t compressed) {
  entry.UncompressedSize = uncompressed;
  entry.CompressedSize = compressed;
  TotalUncompressed += uncompressed;
  TotalCompressed += compressed;
}

void ClearText(ArchiveEntry& entry) {
  entry.Name.clear();
  entry.Path.clear();
  entry.StoredName.clear();
  entry.IsDirectory = false;
  entry.Extra.clear();
  entry.Comment.clear();
}

void UpperAscii(std::string& s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

void SlashesToBackslashes(std::string& s) {
  for (char& c : s)
    if (c == '/') c = '\\';
}

namespace {

// Position of the last backslash or colon; a plain loop, as this runs for every member name.
std::size_t LastSeparator(std::string_view path) {
  for (std::size_t i = path.size(); i-- > 0;)
    if (path[i] == '\\' || path[i] == ':') return i;
  return std::string_view::npos;
}

}  // namespace

std::string_view NamePart(std::string_view path) {
  const std::size_t cut = LastSeparator(path);
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string_view DirPart(std::string_view path) {
  const std::size_t cut = LastSeparator(path);
  if (cut == std::string_view::npos) return {};
  // A root or drive keeps its separator; otherwise the trailing backslash goes.
  if (cut == 0 || path[cut] == ':' || (cut > 0 && path[cut - 1] == ':')) return path.substr(0, cut + 1);
  return path.substr(0, cut);
}

void AddBackslash(std::string& s) {
  if (!s.empty() && s.back() != ':' && s.back() != '\\') s.push_back('\\');
}

void SetName(ArchiveEntry& entry, std::string_view name) { entry.Name.assign(name.substr(0, kNameMax)); }
void SetPath(ArchiveEntry& entry, std::string_view path) { entry.Path.assign(path.substr(0, kPathMax)); }

}  // namespace detail
}  // namespace archive

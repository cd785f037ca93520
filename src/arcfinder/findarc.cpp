/*
 * Searches drives for files matching each argument's pattern and prints one line per archive or
 * packed program. RunFindarc sets the reader's global switches first, then cleans each argument
 * into a pattern and walks the listed drives with it. Each file found goes through FormatCodeOf,
 * and a nonzero code becomes text in HitLine. With no usable pattern nothing is printed.
 */
#include "arcfinder/findarc.h"

#include <array>

#include "archive/archive_entry.h"
#include "archive/directory_reader.h"
#include "archive/packed_program.h"
#include "dos/finder_walk.h"
#include "text/cp437.h"
#include "text/strings.h"

namespace arcfinder {

namespace {

constexpr std::size_t kArgumentLength = 12;
constexpr std::size_t kLineWidth = 70;
constexpr int kCodeLzexe = 253;
constexpr int kCodePkLite = 254;
constexpr int kCodeDiet = 255;

// Cut to 12 characters; the first "/" goes out together with the character after it.
std::string CleanArgument(std::string_view argument) {
  // The cut comes first, so a switch counts towards the 12 characters: "*.ZIP/R" becomes "*.ZIP",
  // and a lone "/R" becomes empty.
  std::string clean = text::UpCaseStr(argument.substr(0, kArgumentLength));
  if (const std::size_t slash = clean.find('/'); slash != std::string::npos) clean.erase(slash, 2);
  return clean;
}

bool IsArchiveCode(int code) { return code >= archive::KindArc && code <= archive::KindHyp; }

// The format code of one file, 0 when it is neither an archive nor a packed program. A
// recognised archive wins over the packer marks, and of several marks the last one tested.
int FormatCodeOf(const std::string& hostPath) {
  std::array<std::uint8_t, archive::kPackedHeadSize> head{};
  std::size_t headLength = 0;
  const bool isArchive = archive::OpenArchiveDirectory(hostPath, head, headLength);
  // The kind is global reader state, so it is copied before the directory is closed.
  int code = isArchive ? archive::ArchiveKind : 0;
  archive::CloseArchiveDirectory();
  const archive::PackerMarks marks = archive::PackerMarksOf(std::span(head.data(), headLength));
  // A packer code lies outside 1-9, so a later mark can still replace it: with the LZEXE and DIET
  // marks both set, code goes 0, 253, 255.
  if (marks.Lzexe && !IsArchiveCode(code)) code = kCodeLzexe;
  if (marks.PkLite && !IsArchiveCode(code)) code = kCodePkLite;
  if (marks.Diet && !IsArchiveCode(code)) code = kCodeDiet;
  return (isArchive || marks.Any()) ? code : 0;
}

}  // namespace

std::string FormatName(int code) {
  switch (code) {
    case 0: return "";
    case archive::KindArc: return "ARC/PAK/PKArc";
    case archive::KindZip: return "ZIP";
    case archive::KindZoo: return "ZOO";
    case archive::KindLzh: return "LZH/LZS";
    case archive::KindDwc: return "DWC";
    case archive::KindMd: return "MD";
    case archive::KindLbr: return "LBR";
    case archive::KindArj: return "ARJ";
    case archive::KindHyp: return "HYP";
    case kCodeLzexe: return "LZExe";
    case kCodePkLite: return "PKLite";
    case kCodeDiet: return "Diet";
    default: return "???";
  }
}

std::string HitLine(const std::string& path, int code, bool rawList) {
  if (rawList) return path;
  const std::string name = FormatName(code);
  // The strict comparison leaves at least one blank: a 66-character path with "ZIP" gets a 4-wide
  // field, while 67 characters fall through to the line below.
  if (path.size() + name.size() < kLineWidth) return path + text::PadRight(name, static_cast<int>(kLineWidth - path.size()));
  return path + " " + name;
}

int RunFindarc(const std::vector<std::string>& arguments, std::ostream& out) {
  bool rawList = false;
  // All arguments are scanned before any walk, so "/R" in the last one also applies to the
  // patterns before it.
  for (const std::string& argument : arguments)
    rawList = rawList || text::UpCaseStr(argument).find("/R") != std::string::npos;
  archive::ScanSelfExtractors = true;
  archive::AnyExtension = true;
  archive::RefuseLibraries = false;

  std::string drives = dos::FinderDriveList();
  for (const std::string& argument : arguments) {
    const std::string pattern = dos::TakeArgumentDrive(CleanArgument(argument), drives);
    // An argument that was only a switch is no pattern.
    if (pattern.empty()) continue;
    dos::FinderWalk walk(drives, false);
    for (const char letter : drives) {
      walk.Walk(letter, pattern, [&](const std::string& dosDir, const std::vector<dos::WalkFile>& files) {
        for (const dos::WalkFile& file : files) {
          const int code = FormatCodeOf(file.HostPath);
          // Conversion follows padding because the width is counted in CP437 bytes, one per
          // character; UTF-8 may need several.
          if (code != 0) out << text::Cp437ToUtf8(HitLine(text::JoinPath(dosDir, file.Name), code, rawList)) << "\r\n";
        }
      });
    }
  }
  out.flush();
  return 0;
}

}  // namespace arcfinder

/*
 * Runs the full format and the quick erase of a diskette and shows their progress and errors. Both
 * check the type and drive first, set the disk's parameters, and end by writing the system area
 * from a FAT held in memory. The full format goes track by track before that: it formats both
 * sides, then verifies them if asked, marking bad clusters in that FAT. Disk writes are repeated
 * through Tried, and a failure that ends an operation has been shown in the error box by the time
 * false is returned.
 */
#include "format/formatter.h"

#include <functional>
#include <vector>

#include "format/geometry.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/backend.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace format {

using namespace text::literals;

namespace {

using ui::kYellow, ui::kBlue, ui::kWhite, ui::kLightRed, ui::kLightGrey, ui::kBlink;
constexpr int kTries = 3;

// The formatter's window, closed again on every way out.
class FormatWindow {
 public:
  FormatWindow() { ui::OpenWindow(24, 9, 56, 15, kYellow, kBlue, ui::WindowStyle); }
  ~FormatWindow() { ui::CloseWindow(); }
  FormatWindow(const FormatWindow&) = delete;
  FormatWindow& operator=(const FormatWindow&) = delete;
};

void Progress(int col, int row, int fg, const std::string& text) {
  ui::PutTextColours(col, row, fg, kBlue, text);
  // Shown at once, since the disk calls that follow can block for a while.
  ui::UpdateScreen();
}

std::string Number(long long n, int width) { return text::PadRight(text::IntToText(n), width); }

// A disk call tried three times, with a reset after each failure; the last status.
std::uint8_t Tried(FloppyDisk& disk, const std::function<std::uint8_t()>& call) {
  std::uint8_t status = kStatusOk;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    status = call();
    if (status == kStatusOk) break;
    disk.Reset();
  }
  return status;
}

// The type and the drive are checked and the diskette parameters set before the disk is used.
bool SetUpParameters(FloppyDisk& disk, int drive, int type) {
  // Must come before GeometryOf, which uses the type as a table index without checking it.
  if (!ValidType(type)) {
    DiskErrorBox(kErrorType, false);
    return false;
  }
  if (drive != 0 && drive != 1) {
    DiskErrorBox(kErrorDrive, false);
    return false;
  }
  const Geometry g = GeometryOf(type);
  // Needed before the first sector call: with 9 sectors per track instead of 18, track 1, head 0,
  // sector 1 moves from absolute sector 36 to 18.
  disk.SetParameters(g.SectorsPerTrack, g.GapLength);
  return true;
}

// Boot sector, then from track 0, head 0, sector 2 on: both FATs and the empty root directory.
bool WriteSystemArea(FloppyDisk& disk, int type, const std::vector<std::uint8_t>& fat) {
  const Geometry g = GeometryOf(type);
  const Sector boot = BootSectorFor(type);
  if (Tried(disk, [&] { return disk.WriteSectors(0, 0, 1, 1, boot.data()); }) != kStatusOk) return false;
  // Holds pointers only: both FAT copies point into the same buffer, and all root sectors share
  // one block of zeros. These must live until the loop below is done.
  std::vector<const std::uint8_t*> sectors;
  for (int copy = 0; copy < 2; ++copy)
    for (int i = 0; i < g.SectorsPerFat; ++i) sectors.push_back(fat.data() + static_cast<std::size_t>(i) * kSectorBytes);
  const Sector empty{};
  for (int i = 0; i < g.RootSectors; ++i) sectors.push_back(empty.data());
  int track = 0, head = 0, sector = 2;
  for (const std::uint8_t* data : sectors) {
    if (Tried(disk, [&] { return disk.WriteSectors(track, head, sector, 1, data); }) != kStatusOk) return false;
    // Goes on to the next head, then the next track. For 1.44M there are 9 + 9 + 14 = 32 sectors:
    // 17 fill head 0 from sector 2 to 18, and 15 go to head 1.
    if (++sector > g.SectorsPerTrack) {
      sector = 1;
      if (++head > 1) {
        head = 0;
        ++track;
      }
    }
  }
  return true;
}

// Formats one track side; after three failed tries the user decides between new tries and the end.
bool FormatTrackSide(FloppyDisk& disk, int type, int track, int head) {
  const Geometry g = GeometryOf(type);
  std::vector<AddressField> fields;
  // One address field per sector, numbered from 1; FloppyDisk::FormatTrack refuses fields that
  // don't match the track and head it is given.
  for (int sector = 1; sector <= g.SectorsPerTrack; ++sector)
    fields.push_back({static_cast<std::uint8_t>(track), static_cast<std::uint8_t>(head), static_cast<std::uint8_t>(sector),
                      static_cast<std::uint8_t>(g.SectorSizeCode)});
  for (;;) {
    const std::uint8_t status = Tried(disk, [&] { return disk.FormatTrack(track, head, fields); });
    if (status == kStatusOk) return true;
    // "N" starts another round of three tries, with no limit on the rounds; otherwise the whole
    // format ends.
    if (!DiskErrorBox(status, true)) return false;
  }
}

// Verifies one track side. Sectors that fail on their own mark their clusters; false when the
// operation ends (track 0, or too many bad sectors).
bool VerifyTrackSide(FloppyDisk& disk, int type, int track, int head, std::vector<std::uint8_t>& fat, int& badSectors) {
  const Geometry g = GeometryOf(type);
  // The whole side is read in one call first; only when that fails are its sectors tried singly to
  // find the bad ones.
  if (Tried(disk, [&] { return disk.VerifySectors(track, head, 1, g.SectorsPerTrack); }) == kStatusOk) return true;
  // Track 0 holds the boot sector, the FATs and the root directory, which have fixed places and
  // can't be avoided by marking clusters.
  if (track == 0) {
    DiskErrorBox(kErrorDisk, false);
    return false;
  }
  for (int sector = 1; sector <= g.SectorsPerTrack; ++sector) {
    if (Tried(disk, [&] { return disk.VerifySectors(track, head, sector, 1); }) == kStatusOk) continue;
    // Counts the sectors of newly marked clusters, not the failed ones: on a 720K disk, with two
    // sectors per cluster, one bad sector adds 2, and a second in the same cluster adds 0.
    badSectors += MarkBadSector(fat, type, track, head, sector);
    Progress(28, 15, kLightRed, " Schlechte Sektoren:" + Number(badSectors, 5) + " ");
    // Reaching the limit is still allowed; only going above it ends the format.
    if (badSectors > g.BadSectorLimit) {
      DiskErrorBox(kErrorTooManyBad, false);
      return false;
    }
  }
  // Also reached when each sector passes on its own after the whole side failed; then nothing is
  // marked.
  return true;
}

// Size and free space of what was written, read back from the disk.
DiskFigures ReadFigures(FloppyDisk& disk) {
  Sector boot{};
  // Figures of -1 stand for a disk that couldn't be read back, and ShowSummary prints them as they
  // are.
  if (disk.ReadSectors(0, 0, 1, 1, boot.data()) != kStatusOk) return {-1, -1};
  // Taken from the boot sector just read, not from the type, so the summary reflects what is
  // really on the disk.
  const int perFat = SectorsPerFatOf(boot);
  std::vector<std::uint8_t> fat(static_cast<std::size_t>(perFat) * kSectorBytes);
  for (int i = 0; i < perFat; ++i)  // the first FAT lies on track 0, head 0 from sector 2 on
    if (disk.ReadSectors(0, 0, 2 + i, 1, fat.data() + static_cast<std::size_t>(i) * kSectorBytes) != kStatusOk)
      return {-1, -1};
  return FiguresOf(boot, fat);
}

void ShowSummary(FloppyDisk& disk, int badSectors) {
  ui::DrawFilledFrame(24, 9, 56, 15, kYellow, kBlue, ui::WindowStyle);
  const DiskFigures figures = ReadFigures(disk);
  ui::PutTextColours(29, 11, kWhite, kBlue, Number(figures.TotalBytes, 7) + " Bytes total    ");
  // Follows the count by clusters: 2 bad sectors show as 1024 bytes.
  ui::PutTextColours(29, 12, kWhite, kBlue, Number(static_cast<long long>(badSectors) * kSectorBytes, 7) + " davon schlecht ");
  ui::PutTextColours(29, 13, kWhite, kBlue, Number(figures.FreeBytes, 7) + " Bytes verfügbar"_dos);
  ui::WaitKeyOrTime(3000);
}

}  // namespace

// Takes BIOS status codes and the formatter's own codes from FBh up in one switch, so the two
// ranges must not overlap.
std::string DiskErrorText(std::uint8_t code) {
  switch (code) {
    case 0x01: return "Ungültiges Laufwerk"_dos;
    case 0x02: return "Falsche Addressmarke";
    case 0x03: return "Schreibschutzfehler";
    case 0x04: return "Schlechter Sektor";
    case 0x08: return "DMA-Fehler";
    case 0x10: return "Schlechter CRC-Check";
    case 0x20: return "Controller-Fehlfunktion";
    case 0x40: return "Fehler bei Sektorsuche";
    case 0x80: return "Laufwerk nicht bereit";
    case kErrorMediaType: return "Ungültiger Mediumtyp"_dos;
    case kErrorTooManyBad: return "Zu viele schlechte Sektoren";
    case kErrorDisk: return "Diskettenfehler";
    case kErrorType: return "Laufwerkstyp nicht in 1..4";
    case kErrorDrive: return "Laufwerk nicht in 0 oder 1";
    default: return "Unbekannter Fehler";
  }
}

bool DiskErrorBox(std::uint8_t code, bool withChoice) {
  // During an operation this window opens over the operation's own and is closed first, when the
  // box returns.
  FormatWindow window;
  ui::PutTextColours(26, 11, kLightRed + kBlink, kBlue, text::PadCentre(DiskErrorText(code) + "!", 30));
  ui::UpdateScreen();
  ui::Bell();
  // Without a choice the answer is false whatever key is pressed, so callers can ignore it.
  if (!withChoice) {
    ui::PutTextColours(25, 14, kBlue, kLightGrey, text::PadCentre("Taste drücken ..."_dos, 31));
    ui::ReadKeyNoMotion();
    return false;
  }
  ui::PutTextColours(28, 14, kWhite, kBlue, "A)bbrechen or N)ochmal ?");
  // Other keys are ignored until one of the two answers or Esc comes.
  for (;;) {
    const ui::Key key = ui::ReadKeyNoMotion();
    if (key == 'N' || key == 'n') return true;
    if (key == ui::KeyEsc || key == 'A' || key == 'a') return false;
  }
}

bool FullFormat(FloppyDisk& disk, int drive, int type, bool verify, bool summary) {
  // Done before the window opens, so a wrong type or drive shows just the error box.
  if (!SetUpParameters(disk, drive, type)) return false;
  FormatWindow window;
  Progress(30, 11, kYellow, "Diskette formatieren:");
  const Geometry g = GeometryOf(type);
  // Starts with no bad clusters; VerifyTrackSide adds its marks here, and nothing of it reaches
  // the disk before WriteSystemArea.
  std::vector<std::uint8_t> fat = EmptyFat(type);
  // "Set DASD type" and "set media type" only matter to a real controller; a 360K format still
  // needs a drive that can take it.
  if (DasdValue(type, disk.DiskType()) == 0) {
    DiskErrorBox(kErrorMediaType, false);
    return false;
  }
  disk.Reset();

  int badSectors = 0;
  for (int track = 0; track <= g.LastTrack; ++track) {
    Progress(31, 13, kWhite, "Formatiere  Spur " + Number(track, 2));
    for (int head = 0; head <= 1; ++head)
      if (!FormatTrackSide(disk, type, track, head)) return false;
    // Without verification the FAT stays empty and the summary reports 0 bad bytes.
    if (!verify) continue;
    Progress(31, 13, kWhite, "Verifiziere Spur " + Number(track, 2));
    for (int head = 0; head <= 1; ++head)
      if (!VerifyTrackSide(disk, type, track, head, fat, badSectors)) return false;
  }
  Progress(31, 13, kWhite, "Schreibe FAT-Info...");
  // Has to come after the last track: formatting track 0 would overwrite the system area, and the
  // bad marks are complete only now.
  if (!WriteSystemArea(disk, type, fat)) {
    DiskErrorBox(kErrorDisk, false);
    return false;
  }
  // Flushes the writes before the summary reads the disk.
  disk.Reset();
  if (summary) ShowSummary(disk, badSectors);
  return true;
}

// Leaves the data area as it is; the files vanish only because FATs and root directory are
// replaced. The new FAT is an empty one, so bad marks from an earlier format are not carried over.
bool QuickErase(FloppyDisk& disk, int drive, int type) {
  if (!SetUpParameters(disk, drive, type)) return false;
  FormatWindow window;
  Progress(31, 11, kYellow, "Diskette löschen:"_dos);
  Progress(31, 13, kWhite, "Schreibe FAT-Info...");
  ui::WaitKeyOrTime(1500);
  // The temporary FAT lives until the call returns, which covers the pointers WriteSystemArea
  // keeps into it.
  if (!WriteSystemArea(disk, type, EmptyFat(type))) {
    DiskErrorBox(kErrorDisk, false);
    return false;
  }
  disk.Reset();
  return true;
}

}  // namespace format

/*
 * Turns the command line into one of three actions on a floppy drive: deleting its files, a quick
 * erase or a full format. RunSpb parses the arguments, tests whether the disk is readable, settles
 * the format type and probes the device before it builds the FloppyDisk that both writing modes
 * share. A refusal on the way shows a box and ends the run. Deleting the files of a readable disk
 * leaves early, because it goes through the directory and needs neither a type nor the device
 * checks.
 */
#include "format/spb.h"

#include "dos/files.h"
#include "dos/floppy_device.h"
#include "dos/system.h"
#include "format/device_in_use.h"
#include "format/floppy_disk.h"
#include "format/formatter.h"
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

using ui::kYellow, ui::kRed, ui::kWhite, ui::kLightGrey, ui::kBlink;

enum class BoxKind { Usage, Drive, Disk };

// The usage, drive and disk boxes: the end of the program. `hint` is an extra line of the disk box.
void ProgramBox(BoxKind kind, const std::string& hint = {}) {
  // The key prompt is written on the bottom row itself, 13 or 14. Row 12 lies above it either way,
  // so the hint of the disk box fits without a taller window.
  const int bottom = kind == BoxKind::Drive ? 14 : 13;
  ui::OpenWindow(15, 9, 65, bottom, ui::PalYellow, ui::PalRed, ui::WindowStyle);
  ui::PutTextBetween(17, 63, 9, ui::PalBlue, kLightGrey, " Spurblitz 4.06 ");
  switch (kind) {
    case BoxKind::Usage:
      ui::PutTextBetween(16, 64, 11, ui::PalYellow + kBlink, ui::PalRed, "Syntax : SPB Lw [/4|/7] [/P] [/K|/D]");
      break;
    case BoxKind::Drive:
      ui::PutTextBetween(16, 64, 11, kYellow + kBlink, kRed, "Es werden nur die Floppylaufwerke");
      ui::PutTextBetween(16, 64, 12, ui::PalYellow + kBlink, ui::PalRed, "A: und B: unterstützt."_dos);
      break;
    case BoxKind::Disk:
      ui::PutTextBetween(16, 64, 11, kYellow + kBlink, kRed, "Disk unformatiert oder Laufwerk nicht bereit!");
      if (!hint.empty()) ui::PutTextBetween(16, 64, 12, ui::PalYellow, ui::PalRed, hint);
      break;
  }
  // Padded to 49 characters, which fills columns 16 to 64, all the space between the side columns
  // 15 and 65.
  ui::PutTextColours(16, bottom, ui::PalBlue, kLightGrey, text::PadCentre("Bitte Taste drücken..."_dos, 49));
  ui::WaitKeyOrTime(15000);
  ui::CloseWindow();
}

// Delete mode: everything below the drive's root goes, through the directory.
void DeleteFiles(char drive) {
  ui::OpenWindow(24, 9, 56, 15, kWhite, ui::PalBlue, ui::WindowStyle);
  ui::PutTextBetween(25, 55, 11, ui::PalYellow, ui::PalBlue, "Dateien löschen:"_dos);
  ui::PutTextBetween(25, 55, 13, kWhite, ui::PalBlue, "Lösche auf Laufwerk "_dos + drive + ":");
  // The box has to be on the screen before the deletion starts, as no key is waited for until it
  // is over.
  ui::UpdateScreen();
  dos::DeleteTree(std::string(1, drive) + ":\\");
  ui::WaitKeyOrTime(1500);
  ui::CloseWindow();
}

// Formatting and erasing write the drive's device: it must be there, be of a floppy size and
// not be used by the host. False after the disk box.
bool DeviceMayBeWritten(const dos::FloppyDeviceInfo& device) {
  using Kind = dos::FloppyDeviceKind;
  // Size and use by the host are checked for images and block devices only; another kind that is
  // neither None nor Unusable passes both tests.
  const bool sized = device.Kind == Kind::Image || device.Kind == Kind::BlockDevice;
  if (device.Kind == Kind::None || device.Kind == Kind::Unusable || (sized && !dos::IsFloppyFormatSize(device.Size))) {
    ProgramBox(BoxKind::Disk);
    return false;
  }
  if (sized && DeviceInUse(device.Path)) {
    ProgramBox(BoxKind::Disk, "Das Gerät ist eingehängt: bitte erst aushängen!"_dos);
    return false;
  }
  return true;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, SpbOptions& options) {
  options = SpbOptions{};
  // The count is tested before front() is called, which needs at least one argument.
  if (arguments.empty() || arguments.size() > 5 || arguments.front().empty()) return CommandLine::Usage;
  options.Drive = text::UpCaseChar(arguments.front().front());
  if (options.Drive != 'A' && options.Drive != 'B') return CommandLine::WrongDrive;
  std::string letters;
  // Three characters of each option word count: "/p" and "/k" collect to "/P/K" and set Verify and
  // Full, and "/KP" sets both too, but in "/K/P" the P is cut off. Letters without a meaning are
  // ignored.
  for (std::size_t i = 1; i < arguments.size(); ++i) letters += text::UpCaseStr(arguments[i]).substr(0, 3);
  const auto has = [&letters](char option) { return letters.find(option) != std::string::npos; };
  options.Delete = has('D');
  options.Format360 = has('4');
  options.Format720 = has('7');
  options.Full = has('K');
  options.Verify = has('P');
  return CommandLine::Run;
}

// The options win over the drive's own type, and "4" wins over "7" when both are given.
int FormatTypeFor(int drive, const SpbOptions& options) {
  if (options.Format360) return 1;
  if (options.Format720) return 3;
  const int deviceType = dos::DriveType(drive);
  switch (deviceType) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    case 7: return 4;
    // Passed through unchanged; RunSpb refuses it when ValidType does.
    default: return deviceType;
  }
}

int RunSpb(const std::vector<std::string>& arguments) {
  SpbOptions options;
  switch (ParseCommandLine(arguments, options)) {
    case CommandLine::Usage:
      ProgramBox(BoxKind::Usage);
      return 0;
    case CommandLine::WrongDrive:
      ProgramBox(BoxKind::Drive);
      return 0;
    case CommandLine::Run:
      break;
  }
  const char letter = options.Drive;
  const int drive = letter - 'A';
  const bool readable = dos::FloppyReady(letter);
  if (options.Delete && readable) {
    DeleteFiles(letter);
    return 0;
  }
  const int type = FormatTypeFor(drive, options);
  if (!ValidType(type)) {
    ProgramBox(BoxKind::Disk);
    return 0;
  }
  const dos::FloppyDeviceInfo device = dos::ProbeFloppyDrive(letter);
  if (!DeviceMayBeWritten(device)) return 0;
  FloppyDisk disk(device, FormatBytes(type));
  // Delete is still set here only when the disk was not readable, so "D" on such a disk formats
  // it.
  if (options.Delete || options.Full || !readable)
    FullFormat(disk, drive, type, options.Verify, true);
  else
    QuickErase(disk, drive, type);
  disk.Reset();
  return 0;
}

}  // namespace format

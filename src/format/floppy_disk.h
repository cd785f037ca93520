// The BIOS diskette services on a floppy drive's device (an image file or a block device):
// sector reads, writes, verifies and track formatting at byte offset
// 512 x ((track x 2 + head) x sectors per track + sector - 1), answering with BIOS status codes.
//
// Tests make chosen sectors fail verification and reading with the environment variable
// TROVAM_TEST_FAILING_SECTORS: a list of absolute sector numbers and ranges ("40,100-120").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dos/floppy_device.h"

namespace format {

inline constexpr std::uint8_t kStatusOk = 0x00;
inline constexpr std::uint8_t kStatusWriteProtected = 0x03;
inline constexpr std::uint8_t kStatusBadSector = 0x04;
inline constexpr std::uint8_t kStatusBadCrc = 0x10;
inline constexpr std::uint8_t kStatusNotReady = 0x80;

// One address field of "format track": cylinder, head, record (sector), size code.
struct AddressField {
  std::uint8_t C, H, R, N;
};

// Reads the test list of failing sectors ("40,100-120"); empty when the text is empty or bad.
std::vector<int> ParseSectorList(const std::string& text);

class FloppyDisk {
 public:
  // A device of kind NewImage is created on its first write with `newImageBytes` bytes.
  FloppyDisk(const dos::FloppyDeviceInfo& device, std::int64_t newImageBytes);
  ~FloppyDisk();
  FloppyDisk(const FloppyDisk&) = delete;
  FloppyDisk& operator=(const FloppyDisk&) = delete;

  // The diskette parameter table: sectors per track (byte 4) places the sectors on the device;
  // the gap length (byte 7) has no meaning for an image.
  void SetParameters(int sectorsPerTrack, int gapLength);

  // Reset: writes are flushed; a device that was not ready is tried again on the next call.
  std::uint8_t Reset();
  std::uint8_t ReadSectors(int track, int head, int sector, int count, std::uint8_t* buffer);
  std::uint8_t WriteSectors(int track, int head, int sector, int count, const std::uint8_t* data);
  // Reads the sectors back from the medium itself.
  std::uint8_t VerifySectors(int track, int head, int sector, int count);
  // Writes every sector named by the fields with the filler byte F6h.
  std::uint8_t FormatTrack(int track, int head, const std::vector<AddressField>& fields);
  // BIOS disk type: 1 for a 360K device (a drive without change line), 2 otherwise.
  int DiskType() const;

 private:
  std::uint8_t Open(bool forWriting);
  std::uint8_t Transfer(std::int64_t firstSector, int count, std::uint8_t* read, const std::uint8_t* write);
  std::int64_t SectorNumber(int track, int head, int sector) const;
  bool Failing(std::int64_t first, int count) const;

  dos::FloppyDeviceInfo device_;
  std::int64_t newImageBytes_;
  int fd_ = -1;
  bool writable_ = false;
  bool readOnly_ = false;  // the medium is write-protected
  std::int64_t size_ = 0;
  int sectorsPerTrack_ = 18;
  std::vector<int> failing_;
};

}  // namespace format

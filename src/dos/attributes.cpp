#include "dos/attributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "dos/errors.h"

namespace dos {

namespace {

constexpr const char* kAttrName = "user.DOSATTRIB";
constexpr std::uint8_t kKeptInXattr = AttrHidden | AttrSystem | AttrArchive;

// Devices whose file system keeps no extended attributes at all. A file system that keeps them
// answers for each file (ext4: "no data"); one that does not says so for every file alike, so
// once is enough.
std::vector<dev_t>& DevicesWithoutAttributes() {
  static std::vector<dev_t> devices;
  return devices;
}

bool StoredAttributes(const std::string& hostPath, dev_t device, std::uint8_t& attr) {
  auto& without = DevicesWithoutAttributes();
  const bool deviceKnown = device != kUnknownDevice;
  if (deviceKnown && std::find(without.begin(), without.end(), device) != without.end()) return false;
  char value[256];
  const ssize_t n = getxattr(hostPath.c_str(), kAttrName, value, sizeof value);
  if (n < 0 && errno == ENOTSUP && deviceKnown) without.push_back(device);
  if (n <= 0) return false;
  return ParseDosAttrib(std::string_view(value, static_cast<std::size_t>(n)), attr);
}

bool NameIsHidden(const std::string& hostPath) {
  const auto slash = hostPath.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  return start < hostPath.size() && hostPath[start] == '.';
}

}  // namespace

bool ParseDosAttrib(std::string_view value, std::uint8_t& attr) {
  if (value.size() < 3 || value[0] != '0' || (value[1] != 'x' && value[1] != 'X')) return false;
  unsigned number = 0;
  std::size_t i = 2;
  for (; i < value.size() && value[i] != '\0'; ++i) {
    const char c = value[i];
    unsigned digit = 0;
    if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    else return false;
    number = (number << 4) | digit;
    if (number > 0xFFFF) return false;
  }
  if (i == 2) return false;
  attr = static_cast<std::uint8_t>(number & 0xFF);
  return true;
}

bool ReadHostAttributes(const std::string& hostPath, std::uint8_t& attr, int& error) {
  struct stat st{};
  if (stat(hostPath.c_str(), &st) != 0) {
    const int statError = errno;
    if (lstat(hostPath.c_str(), &st) != 0) {
      error = DosErrorFromErrno(statError);
      return false;
    }
  }
  attr = HostAttributesOf(hostPath, S_ISDIR(st.st_mode), (st.st_mode & S_IWUSR) != 0, st.st_dev);
  error = 0;
  return true;
}

std::uint8_t HostAttributesOf(const std::string& hostPath, bool directory, bool ownerWritable, dev_t device) {
  std::uint8_t attr = directory ? AttrDirectory : 0;
  // DOS directories carry no read-only bit: a directory without write permission (chmod 555, a
  // read-only mount, /proc) stays a plain directory that every directory pass still shows.
  if (!directory && !ownerWritable) attr |= AttrReadOnly;
  std::uint8_t stored = 0;
  if (StoredAttributes(hostPath, device, stored)) {
    attr |= stored & kKeptInXattr;
  } else {
    if (NameIsHidden(hostPath)) attr |= AttrHidden;
    if (!directory) attr |= AttrArchive;
  }
  return attr;
}

bool WriteHostAttributes(const std::string& hostPath, std::uint8_t attr, int& error) {
  struct stat st{};
  if (stat(hostPath.c_str(), &st) != 0) {
    error = DosErrorFromErrno(errno);
    return false;
  }
  const mode_t oldMode = st.st_mode & 07777;
  // The read-only bit is the owner's write permission, for files only.
  mode_t newMode = oldMode;
  if (!S_ISDIR(st.st_mode))
    newMode = (attr & AttrReadOnly) != 0 ? (oldMode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH))
                                         : (oldMode | S_IWUSR);
  // Extended attributes need write permission, so the file is writable while they are set.
  const mode_t writable = oldMode | S_IWUSR;
  if (writable != oldMode && chmod(hostPath.c_str(), writable) != 0) {
    error = DosErrorFromErrno(errno);
    return false;
  }
  char text[8];
  std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(attr & kKeptInXattr));
  // Without extended attributes only the read-only bit can be kept; that is not an error.
  setxattr(hostPath.c_str(), kAttrName, text, std::char_traits<char>::length(text), 0);
  if (newMode != writable && chmod(hostPath.c_str(), newMode) != 0) {
    error = DosErrorFromErrno(errno);
    return false;
  }
  error = 0;
  return true;
}

}  // namespace dos

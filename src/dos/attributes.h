// DOS attributes of host files. Directory and (for files only) read-only come from the file itself; hidden,
// system and archive from the user.DOSATTRIB extended attribute (as Samba and Wine keep them),
// or, without one, hidden for names starting with "." and archive for every file.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

inline constexpr std::uint8_t AttrReadOnly = 0x01;
inline constexpr std::uint8_t AttrHidden = 0x02;
inline constexpr std::uint8_t AttrSystem = 0x04;
inline constexpr std::uint8_t AttrVolume = 0x08;
inline constexpr std::uint8_t AttrDirectory = 0x10;
inline constexpr std::uint8_t AttrArchive = 0x20;
inline constexpr std::uint8_t AttrAny = 0x3F;

// The attribute number at the start of a user.DOSATTRIB value ("0x22", Samba puts binary data
// after its terminating zero). False when the value does not start that way.
bool ParseDosAttrib(std::string_view value, std::uint8_t& attr);

// Attributes of a host entry (links are followed; a dangling link counts as a file).
// Returns false and a DOS error code when the entry does not exist.
bool ReadHostAttributes(const std::string& hostPath, std::uint8_t& attr, int& error);
// The same for an entry whose kind and owner write permission are known already (a walk that
// has stat'ed it): only user.DOSATTRIB is read, and not at all on a device already known to
// keep no extended attributes.
inline constexpr dev_t kUnknownDevice = static_cast<dev_t>(-1);
std::uint8_t HostAttributesOf(const std::string& hostPath, bool directory, bool ownerWritable,
                              dev_t device = kUnknownDevice);

// Sets read-only through the owner's write permission (files only) and hidden, system and archive through
// user.DOSATTRIB where the file system keeps extended attributes. The directory bit stays.
bool WriteHostAttributes(const std::string& hostPath, std::uint8_t attr, int& error);

}  // namespace dos

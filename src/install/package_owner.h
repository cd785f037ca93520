// Whether the package directory belongs to the system's package manager (an installation from a
// .deb, or one into /usr): the installer must not move files out of it.
#pragma once

#include <string>

namespace install {

// True when hostDir lies below /usr (but not /usr/local), or when a file list of dpkg in
// dpkgInfoDir names it.
bool PackageManagerOwns(const std::string& hostDir, const std::string& dpkgInfoDir = "/var/lib/dpkg/info");

}  // namespace install

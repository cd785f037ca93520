// The entries of one host directory with their DOS names, and single names looked up without
// listing the whole directory.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct DirectoryEntry {
  std::string HostName;  // UTF-8, as on disk
  std::string DosName;   // CP437 8.3 name or alias
  unsigned char Type = 0;  // the entry's kind as the directory reports it (DT_DIR, DT_REG, ...; 0: unknown)
};

// A directory's entries in sorted host-name order, shared with the listing cache: passing it on
// or keeping it copies no entry.
class DirectoryListing {
 public:
  DirectoryListing() = default;
  explicit DirectoryListing(std::shared_ptr<const std::vector<DirectoryEntry>> entries) : entries_(std::move(entries)) {}
  std::vector<DirectoryEntry>::const_iterator begin() const { return Entries().begin(); }
  std::vector<DirectoryEntry>::const_iterator end() const { return Entries().end(); }
  std::size_t size() const { return Entries().size(); }
  bool empty() const { return Entries().empty(); }
  const DirectoryEntry& operator[](std::size_t i) const { return Entries()[i]; }

 private:
  const std::vector<DirectoryEntry>& Entries() const { return entries_ ? *entries_ : None(); }
  static const std::vector<DirectoryEntry>& None();
  std::shared_ptr<const std::vector<DirectoryEntry>> entries_;
};

// All entries except "." and "..", in sorted host-name order; empty when the directory cannot be
// read, and then *dosError (when given) says why: 3 for no directory, 5 for one that may not be read.
DirectoryListing ListDirectory(const std::string& hostDir, int* dosError = nullptr);

// The DOS name of one host entry. A name that does not exist in hostDir keeps its
// CP437 form (upper-cased when it is a valid 8.3 name).
std::string DosNameIn(const std::string& hostDir, std::string_view hostName);

// The host name a DOS name stands for in hostDir: an exact host name first, then a DOS name or
// a host name equal apart from case, then "NAME.EXE"/"NAME.COM" for an executable "name".
// A name that matches nothing is the name as given (for creating it). Only an alias (a name
// with "~") needs the directory's whole table of DOS names.
std::string HostNameIn(const std::string& hostDir, std::string_view dosName);

// Whether a host entry, with its status (links followed), is what a lookup wants.
using NameAccepted = std::function<bool(const std::string& hostName, const struct stat& target)>;

// The entry of hostDir whose name equals the CP437 name apart from letter case and that
// `accept` takes (without `accept`: any entry, a dangling link too): the exact name first, else
// the first in sorted host-name order. Empty when there is none. Lists no more of the
// directory than it must.
std::string HostNameIgnoringCase(const std::string& hostDir, std::string_view name, const NameAccepted& accept);

}  // namespace dos

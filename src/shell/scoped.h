// Small helpers that undo something on every way out of a function.
#pragma once

#include <string>
#include <utility>

#include "dos/files.h"
#include "dos/paths.h"
#include "dos/signal_end.h"

namespace shell {

// Deletes a temporary file.
struct TempFile {
  std::string path;
  dos::RemovedOnSignalEnd onSignalEnd;  // also when a signal ends the shell meanwhile
  explicit TempFile(std::string p) : path(std::move(p)), onSignalEnd(dos::HostPathOf(path)) {}
  ~TempFile() { dos::DeleteFile(path); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
};

// Puts a remembered value back.
template <typename T>
struct Restore {
  T& field;
  T saved;
  explicit Restore(T& f) : field(f), saved(f) {}
  ~Restore() { field = saved; }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;
};

// Changes back into the directory that was current when it was made.
struct DirectoryBack {
  std::string dir = dos::GetCurrentDir();
  DirectoryBack() = default;
  ~DirectoryBack() { dos::EnterDir(dir); }
  DirectoryBack(const DirectoryBack&) = delete;
  DirectoryBack& operator=(const DirectoryBack&) = delete;
};

// The current drive and directory, and the current directory of a second drive, as they were.
class DirectoriesBack {
 public:
  DirectoriesBack();
  // Also the current directory of that drive (changing directory there changes it).
  void AlsoDrive(char drive);
  ~DirectoriesBack();
  DirectoriesBack(const DirectoriesBack&) = delete;
  DirectoriesBack& operator=(const DirectoriesBack&) = delete;

 private:
  std::string current_;
  std::string other_;
};

}  // namespace shell

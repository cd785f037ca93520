// The volumes of a backup and of a restore as ARJ goes from one to the next. ARJ asks "OK to
// process next volume" on its terminal; the shell answers there, after its own disk change:
// a floppy is changed (and formatted) before ARJ may go on, a directory needs no change.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace shell::backup {

// The number of the volume ARJ is about to process when its output ends with its question
// "OK to process next volume (7)?"; nothing otherwise.
std::optional<int> NextVolumeQuestion(std::string_view output);

// A file in a directory; a drive alone ("A:") stands for its current directory.
std::string InDirectory(std::string_view dir, std::string_view name);

// The DOS path of volume `number` of a set whose first volume has the extension `firstExt`
// (".000" counts on in three digits, ".ARJ" goes on with ".A01"): dir + "\" + name + extension.
std::string VolumeFile(std::string_view dir, std::string_view name, std::string_view firstExt, int number);

// Volume files known by what they are, not by their names: a disk that comes back is recognised
// by the very files on it.
class VolumeFiles {
 public:
  // Remembers the file at the DOS path as it is now; false when there is none.
  bool Remember(const std::string& dosPath);
  // Some remembered volume is in the directory, under its name, as the same file.
  bool AnyIn(const std::string& dosDir) const;
  // The remembered volume of that name is there.
  bool IsIn(const std::string& dosDir, std::string_view name) const;

 private:
  struct Known {
    std::string Name;  // DOS name of the volume
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    long long Modified = 0;
  };
  static bool Same(const Known& known, const std::string& dosPath);
  std::vector<Known> known_;
};

// What ARJ writes a backup onto.
struct BackupTarget {
  char Drive = 0;
  bool Floppy = false;
  std::string Dir;        // "A:" for a floppy, the directory typed for other drives
  std::string Name;       // backup name
  int FirstNumber = 0;    // extension number of the first volume
  std::string BatchFile;  // with formatting: the volume batch file, run for every new disk
};

// Answers ARJ's question before each volume of a backup. On a floppy it asks for the next disk
// until one is in that holds no volume of this backup and no file of the next volume's name,
// formats it when that was chosen, and lets ARJ go on ("y"); Esc stops ARJ ("n").
class BackupVolumeChanger {
 public:
  explicit BackupVolumeChanger(BackupTarget target) : target_(std::move(target)) {}
  std::optional<std::string> Answer(std::string_view output);
  // The volumes written so far (the last one is remembered when ARJ has ended).
  VolumeFiles& Written() { return written_; }
  const BackupTarget& Target() const { return target_; }

 private:
  bool ChangeDisk(int next);
  BackupTarget target_;
  VolumeFiles written_;
};

// Answers ARJ's question before each volume of a restore: from a floppy after the next disk is
// in (the one holding that volume); from a directory at once. Keeps the highest volume reached.
class RestoreVolumeChanger {
 public:
  RestoreVolumeChanger(char drive, std::string dir, std::string name, std::string firstExt, int firstNumber);
  std::optional<std::string> Answer(std::string_view output);
  int LastVolume() const { return last_; }

 private:
  bool ChangeDisk(int next);
  char drive_;
  bool floppy_;
  std::string dir_, name_, firstExt_;
  int last_;
};

// A drive can be written or read: a floppy that is ready, another drive whose directory exists.
bool DriveReadyFor(char drive);

}  // namespace shell::backup

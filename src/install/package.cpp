#include "install/package.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <set>

#include "dos/attributes.h"
#include "dos/directory.h"
#include "dos/find.h"
#include "dos/hostpath.h"
#include "dos/whole_files.h"
#include "text/strings.h"

namespace install {

namespace {

enum class When {
  Always,          // reported when the package lacks it
  WhenPresent,
  UnlessCnf,       // the configuration files the target may already have
  UnlessToo,
  UnlessRou,
  UnlessCol,
};

struct TableFile {
  std::string_view Name;
  When Condition;
};

// The DOS names stand for the package's host files (TROVAM.EXE is the program trovam, LIST.COM
// the adapter list, ...). TROVAM.PIF, TROVAM.ICO, EMRAMDRV.SYS, EMRAM.COM and SCRNFONT.VGA have
// no counterpart on this system and are left out.
constexpr std::array<TableFile, 21> kTable = {{
    {"TROVAM.EXE", When::Always},
    {"KLEDIT.COM", When::Always},
    {"SYSBLICK.EXE", When::Always},
    {"LUPE.EXE", When::Always},
    {"FINDE.EXE", When::Always},
    {"FINDARC.EXE", When::Always},
    {"SPB.EXE", When::Always},
    {"DISKDUO.EXE", When::Always},
    {"LIST.COM", When::Always},
    {"TROVAM.GEN", When::Always},
    {"TROVAM.DOC", When::Always},
    {"INSTALL.ASC", When::WhenPresent},
    {"README.TR", When::WhenPresent},
    {"VERSION.TR", When::WhenPresent},
    {"ARJ.EXE", When::WhenPresent},
    {"TROVAM.DEF", When::WhenPresent},
    {"TROVAM.CNF", When::UnlessCnf},
    {"TOOLMEN.TOO", When::UnlessToo},
    {"TROVAM.ROU", When::UnlessRou},
    {"TROVAM.COL", When::UnlessCol},
    {"TROVAM1.COL", When::Always},
}};

bool IsRegularFile(const std::string& hostPath) {
  struct stat st{};
  return lstat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SameEntry(const std::string& a, const std::string& b) {
  struct stat sa{};
  struct stat sb{};
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Whether the table file moves (true) or stays because the target keeps its own copy (false).
bool ShouldMove(When condition, const PackageMove& move) {
  switch (condition) {
    case When::UnlessCnf: return !move.CnfInTarget;
    case When::UnlessToo: return !move.TooInTarget;
    case When::UnlessRou: return move.ReplaceRou || !move.RouInTarget;
    case When::UnlessCol: return move.ReplaceCol || !move.ColInTarget;
    default: return true;
  }
}

class Mover {
 public:
  explicit Mover(const PackageMove& move) : move_(move) {}

  // Moves one host file of the package; an existing target file of the same DOS name is replaced.
  void Move(const std::string& hostName, const std::string& dosName) {
    handled_.insert(hostName);
    const std::string existing = dos::HostNameIn(move_.TargetDir, dosName);
    const std::string targetName = IsRegularFile(dos::JoinHostPath(move_.TargetDir, existing)) ? existing : hostName;
    const int error = dos::MoveWhole(dos::JoinHostPath(move_.PackageDir, hostName),
                                     dos::JoinHostPath(move_.TargetDir, targetName), move_.SameDrive);
    if (error != 0) {
      outcome_.NotMoved.push_back(dosName);
      if (outcome_.FirstError == 0) outcome_.FirstError = error;
    }
  }

  void Keep(const std::string& hostName) {
    handled_.insert(hostName);
    kept_.push_back(hostName);
  }

  bool Handled(const std::string& hostName) const { return handled_.count(hostName) != 0; }
  void ReportMissing(std::string_view dosName) { outcome_.Missing.emplace_back(dosName); }

  // The configuration files the target kept are not needed any more.
  void DeleteKept() {
    for (const std::string& name : kept_) {
      const std::string path = dos::JoinHostPath(move_.PackageDir, name);
      if (IsRegularFile(path)) unlink(path.c_str());
    }
  }

  MoveOutcome Outcome() const { return outcome_; }

 private:
  const PackageMove& move_;
  std::set<std::string> handled_;
  std::vector<std::string> kept_;
  MoveOutcome outcome_;
};

}  // namespace

std::uint64_t DirectorySpace(std::string_view dosDir) {
  std::uint64_t total = 0;
  dos::FindState state;
  dos::SearchRec rec;
  for (int found = dos::FindFirst(text::JoinPath(dosDir, "*.*"), dos::AttrAny, state, rec); found == 0;
       found = dos::FindNext(state, rec)) {
    const std::uint64_t size = rec.Attr & dos::AttrDirectory ? 0 : static_cast<std::uint64_t>(rec.Size);
    total += (size / 1024 + 1) * 1024;
  }
  return total;
}

MoveOutcome MovePackage(const PackageMove& move) {
  Mover mover(move);
  for (const TableFile& file : kTable) {
    const std::string hostName = dos::HostNameIn(move.PackageDir, file.Name);
    const bool present = IsRegularFile(dos::JoinHostPath(move.PackageDir, hostName));
    if (!ShouldMove(file.Condition, move)) {
      mover.Keep(hostName);
    } else if (present) {
      mover.Move(hostName, std::string(file.Name));
    } else if (file.Condition == When::Always) {
      mover.ReportMissing(file.Name);
    }
  }
  // The files the table does not name (the virus-scan adapter, ...) belong to the package too.
  for (const dos::DirectoryEntry& entry : dos::ListDirectory(move.PackageDir)) {
    const std::string path = dos::JoinHostPath(move.PackageDir, entry.HostName);
    if (mover.Handled(entry.HostName) || !IsRegularFile(path) || SameEntry(path, move.InstallerFile)) continue;
    mover.Move(entry.HostName, entry.DosName);
  }
  mover.DeleteKept();
  MoveOutcome outcome = mover.Outcome();
  // The installer goes last, and only when nothing stayed behind: it is needed to try again.
  if (outcome.NotMoved.empty() && IsRegularFile(move.InstallerFile)) unlink(move.InstallerFile.c_str());
  return outcome;
}

}  // namespace install

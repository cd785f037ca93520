/*
 * Searches the drives for each name pattern on the command line and prints, sums and, with "/D",
 * deletes what matches. RunFinde first reads the switches from all arguments together, then cleans
 * each argument into a pattern and walks the drives with it. The walk hands over one directory's
 * files at a time to a callback that adds to a count and a total shared by all patterns. After the
 * last walk the total feeds the summary line, the optional GROESSE.DAT and the exit code.
 */
#include "finder/finde.h"

#include <fcntl.h>
#include <unistd.h>

#include <limits>

#include "dos/files.h"
#include "dos/finder_walk.h"
#include "dos/paths.h"
#include "dos/program.h"
#include "dos/temp_dir.h"
#include "text/cp437.h"
#include "text/strings.h"

using namespace text::literals;

namespace finder {

namespace {

constexpr std::size_t kArgumentLength = 12;

struct Switches {
  bool Quiet = false;       // "/#"
  bool WriteTotal = false;  // "/G"
  bool Delete = false;      // "/D"
};

// Switches are looked for anywhere in the joined line, so "/g/d" sets two and one glued to a
// pattern, as in "*.bak/d", counts as well. The blank put before each argument keeps a "/" ending
// one argument from pairing with the first letter of the next.
Switches SwitchesOf(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    line += ' ';
    line += text::UpCaseStr(argument);
  }
  return {line.find("/#") != std::string::npos, line.find("/G") != std::string::npos,
          line.find("/D") != std::string::npos};
}

// Cut to 12 characters, every "/" taken out together with the character after it.
std::string CleanArgument(std::string_view argument) {
  // The cut comes before the switches are taken out, so they use up some of the 12 characters:
  // "/D/GLONGNAME.TXT" is cut to "/D/GLONGNAME" and leaves "LONGNAME".
  const std::string cut = text::UpCaseStr(argument.substr(0, kArgumentLength));
  std::string clean;
  for (std::size_t i = 0; i < cut.size(); ++i) {
    if (cut[i] == '/') {
      ++i;
      continue;
    }
    clean.push_back(cut[i]);
  }
  return clean;
}

class Output {
 public:
  explicit Output(std::ostream& out) : out_(out) {}
  // Text must arrive in CP437, which is why literals with umlauts carry _dos; the default argument
  // gives a blank line.
  void Line(std::string_view cp437 = {}) { out_ << text::Cp437ToUtf8(cp437) << "\r\n"; }

 private:
  std::ostream& out_;
};

// Right-aligned in `width` columns; a longer number widens the column instead of losing digits.
std::string Aligned(std::string_view s, std::size_t width) {
  return s.size() >= width ? std::string(s) : std::string(width - s.size(), ' ') + std::string(s);
}

// The lines are appended piece by piece (gcc 12 warns falsely about "text" + a temporary).
std::string FileLine(const dos::WalkFile& file) {
  std::string line(1, ' ');
  line += Aligned(file.Name, 13);
  line += ' ';
  line += Aligned(text::IntToText(file.Size), 8);
  line += " Bytes.";
  return line;
}

std::string TotalsLine(std::int64_t count, std::int64_t total, bool deleted) {
  std::string line(1, ' ');
  line += Aligned(text::IntToText(count), 4);
  line += " Dateien ";
  if (deleted)
    line += "gelöscht."_dos;
  else
    line += "gefunden.";
  line += " Gesamtgröße: "_dos;
  line += text::IntToText(total);
  line += " Bytes ( = ";
  // Whole kBytes, rounded down: 2047 bytes show as 1.
  line += text::IntToText(total / 1024);
  line += " kBytes.)";
  return line;
}

// GROESSE.DAT lies in the temporary directory the shell would choose, else beside the program.
void WriteTotalFile(std::int64_t total) {
  std::string dir = dos::TempDirFromEnvironment();
  if (dir.empty()) dir = dos::ProgramDirectory();
  const std::string host = dos::HostPathOf(text::JoinPath(dos::PrivateTempDir(dir), "GROESSE.DAT"));
  if (host.empty()) return;
  // O_NOFOLLOW makes the open fail when GROESSE.DAT is a symbolic link, so no link target gets
  // truncated. O_TRUNC matters because the length varies: a 4-byte total over an old 8-byte one
  // would otherwise keep its tail.
  const int fd = open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::string bytes = TotalFileBytes(total);
  [[maybe_unused]] const ssize_t written = write(fd, bytes.data(), bytes.size());
  close(fd);
}

}  // namespace

int ExitCodeForTotal(std::int64_t total) {
  if (total <= 0) return 0;
  const int megabytes = static_cast<int>((total >> 20) % 256);
  // 0 is kept for a total of no bytes: 300 MB gives 44, while 100 bytes or exactly 256 MB would
  // give 0 and become 255.
  return megabytes == 0 ? 255 : megabytes;
}

std::string TotalFileBytes(std::int64_t total) {
  const bool fits = total <= std::numeric_limits<std::int32_t>::max() && total >= std::numeric_limits<std::int32_t>::min();
  const std::size_t length = fits ? 4 : 8;
  std::string bytes;
  // Unsigned, so that the shifts below take the two's complement bytes of a negative total too.
  const auto value = static_cast<std::uint64_t>(total);
  // Lowest byte first: 258 becomes 02 01 00 00, and 2147483648, one above the 32-bit range, takes
  // eight bytes. A reader can tell the two forms by the file length.
  for (std::size_t i = 0; i < length; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return bytes;
}

int RunFinde(const std::vector<std::string>& arguments, std::ostream& out) {
  const Switches switches = SwitchesOf(arguments);
  Output output(out);
  std::string drives = dos::FinderDriveList();
  std::int64_t count = 0;
  std::int64_t total = 0;

  for (const std::string& argument : arguments) {
    const std::string clean = CleanArgument(argument);
    // An argument of switches only, such as "/#", cleans to nothing and must not be searched for
    // as a pattern.
    if (clean.empty()) continue;
    const std::string pattern = dos::TakeArgumentDrive(clean, drives);
    if (pattern.empty()) continue;
    dos::FinderWalk walk(drives);
    for (const char letter : drives) {
      walk.Walk(letter, pattern, [&](const std::string& dosDir, const std::vector<dos::WalkFile>& files) {
        if (!switches.Quiet) {
          output.Line();
          output.Line(dosDir);
        }
        for (const dos::WalkFile& file : files) {
          if (!switches.Quiet) output.Line(FileLine(file));
          total += file.Size;
          // Listing and adding up use the walk's record of the file, so they don't depend on the
          // file still being there.
          if (switches.Delete) dos::DeleteFile(text::JoinPath(dosDir, file.Name));
          ++count;
        }
      });
    }
  }
  // "/#" silences the listing and this summary only; GROESSE.DAT and the exit code still report
  // the total.
  if (!switches.Quiet) {
    output.Line();
    output.Line(TotalsLine(count, total, switches.Delete));
  }
  out.flush();
  if (switches.WriteTotal) WriteTotalFile(total);
  return ExitCodeForTotal(total);
}

}  // namespace finder

// A temporary directory for one test, removed with everything in it afterwards, and helpers
// to fill it with files and real archives.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace viewer_test {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "lupe_test.XXXXXX").string();
    path_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  // A file of `size` bytes of text that compresses well, with the given modification time.
  void WriteFile(const std::string& name, std::size_t size, const std::string& touchDate = "1994-05-06 12:34:56") const {
    std::filesystem::create_directories(std::filesystem::path(*this / name).parent_path());
    std::ofstream out(*this / name, std::ios::binary);
    for (std::size_t i = 0; i < size; ++i) out.put(static_cast<char>('a' + i % 7));
    out.close();
    Shell("touch -d '" + touchDate + "' '" + name + "'");
  }

  // Runs a shell command in this directory; true when it exits with 0.
  bool Shell(const std::string& command) const {
    const std::string line = "cd '" + path_ + "' && ( " + command + " ) >/dev/null 2>&1";
    return std::system(line.c_str()) == 0;
  }

 private:
  std::string path_;
};

}  // namespace viewer_test

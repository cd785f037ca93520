// A private temporary directory for one test, removed with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class MenuTestDir {
 public:
  MenuTestDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trovam_cfg_XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer itself. If it fails, the path stays empty.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~MenuTestDir() {
    // With an error code remove_all doesn't throw, which a destructor must not do.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the directory while the other object still uses it.
  MenuTestDir(const MenuTestDir&) = delete;
  MenuTestDir& operator=(const MenuTestDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Creates missing subdirectories, writes the bytes unchanged and returns the full path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path());
    std::ofstream(File(name), std::ios::binary) << bytes;
    return File(name);
  }

 private:
  std::string path_;
};

/*
 * Builds a private directory tree for each test and points the DOS drive table at it through
 * TROVAM_DRIVES. SetUp saves the working directory and the old table before changing them, and
 * TearDown puts both back. InitDrives runs after each change of the variable, so the mapping
 * follows the environment.
 */
#include "dos_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dos/drives.h"

void DosDrivesTest::SetUp() {
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  oldCwd_ = cwd;
  // An unset variable differs from an empty one, so its presence is remembered separately.
  if (const char* drives = std::getenv("TROVAM_DRIVES")) {
    hadDrives_ = true;
    oldDrives_ = drives;
  }
  char pattern[] = "/tmp/dos_test_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  base_ = pattern;
  MakeDir("c");
  MakeDir("d");
  MakeDir("a");
  { std::ofstream image(Host("a.img"), std::ios::binary); image << std::string(1474560, '\0'); }
  const std::string table = "C=" + Host("c") + ";D=" + Host("d") + ";A=" + Host("a") + "," + Host("a.img");
  setenv("TROVAM_DRIVES", table.c_str(), 1);
  ASSERT_EQ(chdir(Host("c").c_str()), 0);
  dos::InitDrives();
}

void DosDrivesTest::TearDown() {
  // Leaves the tree before deleting it. ADD_FAILURE does not return, so the rest of the cleanup
  // still runs.
  if (chdir(oldCwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << oldCwd_;
  if (hadDrives_)
    setenv("TROVAM_DRIVES", oldDrives_.c_str(), 1);
  else
    unsetenv("TROVAM_DRIVES");
  // With an error code, remove_all reports failures there instead of throwing out of TearDown.
  std::error_code ignored;
  std::filesystem::remove_all(base_, ignored);
  dos::InitDrives();
}

std::string DosDrivesTest::Host(const std::string& relative) const { return base_ + "/" + relative; }

void DosDrivesTest::MakeFile(const std::string& relative, const std::string& content) {
  std::ofstream out(Host(relative), std::ios::binary);
  out << content;
  ASSERT_TRUE(out.good()) << relative;
}

void DosDrivesTest::MakeDir(const std::string& relative) { ASSERT_EQ(mkdir(Host(relative).c_str(), 0755), 0) << relative; }

std::string DosDrivesTest::ReadFile(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// lstat makes a symbolic link count as existing even when its target is missing.
bool DosDrivesTest::Exists(const std::string& hostPath) {
  struct stat st{};
  return lstat(hostPath.c_str(), &st) == 0;
}

// Moving the package: the table's files and the rest, what the target keeps, and that a failure
// halfway never loses a file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "dos/dos_fixture.h"
#include "install/package.h"
#include "install/package_owner.h"

namespace {

// Builds a small package in c/PKG, moves it with install::MovePackage and compares both
// directories and the returned outcome with what should have happened. MoveTo fills in the
// request, and a test adjusts its flags before the call. The outcome names files by their DOS
// names, such as LUPE.EXE, while the directories hold host names such as lupe. Two further tests
// check the space count and the package manager's ownership without moving anything.
class InstallPackage : public DosDrivesTest {
 protected:
  void SetUp() override {
    DosDrivesTest::SetUp();
    MakeDir("c/PKG");
    MakeDir("c/TRV");
    MakeDir("d/TRV");
    for (const auto& [name, content] : package_) MakeFile("c/PKG/" + name, content);
    // The mode is set here so that the test of a moved program can expect 0755 at the target.
    for (const char* program : {"trovam", "lupe", "list", "kledit", "sysblick", "scan", "instro"})
      chmod(Host("c/PKG/" + std::string(program)).c_str(), 0755);
  }
  void TearDown() override {
    // Cleared here so that the write limit cannot reach the next test, even when an assertion ends
    // this one early.
    unsetenv("TROVAM_TEST_FAULTS");
    DosDrivesTest::TearDown();
  }

  install::PackageMove MoveTo(const std::string& target) {
    install::PackageMove move;
    move.PackageDir = Host("c/PKG");
    move.TargetDir = Host(target);
    // The package lies on c, so the first letter decides: "c/TRV" is the same drive, "d/TRV"
    // another.
    move.SameDrive = target.front() == 'c';
    move.InstallerFile = Host("c/PKG/instro");
    return move;
  }

  std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Host(dir))) names.push_back(e.path().filename());
    // Directory iteration has no fixed order.
    std::sort(names.begin(), names.end());
    return names;
  }

  // The host files of a small package (the installer, instro, among them).
  const std::map<std::string, std::string> package_ = {
      {"trovam", std::string(5000, 't')}, {"lupe", std::string(4000, 'l')}, {"list", "#!/bin/sh\n"},
      {"kledit", "k"}, {"sysblick", "s"}, {"scan", "virus scan adapter"}, {"TROVAM.GEN", "pages"},
      {"TROVAM.DOC", "manual"}, {"TROVAM.DEF", "menu"}, {"TOOLMEN.TOO", "tools"}, {"TROVAM.COL", "colours"},
      {"TROVAM1.COL", "mono"}, {"instro", "installer"}};
};

TEST_F(InstallPackage, DirectorySpaceCountsEveryEntryInWholeKilobytes) {
  MakeDir("c/SPACE");
  MakeFile("c/SPACE/A", std::string(100, 'a'));
  // An exact multiple still gains a kilobyte: 1024 bytes count as 2048.
  MakeFile("c/SPACE/B", std::string(1024, 'b'));
  MakeFile("c/SPACE/C", std::string(1500, 'c'));
  // 1024 + 2048 + 2048 for the files, 1024 each for "." and "..".
  EXPECT_EQ(install::DirectorySpace("C:\\SPACE"), 7168u);
}

// Renamed on one drive, copied to another.
class InstallPackageTargets : public InstallPackage, public ::testing::WithParamInterface<const char*> {};

TEST_P(InstallPackageTargets, EveryFileMovesUnderItsHostNameAndThePackageEndsEmpty) {
  const std::string target = GetParam();
  const install::MoveOutcome outcome = install::MovePackage(MoveTo(target));
  // The package made in SetUp lacks these four, and their absence must not stop the move. The
  // comparison also fixes their order.
  EXPECT_EQ(outcome.Missing, (std::vector<std::string>{"FINDE.EXE", "FINDARC.EXE", "SPB.EXE", "DISKDUO.EXE"}));
  EXPECT_TRUE(outcome.NotMoved.empty());
  EXPECT_TRUE(Entries("c/PKG").empty()) << "the installer deletes itself last";
  for (const auto& [name, content] : package_) {
    // The installer is deleted from the package, not moved, so there is no copy to compare.
    if (name == "instro") continue;
    EXPECT_EQ(ReadFile(Host(target + "/" + name)), content) << name;
  }
  struct stat st{};
  ASSERT_EQ(stat(Host(target + "/trovam").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u) << "programs stay executable";
}

INSTANTIATE_TEST_SUITE_P(SameAndOtherDrive, InstallPackageTargets, ::testing::Values("c/TRV", "d/TRV"));

TEST_F(InstallPackage, TargetKeepsItsConfigurationUnlessToldToReplaceIt) {
  MakeFile("c/PKG/TROVAM.CNF", "package cnf");
  MakeFile("c/PKG/TROVAM.ROU", "package routines");
  for (const char* name : {"TROVAM.CNF", "TOOLMEN.TOO", "TROVAM.ROU", "TROVAM.COL"}) MakeFile("c/TRV/" + std::string(name), "mine");
  install::PackageMove move = MoveTo("c/TRV");
  // The request has to say which files the target already holds; MoveTo does not set these flags.
  // Only the routines are also marked for replacement.
  move.CnfInTarget = move.TooInTarget = move.RouInTarget = move.ColInTarget = true;
  move.ReplaceRou = true;
  install::MovePackage(move);
  EXPECT_EQ(ReadFile(Host("c/TRV/TROVAM.ROU")), "package routines");
  for (const char* name : {"TROVAM.CNF", "TOOLMEN.TOO", "TROVAM.COL"}) EXPECT_EQ(ReadFile(Host("c/TRV/" + std::string(name))), "mine") << name;
  EXPECT_TRUE(Entries("c/PKG").empty()) << "the copies the target did not need are deleted";
}

TEST_F(InstallPackage, FileMissingFromThePackageLeavesTheTargetsCopy) {
  std::filesystem::remove(Host("c/PKG/lupe"));
  MakeFile("c/TRV/lupe", "installed before");
  const install::MoveOutcome outcome = install::MovePackage(MoveTo("c/TRV"));
  // The outcome also lists the four programs the package never had, and lupe comes before them.
  EXPECT_EQ(outcome.Missing.front(), "LUPE.EXE");
  EXPECT_EQ(ReadFile(Host("c/TRV/lupe")), "installed before");
}

TEST_F(InstallPackage, DiskFullHalfwayLosesNoFile) {
  // An older copy at the target shows whether a failed write damages what was there.
  MakeFile("d/TRV/lupe", "installed before");
  // trovam (5000 bytes) and the small files fit; lupe (4000) no longer does.
  setenv("TROVAM_TEST_FAULTS", "writelimit=5300", 1);
  const install::MoveOutcome outcome = install::MovePackage(MoveTo("d/TRV"));
  EXPECT_FALSE(outcome.NotMoved.empty());
  // After the 5000 bytes of trovam at most 300 of the 5300 are left, too few for the 4000 of lupe.
  EXPECT_EQ(outcome.NotMoved.front(), "LUPE.EXE");
  EXPECT_EQ(outcome.FirstError, 29);
  EXPECT_EQ(ReadFile(Host("d/TRV/lupe")), "installed before");
  for (const auto& [name, content] : package_) {
    const bool inPackage = Exists(Host("c/PKG/" + name));
    // The content must match too, so the older lupe at the target does not count as moved.
    const bool moved = Exists(Host("d/TRV/" + name)) && ReadFile(Host("d/TRV/" + name)) == content;
    // Two equal values fail: both false means the file is lost, both true that it was left behind
    // as a duplicate.
    EXPECT_NE(inPackage, moved) << name << " must be whole in exactly one place";
    if (inPackage) {
      EXPECT_EQ(ReadFile(Host("c/PKG/" + name)), content) << name;
    }
  }
  EXPECT_TRUE(Exists(Host("c/PKG/instro"))) << "kept to try again";
  // No partly written copy may stay behind under a temporary name.
  for (const std::string& name : Entries("d/TRV")) EXPECT_EQ(name.find(".part"), std::string::npos) << name;
}

TEST_F(InstallPackage, PackageManagerOwnsSystemDirectoriesAndWhatDpkgListed) {
  MakeDir("info");
  MakeFile("info/trovamat.list", "/.\n/usr\n" + Host("c/PKG") + "\n");
  // This file names c/TRV but does not end in .list, so it must not count as ownership.
  MakeFile("info/other.md5sums", Host("c/TRV") + "\n");
  EXPECT_TRUE(install::PackageManagerOwns("/usr/lib/trovamat", Host("info")));
  // The list above contains /usr, yet a listed parent does not make everything below it owned.
  EXPECT_FALSE(install::PackageManagerOwns("/usr/local/lib/trovamat", Host("info")));
  EXPECT_TRUE(install::PackageManagerOwns(Host("c/PKG"), Host("info")));
  EXPECT_FALSE(install::PackageManagerOwns(Host("c/TRV"), Host("info")));
}

}  // namespace

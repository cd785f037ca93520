// Where the programs write their own files when their directory is not writable (an
// installation in /usr): the per-user directory, which the lookups then try first.
#include <gtest/gtest.h>

#include <cstdlib>

#include "dos/dos_fixture.h"
#include "dos/paths.h"
#include "dos/program.h"

namespace {

// Each test starts with an existing C:\PROG and with the per-user directory redirected into the
// temporary tree, which the base class removes afterwards.
class ProgramDataDir : public DosDrivesTest {
 protected:
  void SetUp() override {
    DosDrivesTest::SetUp();
    MakeDir("c/PROG");
    // HOME becomes the host directory behind C:, so the default c/.local/share/trovamat lies on a
    // mapped drive and has a DOS name.
    setenv("HOME", Host("c").c_str(), 1);
    // A value inherited from the caller's environment would win over HOME, and the paths expected
    // below would not match.
    unsetenv("XDG_DATA_HOME");
  }
  void TearDown() override {
    // The environment outlives a test in the same process, so a fault left set would reach the
    // next one.
    unsetenv("TROVAM_TEST_FAULTS");
    DosDrivesTest::TearDown();
  }
};

TEST_F(ProgramDataDir, WritableProgramDirectoryKeepsEverything) {
  EXPECT_TRUE(dos::ProgramDirectoryWritable("C:\\PROG"));
  EXPECT_EQ(dos::WritableFilePath("C:\\PROG\\TROVAM.CNF", "C:\\PROG"), "C:\\PROG\\TROVAM.CNF");
  EXPECT_EQ(dos::ProgramDataDirectory("C:\\PROG"), "C:\\PROG");
  EXPECT_EQ(dos::ProgramFileDirectories("C:\\PROG"), std::vector<std::string>{"C:\\PROG"});
  EXPECT_FALSE(Exists(Host("c/.local/share/trovamat")));
}

TEST_F(ProgramDataDir, ReadOnlyProgramDirectorySendsWritesToTheUsersDirectory) {
  // The real permissions of c/PROG stay as they are. A chmod would not hold back a test run as
  // root.
  setenv("TROVAM_TEST_FAULTS", ("readonly=" + Host("c/PROG")).c_str(), 1);
  EXPECT_FALSE(dos::ProgramDirectoryWritable("C:\\PROG"));
  EXPECT_EQ(dos::UserDataDirectory(false), "") << "not there yet";
  EXPECT_EQ(dos::ProgramFileDirectories("C:\\PROG"), (std::vector<std::string>{"C:\\PROG"}));

  const std::string path = dos::WritableFilePath("C:\\PROG\\TROVAM.COL", "C:\\PROG");
  EXPECT_EQ(dos::HostPathOf(path), Host("c/.local/share/trovamat/TROVAM.COL"));
  const std::string own = dos::UserDataDirectory(false);
  EXPECT_EQ(dos::HostPathOf(own), Host("c/.local/share/trovamat")) << "made for the write";
  EXPECT_EQ(dos::ProgramFileDirectories("C:\\PROG"), (std::vector<std::string>{own, "C:\\PROG"}));
  // A path outside the program directory comes back unchanged, although the fault is still set.
  EXPECT_EQ(dos::WritableFilePath("C:\\ELSE\\TROVAM.COL", "C:\\PROG"), "C:\\ELSE\\TROVAM.COL");

  setenv("XDG_DATA_HOME", Host("d").c_str(), 1);
  EXPECT_EQ(dos::HostPathOf(dos::ProgramDataDirectory("C:\\PROG")), Host("d/trovamat"));
}

// The choice of a settings file to load opens where the user's saved files are.
TEST_F(ProgramDataDir, ChoiceOfASettingsFileOpensWhereTheSavedFilesAre) {
  MakeFile("c/PROG/TROVAM1.COL");
  EXPECT_EQ(dos::ProgramFileChoiceMask("C:\\PROG", "*.CNF"), "C:\\PROG\\*.CNF") << "nothing saved anywhere";

  setenv("TROVAM_TEST_FAULTS", ("readonly=" + Host("c/PROG")).c_str(), 1);
  // MakeFile creates no directories, so this call with true has to make the directory before files
  // can go there.
  const std::string own = dos::UserDataDirectory(true);
  MakeFile("c/.local/share/trovamat/TROVAM.CNF");
  MakeFile("c/.local/share/trovamat/ZWEIT.CNF");
  EXPECT_EQ(dos::ProgramFileChoiceMask("C:\\PROG", "*.CNF"), own + "\\*.CNF");
  // The user's directory holds two .CNF files but no .COL file, so the choice falls back to
  // C:\PROG.
  EXPECT_EQ(dos::ProgramFileChoiceMask("C:\\PROG", "*.COL"), "C:\\PROG\\*.COL") << "none of that kind saved";

  unsetenv("TROVAM_TEST_FAULTS");
  EXPECT_EQ(dos::ProgramFileChoiceMask("C:\\PROG", "*.CNF"), "C:\\PROG\\*.CNF") << "a writable directory holds them";
}

}  // namespace

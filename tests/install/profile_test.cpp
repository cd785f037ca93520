// The login profile: which file a login shell reads, the block of variables, and that a second
// installation replaces its own block.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "install/profile.h"

namespace {

// Gives each test a fresh home directory. Profiles are written there, changed through
// install::WriteProfileBlock, and then checked both as text with Read and as the values a real sh
// ends up with through Sourced. SetUp must have set home_ before a helper builds a path from it.
class InstallProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/profile_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(home_); }

  std::string Path(const std::string& name) const { return home_ + "/" + name; }
  void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // What a POSIX shell sees after reading the profile.
  std::string Sourced(const std::string& name, const std::string& expression) const {
    // env -i leaves only PATH set, so other values can only come from the profile. The file
    // arrives as $0 and is read twice, which shows whether a block adds to PATH again. The
    // expression sits inside a single-quoted script and must not hold a single quote itself.
    const std::string command = "env -i PATH=/usr/bin:/bin sh -c '. \"$0\"; . \"$0\"; printf %s \"" + expression + "\"' " + Path(name);
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      std::array<char, 512> buffer{};
      while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
      pclose(pipe);
    }
    return out;
  }

  install::ProfileBlock Block(const std::string& dir) const {
    install::ProfileBlock block;
    block.Variables = {{"ACNF", dir + "/TROVAM.CNF"}, {"FF", "CDZ"}};
    block.PathDir = dir;
    return block;
  }

  std::string home_;
};

TEST_F(InstallProfile, LoginShellsReadTheFirstBashProfileElseProfile) {
  EXPECT_EQ(install::LoginProfilePath(home_), Path(".profile"));
  // The files appear from the least to the most preferred, so each step shows the new one winning
  // over those already there.
  Write(".bash_login", "");
  EXPECT_EQ(install::LoginProfilePath(home_), Path(".bash_login"));
  Write(".bash_profile", "");
  EXPECT_EQ(install::LoginProfilePath(home_), Path(".bash_profile"));
}

TEST_F(InstallProfile, VariablesAndPathReachTheShellOnceWhateverThePathHolds) {
  const std::string dir = home_ + "/it's $(touch PWNED) dir";
  ASSERT_EQ(install::WriteProfileBlock(Path(".profile"), Block(dir)), 0);
  EXPECT_EQ(Sourced(".profile", "$ACNF|$FF"), dir + "/TROVAM.CNF|CDZ");
  EXPECT_EQ(Sourced(".profile", "$PATH"), dir + ":/usr/bin:/bin") << "read twice, added once";
  EXPECT_FALSE(std::filesystem::exists(Path("PWNED")));
  EXPECT_FALSE(std::filesystem::exists(Path(".profile.old"))) << "there was no profile to keep";
}

TEST_F(InstallProfile, SecondInstallationReplacesItsBlockAndKeepsTheUsersLines) {
  Write(".profile", "umask 022\nexport EDITOR=vi");  // no line end at the end
  ASSERT_EQ(install::WriteProfileBlock(Path(".profile"), Block("/opt/first")), 0);
  const std::string first = Read(".profile");
  // A user line behind the block shows that replacing the block does not cut off what follows it.
  Write(".profile", first + "alias ll='ls -l'\n");
  ASSERT_EQ(install::WriteProfileBlock(Path(".profile"), Block("/opt/second")), 0);
  const std::string profile = Read(".profile");
  EXPECT_EQ(profile.find("/opt/first"), std::string::npos);
  // Both searches would also agree on npos if there were no block; the next check rules that out.
  EXPECT_EQ(profile.find("# >>> Trovamat"), profile.rfind("# >>> Trovamat")) << "one block";
  // rfind from position 0 is a prefix test. The line end after "vi" was missing in the user's
  // file, so the writer has to add it before its block.
  EXPECT_EQ(profile.rfind("umask 022\nexport EDITOR=vi\n# >>>", 0), 0u);
  EXPECT_NE(profile.find("alias ll='ls -l'\n"), std::string::npos);
  EXPECT_EQ(Read(".profile.old"), first + "alias ll='ls -l'\n");
  EXPECT_EQ(Sourced(".profile", "$ACNF"), "/opt/second/TROVAM.CNF");
}

TEST_F(InstallProfile, CommentsOnlyAndABrokenBlockStaysTheUsers) {
  // A begin line without its end is the user's text: nothing after it is taken away.
  Write(".profile", "# >>> Trovamat: von INSTRO eingetragen >>>\nexport KEEP=1\n");
  install::ProfileBlock block = Block("/opt/t");
  block.AsComments = true;
  ASSERT_EQ(install::WriteProfileBlock(Path(".profile"), block), 0);
  EXPECT_NE(Read(".profile").find("export KEEP=1\n"), std::string::npos);
  EXPECT_NE(Read(".profile").find("# export ACNF='/opt/t/TROVAM.CNF'\n"), std::string::npos);
  // ACNF is empty because its line is only a comment, so "$ACNF$KEEP" gives just "1".
  EXPECT_EQ(Sourced(".profile", "$ACNF$KEEP"), "1");
}

TEST_F(InstallProfile, LinkedProfileIsChangedWhereItPoints) {
  std::filesystem::create_directory(Path("dotfiles"));
  Write("dotfiles/profile", "export MINE=1\n");
  std::filesystem::create_symlink(Path("dotfiles/profile"), Path(".profile"));
  ASSERT_EQ(install::WriteProfileBlock(Path(".profile"), Block("/opt/t")), 0);
  // Replacing the path itself by a new file would turn the link into a regular file.
  EXPECT_TRUE(std::filesystem::is_symlink(Path(".profile")));
  EXPECT_EQ(Sourced(".profile", "$MINE$ACNF"), "1/opt/t/TROVAM.CNF");
}

}  // namespace

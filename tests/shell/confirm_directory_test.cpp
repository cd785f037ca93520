#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "dos/drives.h"
#include "dos/paths.h"
#include "shell/prompts.h"
#include "config/session.h"
#include "ui/backend.h"
#include "ui/keys.h"

namespace fs = std::filesystem;

namespace {

class ConfirmDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/trovam-confirm-XXXXXX";
    root = mkdtemp(pattern);
    setenv("TROVAM_DRIVES", ("C=" + root + ";Z=/").c_str(), 1);
    dos::InitDrives();
    ui::InitScreen(ui::BackendKind::Headless);
    config::Session = config::SessionSettings{};
  }
  void TearDown() override {
    ui::DoneScreen();
    fs::remove_all(root);
  }
  std::string root;
};

// A path longer than the box can show is made whole, never cut and then used.
TEST_F(ConfirmDirectoryTest, MakesTheWholeLongPathOnYes) {
  std::string path = "C:\\" + std::string(40, 'A') + "\\" + std::string(40, 'B');
  ui::HeadlessPushKey('j');
  EXPECT_TRUE(shell::ConfirmDirectory(path, shell::DirField::ArchiveDir));
  EXPECT_EQ(path.size(), 84u);
  EXPECT_TRUE(fs::is_directory(root + "/" + std::string(40, 'A') + "/" + std::string(40, 'B')));
  EXPECT_EQ(config::Session.ArchiveDir, path);
}

TEST_F(ConfirmDirectoryTest, AnyOtherKeyMakesNothing) {
  std::string path = "C:\\NEU";
  ui::HeadlessPushKey('n');
  EXPECT_FALSE(shell::ConfirmDirectory(path));
  EXPECT_FALSE(fs::exists(root + "/NEU"));
  std::string empty;
  EXPECT_TRUE(shell::ConfirmDirectory(empty));
}

// A directory typed relative to the current one is kept as the full path: ARJ and the functions
// later use it from other directories.
TEST_F(ConfirmDirectoryTest, ARelativeDirectoryBecomesFull) {
  fs::create_directories(root + "/WORK/DA");
  ASSERT_EQ(dos::EnterDir("C:\\WORK"), 0);
  struct Case {
    const char* typed;
    const char* full;
  };
  const Case cases[] = {{"DA", "C:\\WORK\\DA"}, {"NEU", "C:\\WORK\\NEU"}, {"C:NEU2", "C:\\WORK\\NEU2"},
                        {"\\OBEN", "C:\\OBEN"}, {"C:\\WORK", "C:\\WORK"}};
  for (const Case& c : cases) {
    std::string path = c.typed;
    ui::HeadlessPushKey('j');  // asked only for a new one
    EXPECT_TRUE(shell::ConfirmDirectory(path)) << c.typed;
    EXPECT_EQ(path, c.full);
    ui::HeadlessClearInput();
  }
  EXPECT_TRUE(fs::is_directory(root + "/WORK/NEU"));
  EXPECT_TRUE(fs::is_directory(root + "/OBEN"));
}

// A directory the user refused to create does not stay behind when the prompt is then cancelled:
// Esc, F10 and the right button give back the directory the prompt started with.
TEST_F(ConfirmDirectoryTest, CancelAfterARefusedDirectoryKeepsTheOldOne) {
  fs::create_directory(root + "/ARC");
  fs::create_directory(root + "/SRC");
  for (const ui::Key cancel : {ui::KeyEsc, ui::KeyF10}) {
    config::Session.ArchiveDir = "C:\\ARC";
    config::Session.ArchiveName = "C:\\ARC\\TEXTE";
    config::Session.SourcePath = "C:\\SRC";
    // The directory field: a new name, Enter, "N" to the creation question, then the cancel key.
    ui::HeadlessPushKeys("C:\\GIBTS\r");
    ui::HeadlessPushKey('n');
    ui::HeadlessPushKey(cancel);
    ui::HeadlessPushKey(ui::KeyEsc);  // the name field
    shell::PromptArchive(shell::PromptPart::Both);
    EXPECT_EQ(config::Session.ArchiveDir, "C:\\ARC");
    EXPECT_EQ(config::Session.ArchiveName, "C:\\ARC\\TEXTE");
    ui::HeadlessPushKeys("C:\\GIBTS\r");
    ui::HeadlessPushKey('n');
    ui::HeadlessPushKey(cancel);
    shell::PromptSource(shell::PromptPart::DirectoryOnly);
    EXPECT_EQ(config::Session.SourcePath, "C:\\SRC");
    EXPECT_FALSE(fs::exists(root + "/GIBTS"));
  }
}

}  // namespace

// A name typed with its extension names that archive, not NAME.EXT + "." + the extension.
TEST_F(ConfirmDirectoryTest, ArchiveNameTypedWithItsExtension) {
  struct Case {
    const char* typed;
    const char* name;
    const char* ext;
  };
  const Case cases[] = {
      {"NEU.ARJ", "C:\\ARC\\NEU", "ARJ"},
      {"alt.a01", "C:\\ARC\\ALT", "A01"},
      {"NEU.", "C:\\ARC\\NEU", "ARJ"},
      {"D:X.ARJ", "D:X", "ARJ"},
      {"OHNE", "C:\\ARC\\OHNE", "ARJ"},
  };
  for (const Case& c : cases) {
    config::Session.ArchiveDir = "C:\\ARC";
    config::Session.ArchiveName = "C:\\ARC\\TEXTE";
    config::Session.ArchiveExt = "ARJ";
    config::Session.PlainExt = "ARJ";
    ui::HeadlessPushKeys(std::string(c.typed) + "\r");
    shell::PromptArchive(shell::PromptPart::NameOnly);
    EXPECT_EQ(config::Session.ArchiveName, c.name) << c.typed;
    EXPECT_EQ(config::Session.ArchiveExt, c.ext) << c.typed;
    EXPECT_EQ(config::Session.PlainExt, c.ext) << c.typed;
  }
}

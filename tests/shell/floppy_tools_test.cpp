// Menu entry 7/1: the questions asked for the floppy drives there are and the SPB.EXE command
// lines that follow, run against a stand-in spb that logs its arguments.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "config/session.h"
#include "dos/drives.h"
#include "read_file.h"
#include "shell/floppy_tools.h"
#include "text/cp437.h"
#include "ui/backend.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "viewer/temp_dir.h"

using namespace text::literals;

namespace {

class FormatterMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldCwd_ = cwd;
    for (const char* d : {"PKG", "a", "b"}) std::filesystem::create_directories(dir_ / d);
    std::ofstream(dir_ / "PKG/spb") << "#!/bin/sh\necho \"$@\" >>'" << (dir_ / "log") << "'\n";
    chmod((dir_ / "PKG/spb").c_str(), 0755);
    ASSERT_EQ(chdir(dir_.Path().c_str()), 0);
    ui::InitScreen(ui::BackendKind::Headless);
    ui::SetIdleHook([this] {
      for (int row = 1; row <= 25; ++row) shown_ += ui::ScreenText(row) + "\n";
    });
  }
  void TearDown() override {
    ui::DoneScreen();
    unsetenv("TROVAM_DRIVES");
    if (chdir(oldCwd_.c_str()) != 0) ADD_FAILURE() << "cannot go back";
    dos::InitDrives();
  }
  // Drive A with an image of `sizeA` bytes, drive B too when `sizeB` is not 0.
  void MapFloppies(std::size_t sizeA, std::size_t sizeB) {
    std::ofstream(dir_ / "a.img", std::ios::binary) << std::string(sizeA, '\0');
    std::string table = "C=" + dir_.Path() + ";A=" + (dir_ / "a") + "," + (dir_ / "a.img");
    if (sizeB != 0) {
      std::ofstream(dir_ / "b.img", std::ios::binary) << std::string(sizeB, '\0');
      table += ";B=" + (dir_ / "b") + "," + (dir_ / "b.img");
    }
    setenv("TROVAM_DRIVES", table.c_str(), 1);
    dos::InitDrives();
    config::Session.ProgramDir = "C:\\PKG";
  }
  std::string Run(const std::string& keys) {
    ui::HeadlessPushKeys(keys);
    shell::RunFormatter();
    return ReadFile(dir_ / "log");
  }
  bool Asked(const std::string& question) const { return shown_.find(question) != std::string::npos; }

  viewer_test::TempDir dir_;
  std::string shown_;

 private:
  std::string oldCwd_;
};

TEST_F(FormatterMenuTest, TwoDrivesAskWhichOne) {
  MapFloppies(1474560, 1474560);
  EXPECT_EQ(Run("BDKJ"), "B 7 P K\n");
  EXPECT_TRUE(Asked("  Laufwerk A: oder B: ? [A/B]  "));
  EXPECT_TRUE(Asked("  Double (720K) oder oder High (1,44M) Density Disks?  [D/H]  "));
  EXPECT_TRUE(Asked("  Quick, komplett formatieren oder nur Dateien löschen? [Q/K/D]  "_dos));
  EXPECT_TRUE(Asked(" Schlechte Sektoren markieren? [J/N] (nur aktiv beim Komplettformat.) "));
}

TEST_F(FormatterMenuTest, OneDriveOf720KAndQuickEraseRunsTwice) {
  MapFloppies(737280, 0);
  EXPECT_EQ(Run("QN"), "A 7 Q\nA 7\n");
  EXPECT_FALSE(Asked("Laufwerk A: oder B:"));
  EXPECT_FALSE(Asked("Density Disks?"));
}

TEST_F(FormatterMenuTest, AnswersAndDrives) {
  const struct {
    std::size_t sizeA;
    std::string keys, log;
  } cases[] = {
      {737280, "KN", "A 7 K\n"},              // a full format runs once
      {1474560, "HDJ", "A P D\n"},             // the drive's own capacity
      {1228800, "DKN", "A 4 K\n"},             // 360K disks in a 1.2M drive
      {368640, "kJ", "A P K\n"},               // a 360K drive asks nothing
      {1474560, "\x1b", ""},                   // Esc at the density question
      {737280, "K\x1b", ""},                   // Esc at the marking question
      {2949120, "", ""},                       // 2.88M drives are not supported
  };
  for (const auto& c : cases) {
    std::filesystem::remove(dir_ / "log");
    MapFloppies(c.sizeA, 0);
    EXPECT_EQ(Run(c.keys), c.log) << c.sizeA << " " << c.keys;
  }
  EXPECT_TRUE(Asked("  2,88M-Laufwerke werden leider noch nicht unterstützt.  "_dos));
}

}  // namespace

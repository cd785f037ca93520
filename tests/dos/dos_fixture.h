// A temporary directory tree mapped as drives C:, D: and A: (with a floppy image), the host
// working directory in C:\. Everything is removed again afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

class DosDrivesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Host path below the temporary directory ("c/WORK/x.txt").
  std::string Host(const std::string& relative) const;
  void MakeFile(const std::string& relative, const std::string& content = "data");
  void MakeDir(const std::string& relative);
  static std::string ReadFile(const std::string& hostPath);
  static bool Exists(const std::string& hostPath);

  std::string base_;

 private:
  std::string oldCwd_;
  std::string oldDrives_;
  bool hadDrives_ = false;
};

#include "shell/tools_file.h"

#include <gtest/gtest.h>

using namespace shell;

TEST(ToolFile, ReadsEntriesAndSkipsComments) {
  std::array<ToolEntry, 10> tools;
  ParseToolFile(
      "; comment\r\n;  Aufbau\r\n  Editor  ,KLEDIT.COM,?,1,0\r\n\r\nListe,LIST.COM,%A,0,1\r\nLeer,,,0,0\r\n", tools);
  EXPECT_EQ(tools[0].ToolTitle, "Editor");
  EXPECT_EQ(tools[0].ToolCommand, "KLEDIT.COM");
  EXPECT_EQ(tools[0].ToolParams, "?");
  EXPECT_TRUE(tools[0].ToolWait);
  EXPECT_FALSE(tools[0].ToolSwap);
  EXPECT_EQ(tools[1].ToolParams, "%A");
  EXPECT_FALSE(tools[1].ToolWait);
  EXPECT_TRUE(tools[1].ToolSwap);
  EXPECT_EQ(tools[2].ToolTitle, "Leer");
  EXPECT_EQ(tools[2].ToolCommand, "");
  EXPECT_EQ(tools[3].ToolTitle, "");
}

TEST(ToolFile, OnlyTheFirstTenEntriesCount) {
  std::string text;
  for (int i = 1; i <= 12; ++i) text += "T" + std::to_string(i) + ",C,P,0,0\r\n";
  std::array<ToolEntry, 10> tools;
  ParseToolFile(text, tools);
  EXPECT_EQ(tools[9].ToolTitle, "T10");
}

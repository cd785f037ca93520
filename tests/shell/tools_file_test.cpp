/*
 * Feeds tool definition texts to ParseToolFile, checks the ten-entry array it fills, then checks
 * the text FormatToolFile makes from such an array. Both work on strings in memory, so no disk
 * file or screen takes part. A round trip ties them together: text that was written, parsed and
 * written again must come out byte for byte the same.
 */
#include "shell/tools_file.h"

#include <gtest/gtest.h>

using namespace shell;

TEST(ToolFile, ReadsEntriesAndSkipsComments) {
  std::array<ToolEntry, 10> tools;
  // Comment lines and the blank line take no slot, so "Liste" lands in index 1. The blanks around
  // "Editor" are trimmed.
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
  // A title alone is enough to fill a slot; index 3 has no line and keeps its empty title.
  EXPECT_EQ(tools[2].ToolTitle, "Leer");
  EXPECT_EQ(tools[2].ToolCommand, "");
  EXPECT_EQ(tools[3].ToolTitle, "");
}

TEST(ToolFile, OnlyTheFirstTenEntriesCount) {
  std::string text;
  // T11 and T12 must neither replace T10 nor be stored past the end of the array.
  for (int i = 1; i <= 12; ++i) text += "T" + std::to_string(i) + ",C,P,0,0\r\n";
  std::array<ToolEntry, 10> tools;
  ParseToolFile(text, tools);
  EXPECT_EQ(tools[9].ToolTitle, "T10");
}

TEST(ToolFile, EdgeCasesOfTheFileAndTheWritersOutput) {
  std::string text = "; Kopf\r\nEditor,KLEDIT.COM,?,1,0\r\n   ; mitten drin\r\n";
  text += "Ein Titel mit 25 Zeichen!,ls,-l %d,1,1\r\n";
  for (int i = 3; i <= 10; ++i) text += "T" + std::to_string(i) + ",cal,,0,0\r\n";
  text += "Elf,ELF.EXE,,1,1\r\n";
  std::array<ToolEntry, 10> tools;
  ParseToolFile(text, tools);
  EXPECT_EQ(tools[0].ToolTitle, "Editor");
  EXPECT_EQ(tools[0].ToolCommand, "KLEDIT.COM");
  EXPECT_EQ(tools[0].ToolParams, "?");
  EXPECT_TRUE(tools[0].ToolWait);
  EXPECT_FALSE(tools[0].ToolSwap);
  EXPECT_EQ(tools[1].ToolTitle, "Ein Titel mit 25 Zei");  // cut to 20
  EXPECT_EQ(tools[9].ToolTitle, "T10");                   // the eleventh entry is not read

  const std::string written = FormatToolFile(tools);
  // The header is fixed text in CP437 bytes (\x81 is "ü"). The input's own comments, "; Kopf" and
  // "; mitten drin", are not carried over.
  std::string expected =
      "; Benutzerdefinierte Werkzeuge f\x81r das Men\x81 TOOLS von TROVAM.EXE\r\n"
      ";  \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF\r\n"
      ";  \xB3 Toolmen\x81-Definitionsdatei \xB3\r\n"
      ";  \xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9\r\n"
      ";  Aufbau: Titel,Befehl,Parameter,nach Beendigung warten,Speicher auslagern\r\n"
      ";\r\n"
      "Editor,KLEDIT.COM,?,1,0\r\n"
      "Ein Titel mit 25 Zei,ls,-l %d,1,1\r\n";
  for (int i = 3; i <= 10; ++i) expected += "T" + std::to_string(i) + ",cal,,0,0\r\n";
  EXPECT_EQ(written, expected);

  std::array<ToolEntry, 10> again;
  ParseToolFile(written, again);
  // What gets lost (own comments, the long title's tail, the eleventh entry) is lost in the first
  // parse; from then on the text is stable.
  EXPECT_EQ(FormatToolFile(again), written);
}

TEST(ToolFile, EntriesWithoutContentAreWrittenToo) {
  std::array<ToolEntry, 10> tools;
  tools[4].ToolTitle = "Nur einer";
  const std::string written = FormatToolFile(tools);
  EXPECT_NE(written.find("\r\n,,,0,0\r\nNur einer,,,0,0\r\n,,,0,0\r\n"), std::string::npos);
  std::size_t lines = 0;
  for (char c : written) lines += c == '\n';
  // Six header lines plus ten entries, whether filled or not.
  EXPECT_EQ(lines, 16u);
}

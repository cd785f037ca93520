/*
 * Compares labels, switch lines, file lines and percentages with literal results, mostly right at
 * the length where a value starts to be cut. The cases share no state, so their order does not
 * matter.
 */
#include "shell/labels.h"

#include <gtest/gtest.h>

using namespace shell;

TEST(StatusLabels, CutLongValuesAtTheirLimits) {
  EXPECT_EQ(SourcePathValue(""), " keiner ");
  EXPECT_EQ(SourcePathValue(std::string(22, 'A')), " " + std::string(22, 'A') + " ");
  EXPECT_EQ(SourcePathValue(std::string(23, 'A')), " " + std::string(22, 'A') + ".. ");
  EXPECT_EQ(FileSpecValue(std::string(45, 'B')), " " + std::string(45, 'B') + " ");
  EXPECT_EQ(FileSpecValue(std::string(46, 'B')), " " + std::string(45, 'B') + ".. ");
  EXPECT_EQ(FileSpecValue("!C:\\TMP\\TROVAM.SEL"), " Selektionsdatei (Einsehen mit [F6]) ");
  EXPECT_EQ(LeftPathValue(std::string(45, 'C')), " " + std::string(45, 'C') + " ");
  // The input has 3 + 43 + 5 = 51 characters. The cut drops the front and keeps the last 45, 40
  // D's and "\NAME", behind "..".
  EXPECT_EQ(LeftPathValue("C:\\" + std::string(43, 'D') + "\\NAME"), " .." + std::string(40, 'D') + "\\NAME ");
}

TEST(StatusLabels, SwitchValues) {
  EXPECT_EQ(MethodLabel("-jm1"), " stark   ");
  EXPECT_EQ(MethodLabel("-x"), "");
  EXPECT_EQ(SfxLabel("-je1"), " kurz ");
  EXPECT_EQ(SfxLabel("-je"), " lang ");
  EXPECT_EQ(UpdateModeLabel("f"), " Frsh ");
  EXPECT_EQ(SwitchLineText("C:\\TMP", "", "", "", "", false), "-wC:\\TMP");
  // Some switches bring their own leading blank and some do not, yet exactly one blank must
  // separate them.
  EXPECT_EQ(SwitchLineText("C:\\TMP", "-jm", " -r", "-je", " -jt", true), "-wC:\\TMP -jm -r -je -jt -g");
}

TEST(FileLine, FormatsNameSizeDateTime) {
  // 2026-12-22 09:05 in DOS form
  std::uint32_t date = ((2026 - 1980) << 9) | (12 << 5) | 22, time = (9 << 11) | (5 << 5);
  EXPECT_EQ(FormatFileLine("A.TXT", 1234, (date << 16) | time), "A.TXT              1234 Bytes  22.12.26 09:05");
  EXPECT_EQ(FormatFileLine("", 1, 0), "");
}

TEST(CompressionRate, NoOverflowWithBigTotals) {
  EXPECT_EQ(CompressionRate(0, 0), 0);
  EXPECT_EQ(CompressionRate(1000, 250), 75);
  // Multiplying either total by 100 leaves the 32-bit range, so the arithmetic has to be wider.
  EXPECT_EQ(CompressionRate(50'000'000'000ull, 25'000'000'000ull), 50);
}

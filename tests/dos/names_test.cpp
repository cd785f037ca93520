// The pure rules of the DOS view: 8.3 names and aliases, wildcards, the drive table text,
// the DOSATTRIB value, the error table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <set>

#include "dos/attributes.h"
#include "dos/drives.h"
#include "dos/errors.h"
#include "dos/find.h"
#include "dos/hostpath.h"
#include "dos/shortnames.h"
#include "text/cp437.h"

using namespace text::literals;

TEST(DosNames, ValidShortNames) {
  // Lower case counts as valid, so case alone does not force an alias.
  for (const char* name : {"README.TXT", "readme.txt", "A", "MAKEFILE", "A.B", "X_1-$~!.{}"})
    EXPECT_TRUE(dos::IsValidShortName(name)) << name;
  // Among the refusals are a nine-character base, a four-character extension, a trailing dot, a
  // second dot, and the wildcard and path characters.
  for (const char* name : {"", ".profile", "LONGNAME9.TXT", "A.TEXT", "A.", "A.B.C", "A B", "A+B", "A\\B", "A*", ".."})
    EXPECT_FALSE(dos::IsValidShortName(name)) << name;
  // The umlaut exists in the DOS character set, so it is kept and raised to upper case. The empty
  // results below mean that a name has no short form and needs an alias.
  EXPECT_EQ(dos::ShortFormOf("Müller.txt"), "MÜLLER.TXT"_dos);
  EXPECT_EQ(dos::ShortFormOf("日本.txt"), "");
  EXPECT_EQ(dos::ShortFormOf("tab\tx"), "");
}

// README.TXT sorts before readme.txt and takes the plain name, leaving README~1.TXT for the other.
// In a.tar.gz only the last dot separates the extension; the earlier one is dropped, giving
// ATAR~1.GZ.
TEST(DosNames, AliasesAreStableAndUnique) {
  // Given out of order: numbers follow the sorted host names, not the order of the listing.
  const std::vector<std::string> names = {"report-2024.pdf", "Report 2023.pdf", "readme.txt", "README.TXT",
                                          ".bashrc",          "Makefile",        "a.tar.gz",   "LongFileName"};
  const std::vector<std::string> dosNames = dos::ShortNamesOf(names);
  const std::vector<std::string> expected = {"REPORT~2.PDF", "REPORT~1.PDF", "README~1.TXT", "README.TXT",
                                             "BASHRC~1",     "MAKEFILE",     "ATAR~1.GZ",    "LONGFI~1"};
  EXPECT_EQ(dosNames, expected);
  // The result is in input order, so it has to be reversed back before it can be compared with the
  // expected list.
  std::vector<std::string> reversed(names.rbegin(), names.rend());
  std::vector<std::string> again = dos::ShortNamesOf(reversed);
  EXPECT_EQ(std::vector<std::string>(again.rbegin(), again.rend()), expected);
  // Sorted already, as a directory listing hands them over.
  std::vector<std::size_t> order(names.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return names[a] < names[b]; });
  std::vector<std::string> sorted;
  for (std::size_t i : order) sorted.push_back(names[i]);
  const std::vector<std::string> fromSorted = dos::ShortNamesOf(sorted);
  // order[k] is the original index of the k-th sorted name, which links each alias to its expected
  // value.
  for (std::size_t k = 0; k < order.size(); ++k) EXPECT_EQ(fromSorted[k], expected[order[k]]) << sorted[k];
}

// An existing name that is already valid keeps its place, so LONGFI~1 is taken and the generated
// numbers start at 2.
TEST(DosNames, AliasNumbersSkipTakenNames) {
  std::vector<std::string> names = {"LONGFI~1", "longfile1", "longfile2"};
  // From 3 on, the number in the name equals its index: longfile7x is names[7].
  for (int i = 3; i <= 11; ++i) names.push_back("longfile" + std::to_string(i) + "x");
  const auto dosNames = dos::ShortNamesOf(names);
  EXPECT_EQ(dosNames[0], "LONGFI~1");
  EXPECT_EQ(dosNames[1], "LONGFI~2");
  EXPECT_EQ(dosNames[10], "LONGFI~3");  // "longfile10x" and "longfile11x" sort before "longfile2"
  EXPECT_EQ(dosNames[11], "LONGFI~4");
  EXPECT_EQ(dosNames[2], "LONGFI~5");
  EXPECT_EQ(dosNames[6], "LONGFI~9");
  // In sorted order longfile1 gets 2, longfile10x 3, longfile11x 4, longfile2 5, and longfile3x to
  // longfile6x get 6 to 9, so longfile7x is the first to reach 10. The stem shrinks from six
  // characters to five to keep the base at eight.
  EXPECT_EQ(dosNames[7], "LONGF~10");  // a two-digit number takes one more character
}

TEST(DosNames, ManyNamesOfOneStemStayUniqueAndQuick) {
  std::vector<std::string> names;
  // Starting at 100000 keeps every number six digits long, so text order equals numeric order and
  // the name at index i gets alias number i + 1.
  for (int i = 0; i < 20000; ++i) names.push_back("image_" + std::to_string(100000 + i) + ".jpeg");
  const auto dosNames = dos::ShortNamesOf(names);
  EXPECT_EQ(dosNames.front(), "IMAGE_~1.JPE");
  EXPECT_EQ(dosNames[9998], "IMA~9999.JPE");
  // Each extra digit costs one stem character: IMA~9999 and IM~10000 both fill exactly eight.
  EXPECT_EQ(dosNames[9999], "IM~10000.JPE");
  EXPECT_EQ(dosNames.back(), "IM~20000.JPE");
  // A set drops duplicates, so equal sizes prove that no alias was given twice.
  EXPECT_EQ(std::set<std::string>(dosNames.begin(), dosNames.end()).size(), names.size());
}

TEST(DosNames, AliasReplacesCharactersDosRefuses) {
  std::string base;
  std::string ext;
  dos::AliasParts("my file+[1].backup", base, ext);
  // The blank is dropped, while "+" and "[" each become an underscore. The cut to eight characters
  // then removes the rest of the base.
  EXPECT_EQ(base, "MYFILE__");
  EXPECT_EQ(ext, "BAC");
  dos::AliasParts("...", base, ext);
  // With nothing but dots no character is left for the base, so an underscore stands in and the
  // base is never empty here.
  EXPECT_EQ(base, "_");
  EXPECT_EQ(ext, "");
  dos::AliasParts("a\\b", base, ext);
  EXPECT_EQ(base, "A_B");
}

TEST(DosNames, WildcardsFollowDosRules) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.*", "README.TXT", true},    {"*.*", "MAKEFILE", true},     {"*.TXT", "readme.txt", true},
      {"*.TXT", "README.DOC", false}, {"*", "MAKEFILE", true},       {"*", "README.TXT", false},
      {"R?ADME.*", "README.TXT", true}, {"READ*.T*", "README.TXT", true}, {"README", "README.TXT", false},
      {"?????.TXT", "ABC.TXT", true}, {"AB?.TXT", "ABCD.TXT", false}, {"*.*", "..", true},
      {"A*Z.TXT", "ABC.TXT", true},   {"*.?", "A.B", true},          {"*.?", "A.BC", false},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::MatchesSpec(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(DosNames, SearchAttributes) {
  using namespace dos;
  // The first argument holds the file's attributes, the second those searched for. Archive and
  // read-only never exclude a file here, but hidden and directory must each be asked for.
  EXPECT_TRUE(AttributesMatch(AttrArchive | AttrReadOnly, 0));
  EXPECT_FALSE(AttributesMatch(AttrHidden | AttrArchive, 0));
  EXPECT_TRUE(AttributesMatch(AttrHidden | AttrArchive, AttrHidden));
  EXPECT_FALSE(AttributesMatch(AttrDirectory, AttrHidden));
  // Asking for directories does not bring in hidden ones: one attribute left uncovered is enough
  // to refuse.
  EXPECT_FALSE(AttributesMatch(AttrDirectory | AttrHidden, AttrDirectory));
  EXPECT_TRUE(AttributesMatch(AttrDirectory | AttrHidden | AttrSystem, AttrAny));
}

TEST(DosNames, DriveTableText) {
  // The relative root, the second D, the empty entry and the Q without a root are dropped. The
  // rest keep the order of the text, with the letter in upper case and the part after the comma as
  // device.
  const auto drives = dos::ParseDriveTable("c=/home/anna;D=/data;A=/media/floppy,/dev/fd0;E=relative;D=/again;;Q");
  ASSERT_EQ(drives.size(), 3u);
  EXPECT_EQ(drives[0].Letter, 'C');
  EXPECT_EQ(drives[0].Root, "/home/anna");
  EXPECT_EQ(drives[1].Root, "/data");
  EXPECT_EQ(drives[2].Letter, 'A');
  EXPECT_EQ(drives[2].Root, "/media/floppy");
  EXPECT_EQ(drives[2].Device, "/dev/fd0");
}

TEST(DosNames, DosAttribValues) {
  std::uint8_t attr = 0;
  EXPECT_TRUE(dos::ParseDosAttrib("0x22", attr));
  EXPECT_EQ(attr, 0x22);
  // The explicit length of 8 carries the zero byte and the binary tail into the view; parsing must
  // stop at that zero and still accept 0x6.
  EXPECT_TRUE(dos::ParseDosAttrib(std::string_view("0x6\0\3bin", 8), attr));
  EXPECT_EQ(attr, 0x06);
  EXPECT_FALSE(dos::ParseDosAttrib("22", attr));
  // The prefix is required, and at least one hexadecimal digit has to follow it.
  EXPECT_FALSE(dos::ParseDosAttrib("0x", attr));
  EXPECT_FALSE(dos::ParseDosAttrib("0xZZ", attr));
}

TEST(DosErrors, TextsByNumber) {
  EXPECT_EQ(dos::DosErrorText(2), "Datei nicht gefunden"_dos);
  EXPECT_EQ(dos::DosErrorText(4), "Zuviele Dateien geöffnet"_dos);
  EXPECT_EQ(dos::DosErrorText(80), "Datei existiert bereits"_dos);
  EXPECT_EQ(dos::DosErrorText(154), "Prüfsummen-Fehler"_dos);
  for (int n : {1, 14, 200, 0, 36, 107})
    EXPECT_EQ(dos::DosErrorText(n), "Unbekannter Fehler"_dos) << n;
  // Each pair is two numbers for the same failure, so both must give the same text.
  for (auto [a, b] : {std::pair{27, 158}, {29, 160}, {30, 161}, {31, 162}})
    EXPECT_EQ(dos::DosErrorText(a), dos::DosErrorText(b)) << a;
}

TEST(DosErrors, HostErrorsMapToDosNumbers) {
  struct Case {
    int host;
    int dos;
  };
  const Case cases[] = {{0, 0},      {ENOENT, 2},  {ENOTDIR, 3}, {EACCES, 5}, {EPERM, 5},  {EEXIST, 80},
                        {EROFS, 19}, {ENOSPC, 29}, {EIO, 30},    {EMFILE, 4}, {EXDEV, 17}, {ENOMEDIUM, 21}};
  for (const Case& c : cases) EXPECT_EQ(dos::DosErrorFromErrno(c.host), c.dos) << c.host;
  // The flag turns ENOENT from 2, file not found, into 3, path not found.
  EXPECT_EQ(dos::DosErrorFromErrno(ENOENT, true), 3);
  // An errno outside the table above must still map to a number that has a text of its own.
  EXPECT_NE(dos::DosErrorText(dos::DosErrorFromErrno(EHOSTDOWN)), "Unbekannter Fehler"_dos);
}

TEST(DosNames, SystemTreesAreKnown) {
  EXPECT_TRUE(dos::IsSystemTree("/proc"));
  EXPECT_TRUE(dos::IsSystemTree("/proc/self/fd"));
  EXPECT_TRUE(dos::IsSystemTree("/dev/shm"));
  EXPECT_TRUE(dos::IsSystemTree("/sys"));
  // The tree name has to match as a whole leading component: /processes merely begins with the
  // same letters, and in /home/dev the name is not at the root.
  EXPECT_FALSE(dos::IsSystemTree("/processes"));
  EXPECT_FALSE(dos::IsSystemTree("/home/dev"));
  // Doubled slashes, "." and the final slash vanish, and ".." removes the component before it,
  // here c.
  EXPECT_EQ(dos::NormalHostPath("/a//b/./c/../d/"), "/a/b/d");
  // At the root ".." has nothing to remove, so the path stays "/" instead of becoming empty.
  EXPECT_EQ(dos::NormalHostPath("/../.."), "/");
}

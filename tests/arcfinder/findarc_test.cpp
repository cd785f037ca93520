// findarc over drives C: and D: of a temporary tree: archives made by the real tools and by the
// fixtures, self-extractors, packed programs and files that are none of these.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "archive/fixtures.h"
#include "arcfinder/findarc.h"
#include "archive/packed_program.h"
#include "dos/dos_fixture.h"

namespace {

using fixtures::Bytes;

// A DOS program of one 512-byte page, its image ending there; `mark` goes to offset `at`.
Bytes DosProgram(const std::string& mark = "", std::size_t at = 0) {
  // The header gives one page and no partial last page, so the image ends at byte 512 and data
  // appended to the vector starts right behind it.
  Bytes b(512, 0x90);
  b[0] = 'M';
  b[1] = 'Z';
  b[2] = 0;  // bytes on the last page: a whole page
  b[3] = 0;
  b[4] = 1;  // pages
  b[5] = 0;
  // The mark must fit within the 512 bytes; it overwrites filler or header bytes and does not
  // lengthen the program.
  for (std::size_t i = 0; i < mark.size(); ++i) b[at + i] = static_cast<std::uint8_t>(mark[i]);
  return b;
}

class FindarcTest : public DosDrivesTest {
 protected:
  void SetUp() override {
    DosDrivesTest::SetUp();
    // FF names the drives to search, here C: and D:. A test that wants the current drive instead
    // unsets it.
    setenv("FF", "CD", 1);
  }
  void TearDown() override {
    unsetenv("FF");
    DosDrivesTest::TearDown();
  }
  void Write(const std::string& relative, const Bytes& bytes) {
    std::ofstream out(Host(relative), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  Bytes Read(const std::string& relative) {
    const std::string text = ReadFile(Host(relative));
    return Bytes(text.begin(), text.end());
  }
  // An archive made by a real tool in the temporary directory, from one small file.
  void Tool(const std::string& command) {
    // The tools run in base_, beside the c and d directories, so member.txt and the archives made
    // from it stay out of the searched drives until a test copies them in.
    MakeFile("member.txt", "Dies ist der Inhalt des Archivs.\r\n");
    ASSERT_EQ(std::system(("cd '" + base_ + "' && " + command + " >/dev/null 2>&1").c_str()), 0) << command;
  }
  std::string Run(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    // Exit code 0 is expected on each run, also when nothing is listed.
    EXPECT_EQ(arcfinder::RunFindarc(arguments, out), 0);
    return out.str();
  }
};

// Pads to 70 columns with the format name flush right: "C:\PACKED.EXE" has 13 characters and
// "PKLite" 6, which leaves 51 blanks. Path and name together must not exceed 70, or the unsigned
// subtraction wraps around.
std::string Line(const std::string& path, const std::string& name) {
  return path + std::string(70 - path.size() - name.size(), ' ') + name + "\r\n";
}

TEST_F(FindarcTest, ListsArchivesSelfExtractorsAndPackedProgramsOfEveryDrive) {
  MakeDir("c/ARC");
  Tool("zip -q t.zip member.txt && arj a -y t.arj member.txt");
  Write("c/ARC/TEST.ZIP", Read("t.zip"));
  Write("c/SAMPLE.DAT", Read("t.zip"));  // any extension is examined
  // A self-extractor that is also LZEXE-packed is listed as its archive.
  Bytes setup = DosProgram("LZ91", 28);
  const Bytes arj = Read("t.arj");
  // The ARJ data begin at offset 512, exactly where the program image ends.
  setup.insert(setup.end(), arj.begin(), arj.end());
  Write("c/SETUP.EXE", setup);
  Write("c/PACKED.EXE", DosProgram("PKLITE Copr. 1990", 30));
  Write("c/PLAIN.EXE", DosProgram());
  // An archive extension alone must not be enough: neither this filler nor the empty .ARJ below
  // appears in the expected output.
  Write("c/NOISE.ZIP", Bytes(3000, 0x55));
  Write("c/EMPTY.ARJ", {});
  // The dot directory and the dot file both hold a real ZIP, yet neither is expected in the
  // listing.
  MakeDir("c/.hidden");
  Write("c/.hidden/IN.ZIP", Read("t.zip"));
  Write("c/.dot.zip", Read("t.zip"));
  Write("d/OTHER.ARJ", arj);

  // The expected order is C: before D:, names sorted within a directory, and the files of a
  // directory before those of its subdirectories. That is why ARC\TEST.ZIP follows SETUP.EXE.
  EXPECT_EQ(Run({"*.*"}), Line("C:\\PACKED.EXE", "PKLite") + Line("C:\\SAMPLE.DAT", "ZIP") +
                              Line("C:\\SETUP.EXE", "ARJ") + "C:\\ARC\\TEST.ZIP" + std::string(52, ' ') + "ZIP\r\n" +
                              Line("D:\\OTHER.ARJ", "ARJ"));
  // With /R only the bare paths are printed, without padding or format name.
  EXPECT_EQ(Run({"*.*", "/R"}),
            "C:\\PACKED.EXE\r\nC:\\SAMPLE.DAT\r\nC:\\SETUP.EXE\r\nC:\\ARC\\TEST.ZIP\r\nD:\\OTHER.ARJ\r\n");
  // Only the first pattern counts: C:\ARC\TEST.ZIP would match the second one but is not expected.
  // The drive letter and pattern may be in lower case.
  EXPECT_EQ(Run({"d:*.arj", "*.ZIP"}), Line("D:\\OTHER.ARJ", "ARJ"));
  // A switch without a pattern lists nothing.
  EXPECT_EQ(Run({"/r"}), "");
}

TEST_F(FindarcTest, EveryFormatByItsFamilyName) {
  Tool("arc a t.arc member.txt && jlha a t.lzh member.txt");
  const std::vector<std::pair<std::string, Bytes>> files = {
      {"A.ARC", Read("t.arc")},    {"B.PAK", fixtures::Pak()}, {"C.LZH", Read("t.lzh")},
      {"D.ZOO", fixtures::Zoo()},  {"E.DWC", fixtures::Dwc(2, 768182400)}, {"F.MD", fixtures::Md()},
      {"G.LBR", fixtures::Lbr()},  {"H.HYP", fixtures::Hyp()}};
  for (const auto& [name, bytes] : files) Write("c/" + name, bytes);
  Write("c/I.EXE", DosProgram("LZ", 28));
  // The Diet mark at offset 87 needs two companion bytes, placed here at 18 and 19 so that the MZ
  // signature stays intact.
  Write("c/J.EXE", [] {
    Bytes b = DosProgram("dlz", 87);
    b[18] = 0x9D;
    b[19] = 0x89;
    return b;
  }());
  unsetenv("FF");  // the current drive
  EXPECT_EQ(Run({"*.*"}), Line("C:\\A.ARC", "ARC/PAK/PKArc") + Line("C:\\B.PAK", "ARC/PAK/PKArc") + Line("C:\\C.LZH", "LZH/LZS") +
                              Line("C:\\D.ZOO", "ZOO") + Line("C:\\E.DWC", "DWC") + Line("C:\\F.MD", "MD") +
                              Line("C:\\G.LBR", "LBR") + Line("C:\\H.HYP", "HYP") + Line("C:\\I.EXE", "LZExe") +
                              Line("C:\\J.EXE", "Diet"));
}

TEST_F(FindarcTest, LinesOfLongPathsKeepTheWholePathAndOneBlank) {
  const struct {
    std::string path;
    int code;
    bool raw;
    std::string line;
  } cases[] = {
      {"C:\\ARC\\TEST.ZIP", 2, false, "C:\\ARC\\TEST.ZIP" + std::string(52, ' ') + "ZIP"},
      {"C:\\ARC\\TEST.ZIP", 2, true, "C:\\ARC\\TEST.ZIP"},
      {std::string(66, 'P'), 2, false, std::string(66, 'P') + " ZIP"},  // exactly one blank fits
      {std::string(67, 'P'), 2, false, std::string(67, 'P') + " ZIP"},  // no room: one blank anyway
      {std::string(90, 'P'), 254, false, std::string(90, 'P') + " PKLite"},
      {"C:\\X", 200, false, "C:\\X" + std::string(63, ' ') + "???"},
  };
  for (const auto& c : cases) EXPECT_EQ(arcfinder::HitLine(c.path, c.code, c.raw), c.line) << c.path.size();
}

// Each row varies one condition: where the mark stands, which companion bytes go with it, or the
// file length. The companions at offsets 0 and 1 replace "MZ", so those two rows show that Diet is
// recognised without that signature.
TEST_F(FindarcTest, PackerMarksNeedTheirBytesAndThreeHundredThirtyOfThem) {
  const struct {
    Bytes head;
    bool lzexe, pklite, diet;
  } cases[] = {
      {DosProgram("LZ", 28), true, false, false},
      {DosProgram("PK", 30), false, true, false},
      {DosProgram("PK", 46), false, true, false},
      {[] { Bytes b = DosProgram("dlz", 35); b[0] = 0x0B; b[1] = 0x0E; return b; }(), false, false, true},
      {[] { Bytes b = DosProgram("dlz", 87); b[0] = 0x9D; b[1] = 0x89; return b; }(), false, false, true},
      {[] { Bytes b = DosProgram("dlz", 107); b[18] = 0x9D; b[19] = 0x89; return b; }(), false, false, true},
      {DosProgram("dlz", 107), false, false, false},  // the mark without its companion bytes
      {[] { Bytes b = DosProgram("LZ", 28); b.resize(329); return b; }(), false, false, false},  // too short
  };
  for (const auto& c : cases) {
    // The same file is rewritten for each row; opening the stream truncates it, so nothing of a
    // longer predecessor remains.
    Write("c/P.EXE", c.head);
    const archive::PackerMarks marks = archive::PackerMarksOfFile(Host("c/P.EXE"));
    EXPECT_EQ(marks.Lzexe, c.lzexe);
    EXPECT_EQ(marks.PkLite, c.pklite);
    EXPECT_EQ(marks.Diet, c.diet);
    EXPECT_EQ(archive::IsPackedProgram(Host("c/P.EXE")), c.lzexe || c.pklite || c.diet);
  }
  // A file that cannot be found counts as not packed.
  EXPECT_FALSE(archive::IsPackedProgram(Host("c/MISSING.EXE")));
}

}  // namespace

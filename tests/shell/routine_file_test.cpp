// The text of TROVAM.ROU: which lines fill which slot, how a slot splits into its job, the 25
// lines the editor writes, and what the routine menu shows of a slot.
#include "shell/routine_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "text/cp437.h"

using namespace shell;

namespace {

std::string Dos(std::string_view utf8) { return text::Utf8ToCp437(utf8); }

RoutineTable Read(std::string_view bytes, RoutineTable table = {}) {
  ReadRoutineText(bytes, table);
  return table;
}

}  // namespace

TEST(RoutineFile, LinesFillTheSlotOfTheirKey) {
  const std::string file =
      "Kommentar F2=<NICHT> A\r\n"
      "f2=<texte> *.doc\r\n"               // lower-case key: a comment
      "   F2=<TEXTE> C:\\TEXT\\*.DOC   \r\n"  // blanks around a valid line
      "^F2=<SICHER> C:\\DATEN\\*.*\r\n"      // contains "F2=<", but is Ctrl-F2
      "F9=<alt> x\r\n"
      "F9=<neu> c:\\neu\\*.txt\n"             // a later line wins; LF alone ends a line too
      "^F9=<>\r\n";
  const RoutineTable table = Read(file);
  EXPECT_EQ(table[0], "F2=<TEXTE> C:\\TEXT\\*.DOC");
  EXPECT_EQ(table[8], "^F2=<SICHER> C:\\DATEN\\*.*");
  EXPECT_EQ(table[7], "F9=<NEU> C:\\NEU\\*.TXT");
  EXPECT_EQ(table[15], "^F9=<>");
  for (int i : {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14}) EXPECT_EQ(table[static_cast<std::size_t>(i)], "") << i;
}

TEST(RoutineFile, SlotsWithoutALineKeepTheirContentAndCtrlZEndsTheFile) {
  RoutineTable before{};
  before[2] = "F4=<ALT> *.*";
  before[0] = "F2=<ALT> *.*";
  const RoutineTable table = Read("F2=<NEU> *.TXT\r\n\x1A" "F4=<WEG> *.*\r\n", before);
  EXPECT_EQ(table[0], "F2=<NEU> *.TXT");
  EXPECT_EQ(table[2], "F4=<ALT> *.*");
}

// A file written with CR alone at the line ends (as some editors do) is read line by line, as DOS
// reads it: a CR never becomes part of a job's file specification.
TEST(RoutineFile, CarriageReturnAloneEndsALine) {
  const RoutineTable table = Read("F2=<EINS> C:\\A\\*.TXT\rF3=<ZWEI> C:\\B\\*.DOC\r\r\nF4=<DREI> *.*\r");
  EXPECT_EQ(table[0], "F2=<EINS> C:\\A\\*.TXT");
  EXPECT_EQ(table[1], "F3=<ZWEI> C:\\B\\*.DOC");
  EXPECT_EQ(table[2], "F4=<DREI> *.*");
}

// An editor that indents with tabs leaves the job a job, not a comment.
TEST(RoutineFile, TabsAroundALineAreRemovedLikeBlanks) {
  const RoutineTable table = Read("\tF2=<EINS> C:\\A\\*.TXT\t \r\n \t^F3=<ZWEI> *.DOC\r\n");
  EXPECT_EQ(table[0], "F2=<EINS> C:\\A\\*.TXT");
  EXPECT_EQ(table[9], "^F3=<ZWEI> *.DOC");
}

TEST(RoutineFile, LongLinesAreKeptWhole) {
  const std::string name(20, 'N');
  const std::string spec = "C:\\" + std::string(280, 'D') + "\\*.DOC";
  const RoutineTable table = Read("F3=<" + name + "> " + spec + "\r\n");
  EXPECT_EQ(table[1], "F3=<" + name + "> " + spec);
  const RoutineJob job = JobOfSlot(table[1]);
  EXPECT_EQ(job.Name, name);
  EXPECT_EQ(job.Spec, spec);
}

TEST(RoutineFile, SlotsSplitIntoNameAndFiles) {
  struct Case { const char* slot; const char* name; const char* spec; };
  const Case cases[] = {
      {"F2=<TEXTE> C:\\TEXT\\*.DOC", "TEXTE", "C:\\TEXT\\*.DOC"},
      {"^F2=<AB>   *.TXT -X*.BAK", "AB", "*.TXT -X*.BAK"},
      {"F2=<A>*.DOC", "A", "*.DOC"},  // no blank after ">": the files start right there
      {"F2=< NAME >", "NAME", ""},
      {"F2=<TEXTE", "TEXTE", ""},     // no ">": a name without files, never run
      {"F2=<>", "", ""},
      {"F2=<> ", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    const RoutineJob job = JobOfSlot(c.slot);
    EXPECT_EQ(job.Name, c.name) << c.slot;
    EXPECT_EQ(job.Spec, c.spec) << c.slot;
  }
  EXPECT_TRUE(JobOfSlot("F2=<>").Empty());
  EXPECT_FALSE(JobOfSlot("F2=<> *.*").Empty());
}

TEST(RoutineFile, TheWriterProducesTheTwentyFiveLines) {
  std::array<RoutineJob, kRoutineSlots> jobs{};
  jobs[0] = {"TEXTE", "C:\\TEXT\\*.DOC"};
  jobs[7] = {"BILDER", "C:\\BILD\\*.PCX C:\\BILD\\*.GIF"};
  jobs[8] = {"SICHER", "*.*"};
  std::string expected = Dos(
      "           ┌─────────────────────────────────────────────┐\r\n"
      "           │  Routinekonfigurationsdatei für TROVAM.EXE  │\r\n"
      "           └─────────────────────────────────────────────┘\r\n"
      "\r\n"
      "Aufbau:  Funktionstaste=<Archivname> Dateispezifikation\r\n"
      "         (^ = [CTRL-])\r\n"
      "\r\n"
      "Tastenbelegung möglich von [F2] bis [F9] und [CTRL-F2] bis [CTRL-F9]\r\n"
      "\r\n"
      "F2=<TEXTE> C:\\TEXT\\*.DOC\r\n"
      "F3=<> \r\nF4=<> \r\nF5=<> \r\nF6=<> \r\nF7=<> \r\nF8=<> \r\n"
      "F9=<BILDER> C:\\BILD\\*.PCX C:\\BILD\\*.GIF\r\n"
      "^F2=<SICHER> *.*\r\n"
      "^F3=<> \r\n^F4=<> \r\n^F5=<> \r\n^F6=<> \r\n^F7=<> \r\n^F8=<> \r\n^F9=<> \r\n");
  EXPECT_EQ(FormatRoutineFile(jobs), expected);

  // What the writer wrote reads back as the same jobs; a key without a job as an empty one.
  const RoutineTable table = Read(expected);
  for (int slot = 1; slot <= kRoutineSlots; ++slot) {
    const RoutineJob job = JobOfSlot(table[static_cast<std::size_t>(slot - 1)]);
    EXPECT_EQ(job.Name, jobs[static_cast<std::size_t>(slot - 1)].Name) << slot;
    EXPECT_EQ(job.Spec, jobs[static_cast<std::size_t>(slot - 1)].Spec) << slot;
  }
}

TEST(RoutineFile, ThePackageShipsSixteenKeysWithoutJobs) {
  std::ifstream in(TROVAM_PKG_DIR "/TROVAM.ROU", std::ios::binary);
  ASSERT_TRUE(in);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), FormatRoutineFile({}));
}

TEST(RoutineFile, MenuTextAndKeyNames) {
  EXPECT_EQ(SlotDisplayText("F2=<TEXTE> C:\\TEXT\\*.DOC"), "F2 = TEXTE");
  EXPECT_EQ(SlotDisplayText("^F3=<A/B> X"), "^F3 = A");
  EXPECT_EQ(SlotDisplayText("F4=<>"), "F4 = ");
  EXPECT_EQ(SlotDisplayText(""), "");
  EXPECT_EQ(RoutineKeyName(1), "F2");
  EXPECT_EQ(RoutineKeyName(8), "F9");
  EXPECT_EQ(RoutineKeyName(9), "Ctrl-F2");
  EXPECT_EQ(RoutineKeyName(16), "Ctrl-F9");
  EXPECT_EQ(RoutinePrefix(9), "^F2=<");
}

// The lupe program with its output redirected: plain lines over a directory of real archives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plain_output.h"
#include "temp_dir.h"

namespace {

using viewer_test::ListedMember;
using viewer_test::TempDir;

// RunLupePlain changes into the host directory before it starts this program, so the path has to
// be absolute; a relative one would be looked up below the temporary directory.
const std::string kLupe = std::string(TROVAM_PKG_DIR) + "/lupe";

// Compares position by position, so the same members in another order count as different. The
// compressed size is left out because it depends on the packer, while name, size and date must
// come back as they went in.
bool SameMembers(const std::vector<ListedMember>& got, const std::vector<ListedMember>& want) {
  if (got.size() != want.size()) return false;
  for (std::size_t i = 0; i < got.size(); ++i)
    if (got[i].name != want[i].name || got[i].size != want[i].size || got[i].date != want[i].date) return false;
  return true;
}

// Packs the same three files with four packers and expects the same listing from each. The archive
// names sort as A to E, and the checks by index into run.files rely on that order.
TEST(ViewerPlainOutput, ListsEveryArchiveOfADirectory) {
  TempDir dir;
  dir.WriteFile("SRC/README.TXT", 1234, "1993-12-24 23:59:58");
  dir.WriteFile("SRC/DATA.BIN", 50000, "2026-07-01 10:00:00");
  dir.WriteFile("SRC/EMPTY", 0, "1999-01-02 03:04:06");
  // The && chain stops at the first packer that fails or isn't installed, so the test ends here
  // and not with a puzzling listing. E.TXT is a plain copy that must be reported as no archive.
  ASSERT_TRUE(dir.Shell("mkdir ARC && cd SRC && zip -q ../ARC/A.ZIP README.TXT DATA.BIN EMPTY"
                        " && arj a -i ../ARC/B.ARJ README.TXT DATA.BIN EMPTY"
                        " && lha aq ../ARC/C.LZH README.TXT DATA.BIN EMPTY"
                        " && arc a ../ARC/D.ARC README.TXT DATA.BIN EMPTY"
                        " && cp README.TXT ../ARC/E.TXT"));
  // Day and month are padded with a blank to two places: 2026-07-01 becomes " 1. 7. 26", nine
  // characters like "24.12. 93".
  const std::vector<ListedMember> members = {
      {"README.TXT", 1234, "24.12. 93"}, {"DATA.BIN", 50000, " 1. 7. 26"}, {"EMPTY", 0, " 2. 1. 99"}};

  const viewer_test::PlainRun run = viewer_test::RunLupePlain(kLupe, dir.Path(), dir.Path(), "C:\\ARC");
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.files.size(), 5u) << run.text;
  // arc keeps its members sorted by name.
  const std::vector<ListedMember> sorted = {members[1], members[2], members[0]};
  const char* names[] = {"A.ZIP", "B.ARJ", "C.LZH", "D.ARC"};
  for (std::size_t i = 0; i < 4; ++i) {
    const viewer_test::ListedFile& file = run.files[i];
    EXPECT_EQ(file.name, names[i]);
    EXPECT_TRUE(SameMembers(file.members, i == 3 ? sorted : members)) << names[i] << "\n" << run.text;
    // 1234 + 50000 + 0 = 51234 for every packer; the compressed total after it differs, so only
    // the start of the line is compared.
    EXPECT_TRUE(file.totals.starts_with("Größe, unkomp.: 51234   Größe, komp.: ")) << file.totals;
  }
  EXPECT_EQ(run.files[4].name, "E.TXT");
  EXPECT_TRUE(run.files[4].noArchive);
  // Redirected output ends its lines with LF alone.
  EXPECT_EQ(run.text.find('\r'), std::string::npos);
}

TEST(ViewerPlainOutput, HostNamesThatAreNoUtf8AreOpened) {
  TempDir dir;
  dir.WriteFile("X.TXT", 10);
  // The literal is split after \xDF because the "e" that follows is a hex digit and would be read
  // as part of the escape.
  const std::string latin1 = "Gr\xF6\xDF" "e.zip";  // "Größe.zip" in ISO 8859-1
  ASSERT_TRUE(dir.Shell("zip -q '" + latin1 + "' X.TXT"));
  // As the shell passes it (the host path of the DOS name) and as typed at a Linux prompt.
  for (const std::string& argument : {dir.Path() + "/" + latin1, latin1}) {
    const viewer_test::PlainRun run = viewer_test::RunLupePlain(kLupe, dir.Path(), dir.Path(), argument);
    ASSERT_EQ(run.files.size(), 1u) << run.text;
    // Each of the two bytes outside ASCII turns into an underscore in the DOS short name, and both
    // spellings of the argument must lead to it.
    EXPECT_EQ(run.files[0].name, "GR__E~1.ZIP");
    ASSERT_EQ(run.files[0].members.size(), 1u) << run.text;
    EXPECT_EQ(run.files[0].members[0].name, "X.TXT");
  }
}

TEST(ViewerPlainOutput, NothingMatchingIsReported) {
  TempDir dir;
  const viewer_test::PlainRun run = viewer_test::RunLupePlain(kLupe, dir.Path(), dir.Path(), "*.ZIP");
  EXPECT_EQ(run.exitCode, 0);
  // The message is the whole output, and finding nothing still exits with 0.
  EXPECT_EQ(run.text, "Keine entsprechende(n) Datei(en) gefunden !\n");
  // An empty string makes RunLupePlain leave the argument off altogether. The program then tries
  // NAMENLOS.ZIP, which doesn't exist here and is reported like a file that is no archive.
  const viewer_test::PlainRun noArgument = viewer_test::RunLupePlain(kLupe, dir.Path(), dir.Path(), "");
  EXPECT_EQ(noArgument.text, "NAMENLOS.ZIP : keine Archiv-Datei !\n\n");
}

}  // namespace

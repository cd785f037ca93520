// lupe against the peer listers on archives that real tools write: every member that lhasa,
// unzip, arj or lsar lists appears once, in archive order, with its name as the entry line
// shows it, its sizes and its date; directories appear as path lines; the totals are the sums
// of what is shown. A missing peer is a failure: the set-up script installs them all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "peer_listings.h"
#include "plain_output.h"
#include "temp_dir.h"

namespace {

using viewer_test::Arj;
using viewer_test::Lhasa;
using viewer_test::ListedFile;
using viewer_test::Lsar;
using viewer_test::TempDir;
using viewer_test::Unzip;

const std::string kLupe = std::string(TROVAM_PKG_DIR) + "/lupe";

class ViewerPeers : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* peer : {"lhasa", "unzip", "arj", "lsar", "lha", "zip", "7z", "arc"})
      ASSERT_EQ(std::system((std::string("command -v ") + peer + " >/dev/null").c_str()), 0)
          << peer << " missing: tools/deps.sh installs it";
    dir.WriteFile("tiny.txt", 3);
    dir.WriteFile("Mixed.Txt", 1200);
    dir.WriteFile("my file.txt", 40);
    dir.WriteFile("Müller.txt", 25);
    dir.WriteFile("+plus.txt", 7);
    dir.WriteFile("sub/sub2/hello.txt", 6);
    dir.WriteFile("sub/b.dat", 300);
    ASSERT_TRUE(dir.Shell("lha a0q L0.LZH tiny.txt 'my file.txt' sub && lha a1q L1.LZH tiny.txt 'my file.txt' sub && "
                          "lha a2q L2.LZH tiny.txt 'my file.txt' sub"));
    ASSERT_TRUE(dir.Shell("zip -qr U.ZIP tiny.txt Müller.txt +plus.txt 'my file.txt' sub && "
                          "7z a -tzip -mm=BZip2 B.ZIP Mixed.Txt tiny.txt && "
                          "7z a -tzip -pSECRET -mem=AES256 A.ZIP Mixed.Txt"));
    ASSERT_TRUE(dir.Shell("arj a -r M.ARJ Mixed.Txt Müller.txt +plus.txt sub && arj a -jb C.ARJ tiny.txt && "
                          "arj a -jb C.ARJ Mixed.Txt"));
    ASSERT_TRUE(dir.Shell("arc a T.ARC tiny.txt Mixed.Txt"));
  }

  TempDir dir;
};

TEST_F(ViewerPeers, EveryMemberThePeersListAppearsOnceInOrder) {
  const viewer_test::PlainRun run = viewer_test::RunLupePlain(kLupe, dir.Path(), dir.Path(), "C:\\*.*");
  ASSERT_EQ(run.exitCode, 0);
  struct Case {
    const char* file;
    std::vector<viewer_test::PeerMember> (*peer)(const std::string&);
    bool keepCase;
  } cases[] = {{"L0.LZH", Lhasa, false}, {"L1.LZH", Lhasa, false}, {"L2.LZH", Lhasa, true}, {"U.ZIP", Unzip, false},
               {"B.ZIP", Unzip, false},  {"A.ZIP", Unzip, false},  {"M.ARJ", Arj, true},    {"C.ARJ", Arj, true},
               {"T.ARC", Lsar, false}};
  for (const Case& c : cases) {
    const ListedFile* listed = nullptr;
    for (const ListedFile& f : run.files)
      if (f.name == c.file) listed = &f;
    ASSERT_NE(listed, nullptr) << c.file;
    ASSERT_FALSE(listed->noArchive) << c.file;
    const std::vector<viewer_test::PeerMember> peer = c.peer(dir / c.file);
    ASSERT_FALSE(peer.empty()) << c.file;
    viewer_test::ExpectListedAsPeer(*listed, peer, c.keepCase, c.file);
  }
}

}  // namespace

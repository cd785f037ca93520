// lupe against the peers on archives that every writer Debian has makes with many of its
// options: each case writes its archive into a temporary directory, lupe lists it, and every
// member the peer lists must appear once, in order, with its name, sizes and date; directories
// as path lines; totals the sums shown. Files of other formats are no archive to lupe, even
// when they hold one. A missing tool is a failure: tools/deps.sh installs them all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "archive/fixtures.h"
#include "peer_listings.h"
#include "plain_output.h"
#include "temp_dir.h"

namespace {

using namespace viewer_test;

const std::string kLupe = std::string(TROVAM_PKG_DIR) + "/lupe";

using Peer = std::vector<PeerMember> (*)(const std::string&);

// One archive a case writes, the peer that lists it, and whether lupe keeps the names' case.
struct Check {
  const char* file;
  Peer peer;
  bool keepCase = false;
};

struct Case {
  const char* id;
  // Run in the directory "s" that holds the source files; archives go to "..".
  const char* command;
  std::vector<Check> checks;  // empty: every file named in `foreign` is no archive
  std::vector<const char*> foreign = {};
  void (*build)(const TempDir&) = nullptr;  // writes archives byte by byte, before the command
};

// gtest names the case by its id rather than dumping its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.id; }

// nomarch -l: name, size and date of ARC members, names in lower case.
std::vector<PeerMember> Nomarch(const std::string& file) {
  std::vector<PeerMember> out;
  std::istringstream in(PeerOutput("nomarch -l '" + file + "'"));
  for (std::string line; std::getline(in, line);) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::vector<std::string> w = Words(line.substr(tab + 1));
    if (w.size() < 2 || w[1].size() != 10) continue;
    PeerMember p;
    p.path = line.substr(0, tab);
    while (!p.path.empty() && p.path.back() == ' ') p.path.pop_back();
    p.size = std::stol(w[0]);
    p.compressed = -1;
    p.date = Date(std::stoi(w[1].substr(8, 2)), std::stoi(w[1].substr(5, 2)), std::stoi(w[1].substr(0, 4)));
    out.push_back(p);
  }
  return out;
}

// Python's zipfile: stored, deflated, bzip2 and LZMA members with long names, empty members,
// a directory of its own, an extra field of an unknown kind and a UTF-8 name.
constexpr const char* kPythonZips = R"(python3 - <<'EOF'
import zipfile
t = (1994, 5, 6, 12, 34, 56)
def member(z, name, data, method, extra=b''):
    info = zipfile.ZipInfo(name, t)
    info.compress_type = method
    info.extra = extra
    z.writestr(info, data)
for out, method in (('PST.ZIP', zipfile.ZIP_STORED), ('PDF.ZIP', zipfile.ZIP_DEFLATED),
                    ('PBZ.ZIP', zipfile.ZIP_BZIP2), ('PLZ.ZIP', zipfile.ZIP_LZMA)):
    with zipfile.ZipFile('../' + out, 'w') as z:
        member(z, 'a.txt', 'hello ' * 100, method)
        member(z, 'x' * 200 + '.txt', 'long ' * 10, method)
        member(z, 'dir/sub/' + 'y' * 30 + '.verylongext', '', method)
        member(z, 'dironly/', '', zipfile.ZIP_STORED)
        member(z, 'extra.txt', 'e' * 50, method, b'\x99\x99\x04\x00abcd')
        member(z, 'zero.bin', b'', method)
        member(z, '\u00fcmlaut.txt', b'u' * 20, method)
with zipfile.ZipFile('../PDIRS.ZIP', 'w') as z:
    for d in ('a/', 'a/b/', 'c/'):
        member(z, d, '', zipfile.ZIP_STORED)
with zipfile.ZipFile('../PEMPTY.ZIP', 'w') as z:
    pass
with zipfile.ZipFile('../P64.ZIP', 'w', zipfile.ZIP_DEFLATED) as z:
    with z.open(zipfile.ZipInfo('big.txt', t), 'w', force_zip64=True) as f:
        f.write(b'z' * 1000)
    z.comment = b'an archive comment with PK\x05\x06 inside'
EOF
)";

void Write(const TempDir& dir, const std::string& name, const fixtures::Bytes& bytes) {
  std::ofstream(dir / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

fixtures::LzhMember Member(int level, const std::string& name, const std::string& data,
                        std::vector<std::pair<unsigned, std::string>> ext = {}, std::uint8_t os = 'M',
                        const std::string& method = "-lh0-") {
  fixtures::LzhMember m;
  m.level = level;
  m.name = name;
  m.data = data;
  m.ext = std::move(ext);
  m.os = os;
  m.method = method;
  return m;
}

// LZH headers of the systems Debian has no writer for: DOS, Amiga, Unix and OS-9 LHA, OS/2's
// level 3, names with '/', blanks and '|', directories and a symbolic link.
void BuildLzhOfManySystems(const TempDir& dir) {
  Write(dir, "BL0.LZH",
        fixtures::Lzh({Member(0, "PLAIN.TXT", "plain"), Member(0, "subdir/subdir2/hello.txt", "hello"),
                       Member(0, "my file.txt", "1"), Member(0, "a|b.txt", "22")}));
  Write(dir, "BL1.LZH",
        fixtures::Lzh({Member(1, "HELLO2.TXT", "abc", {{2, "SUBDIR/SUBDIR2"}}, 'A'),
                       Member(1, "DOS.TXT", "dos data", {}, 'M'),
                       Member(1, "", "", {{2, "EMPTYDIR\xFF"}}, 'M', "-lhd-"),
                       Member(1, "GENERIC.TXT", "generic", {}, 0)}));
  fixtures::LzhMember os9 = Member(2, "", "os9 data", {{0x50, std::string("\x00\x1B", 2)}, {1, "startup"}}, 'K');
  os9.os9Short = true;
  Write(dir, "BL2.LZH",
        fixtures::Lzh({os9, Member(2, "", "unix data", {{1, "Unix.Txt"}, {2, std::string("src\xFFlib\xFF")}}, 'U'),
                       Member(2, "", "", {{1, "link.txt|target.txt"}, {0x50, "\xFF\xA1"}}, 'U', "-lhd-"),
                       Member(2, "", "", {{2, "docs\xFF"}}, 'U', "-lhd-"), Member(2, "", "java", {{1, "Java.txt"}}, 'J')}));
  Write(dir, "BL3.LZH",
        fixtures::Lzh({Member(3, "", "xyz", {{1, "wide.txt"}, {2, std::string("os2\xFF") + "sub\xFF"}}, 'U', "-lh5-"),
                       Member(3, "", "level three", {{1, "Three.txt"}}, 'U')}));
}

// ARC members of every method, the old stored form (a header without its uncompressed size)
// first; PAK's extended records behind the end mark; ZOO, which Debian has no writer of. (lsar
// knows no HYP, and counts LBR days from another year.)
void BuildByteArchives(const TempDir& dir) {
  fixtures::Bytes arc;
  for (unsigned method = 1; method <= 11; ++method) {
    const std::string data(10 + method, 'x');
    fixtures::Put8(arc, 0x1A);
    fixtures::Put8(arc, method);
    fixtures::PutText(arc, "F" + std::to_string(method) + ".TXT", 13);
    fixtures::Put32(arc, static_cast<std::uint32_t>(data.size()));
    fixtures::Put16(arc, (14 << 9) | (5 << 5) | 6);
    fixtures::Put16(arc, (12 << 11) | (34 << 5));
    fixtures::Put16(arc, 0);
    if (method != 1) fixtures::Put32(arc, 100 + method);
    fixtures::PutText(arc, data, data.size());
  }
  fixtures::Put16(arc, 0x001A);
  Write(dir, "METHODS.ARC", arc);
  Write(dir, "P.PAK", fixtures::Pak());
  Write(dir, "O.ZOO", fixtures::Zoo());
}

// ARJ32 marks its members' names as ANSI code page with flag 02h, which in the main header
// means a secured archive: the flag set on every member of an archive ARJ wrote, each basic
// header's CRC made anew.
constexpr const char* kArjAnsiMembers = R"(arj a -y ../RA.ARJ a.txt Mixed.Txt 'my file.txt' >/dev/null && python3 - <<'EOF'
import struct, zlib
d = bytearray(open('../RA.ARJ', 'rb').read())
pos = 0
while struct.unpack_from('<H', d, pos + 2)[0]:
    basic = struct.unpack_from('<H', d, pos + 2)[0]
    main = d[pos + 10] == 2
    if not main:
        d[pos + 8] |= 0x02
        struct.pack_into('<I', d, pos + 4 + basic, zlib.crc32(bytes(d[pos + 4:pos + 4 + basic])))
    ext = struct.unpack_from('<H', d, pos + 8 + basic)[0]
    pos += 4 + basic + 6 + (ext + 6 if ext else 0) + (0 if main else struct.unpack_from('<I', d, pos + 16)[0])
open('../RA.ARJ', 'wb').write(d)
EOF
)";

const Case kCases[] = {
    // zip
    {"zip_store", "zip -q -0 -r ../Z0.ZIP .", {{"Z0.ZIP", Unzip}}},
    {"zip_fast", "zip -q -1 -r ../Z1.ZIP .", {{"Z1.ZIP", Unzip}}},
    {"zip_best", "zip -q -9 -r ../Z9.ZIP .", {{"Z9.ZIP", Unzip}, {"Z9.ZIP", SevenZip}}},
    {"zip_no_directories", "zip -q -D -r ../ZD.ZIP .", {{"ZD.ZIP", Unzip}}},
    {"zip_junk_paths", "zip -q -j -r ../ZJ.ZIP .", {{"ZJ.ZIP", Unzip}}},
    {"zip_links", "zip -q -y -r ../ZY.ZIP .", {{"ZY.ZIP", Unzip}}},
    {"zip_encrypted", "zip -q -P secret -r ../ZE.ZIP .", {{"ZE.ZIP", Unzip}}},
    {"zip_bzip2", "zip -q -Z bzip2 -r ../ZB.ZIP .", {{"ZB.ZIP", Unzip}}},
    {"zip_zip64_forced", "zip -q -fz -r ../Z64.ZIP .", {{"Z64.ZIP", Unzip}}},
    {"zip_zip64_refused", "zip -q -fz- -r ../Z32.ZIP .", {{"Z32.ZIP", Unzip}}},
    {"zip_comments",
     "printf 'first\\nsecond\\n' | zip -q -c ../ZC.ZIP a.txt Mixed.Txt && "
     "printf 'the archive, PK\\005\\006 in it\\n' | zip -q -z ../ZC.ZIP",
     {{"ZC.ZIP", Unzip}}},
    {"zip_stdin", "zip -q ../ZI.ZIP - < a.txt", {{"ZI.ZIP", Unzip}}},
    {"zip_streamed", "zip -q -r - . > ../ZS.ZIP", {{"ZS.ZIP", Unzip}}},
    {"zip_streamed_zip64", "zip -q -fz -r - . > ../ZT.ZIP", {{"ZT.ZIP", Unzip}}},
    {"zip_utf8_names", "zip -q -UN=UTF8 -r ../ZU.ZIP .", {{"ZU.ZIP", Unzip}}},
    {"zip_self_extracting",
     "zip -q -r ../Z.ZIP . && cat \"$(command -v unzipsfx)\" ../Z.ZIP > ../ZSFX.EXE && zip -q -A ../ZSFX.EXE",
     {{"ZSFX.EXE", Unzip}}},
    {"zip_junk_in_front",
     "zip -q -r ../Z.ZIP . && head -c 70000 rnd.bin > ../junk && cat ../junk ../junk ../Z.ZIP > ../ZF.ZIP && "
     "cp ../ZF.ZIP ../ZA.ZIP && zip -q -A ../ZA.ZIP && head -c 3000 rnd.bin | cat - ../Z.ZIP > ../ZN.ZIP",
     {{"ZF.ZIP", Unzip}, {"ZA.ZIP", Unzip}, {"ZN.ZIP", Unzip}}},
    {"zip64_junk_in_front",
     "zip -q -r -fz ../Z.ZIP . && bsdtar --format zip --options zip:zip64 -cf ../B.ZIP . && "
     "head -c 70000 rnd.bin > ../junk && cat ../junk ../Z.ZIP > ../ZF64.ZIP && cat ../junk ../B.ZIP > ../BF64.ZIP",
     {{"ZF64.ZIP", Unzip}, {"BF64.ZIP", Unzip}}},
    // the last part of a split archive holds the central directory alone
    {"zip_split", "zip -q -r -s 64k ../ZSP.ZIP .", {{"ZSP.ZIP", SevenZip}}},
    {"zip_end_record_only", "printf 'PK\\005\\006' > ../ZEND.ZIP && head -c 18 /dev/zero >> ../ZEND.ZIP",
     {{"ZEND.ZIP", Unzip}}},
    // 7z writing ZIP
    {"sevenzip_deflate", "7z a -tzip -mm=Deflate ../S1.ZIP . >/dev/null", {{"S1.ZIP", Unzip}}},
    {"sevenzip_deflate64", "7z a -tzip -mm=Deflate64 ../S2.ZIP . >/dev/null", {{"S2.ZIP", Unzip}}},
    {"sevenzip_bzip2", "7z a -tzip -mm=BZip2 ../S3.ZIP . >/dev/null", {{"S3.ZIP", Unzip}}},
    {"sevenzip_lzma", "7z a -tzip -mm=LZMA ../S4.ZIP . >/dev/null", {{"S4.ZIP", Unzip}}},
    {"sevenzip_ppmd", "7z a -tzip -mm=PPMd ../S5.ZIP . >/dev/null", {{"S5.ZIP", Unzip}}},
    {"sevenzip_copy", "7z a -tzip -mm=Copy ../S6.ZIP . >/dev/null", {{"S6.ZIP", Unzip}}},
    {"sevenzip_aes", "7z a -tzip -psecret -mem=AES256 ../S7.ZIP . >/dev/null", {{"S7.ZIP", Unzip}}},
    {"sevenzip_utf8", "7z a -tzip -mcu=on ../S8.ZIP . >/dev/null", {{"S8.ZIP", Unzip}}},
    // libarchive writing ZIP
    {"bsdtar_zip", "bsdtar --format zip -cf ../BT.ZIP .", {{"BT.ZIP", Unzip}}},
    {"bsdtar_zip_store", "bsdtar --format zip --options zip:compression=store -cf ../BS.ZIP .", {{"BS.ZIP", Unzip}}},
    {"bsdtar_zip_encrypted",
     "bsdtar --format zip --options zip:encryption=aes256 --passphrase pw -cf ../BA.ZIP . && "
     "bsdtar --format zip --options zip:encryption=zipcrypt --passphrase pw -cf ../BC.ZIP .",
     {{"BA.ZIP", Unzip}, {"BC.ZIP", Unzip}}},
    {"bsdtar_zip64", "bsdtar --format zip --options zip:zip64 -cf ../BZ.ZIP .", {{"BZ.ZIP", Unzip}}},
    {"zip_text_and_stored_suffixes", "zip -q -l ../ZL.ZIP a.txt Mixed.Txt && zip -q -r -n .txt ../ZX.ZIP .",
     {{"ZL.ZIP", Unzip}, {"ZX.ZIP", Unzip}}},
    {"python_zipfile", kPythonZips,
     {{"PST.ZIP", Unzip},
      {"PDF.ZIP", Unzip},
      {"PBZ.ZIP", Unzip},
      {"PLZ.ZIP", Unzip},
      {"PDIRS.ZIP", Unzip},
      {"PEMPTY.ZIP", Unzip},
      {"P64.ZIP", Unzip}}},
    {"jar", "jar cf ../J.JAR . && jar cfM ../JM.JAR .", {{"J.JAR", Unzip}, {"JM.JAR", Unzip}}},
    // lha (jlha): header levels 0 to 2, methods lh0 and lh5 to lh7
    {"lha_level0", "lha a0q ../L0.LZH . && lha a0zq ../L0Z.LZH .", {{"L0.LZH", Lhasa}, {"L0Z.LZH", Lhasa}}},
    {"lha_level0_lh6_lh7", "lha a0o6q ../L06.LZH . && lha a0o7q ../L07.LZH .", {{"L06.LZH", Lhasa}, {"L07.LZH", Lhasa}}},
    {"lha_level1", "lha a1q ../L1.LZH . && lha a1zq ../L1Z.LZH .", {{"L1.LZH", Lhasa}, {"L1Z.LZH", Lhasa}}},
    {"lha_level1_lh6_lh7", "lha a1o6q ../L16.LZH . && lha a1o7q ../L17.LZH .", {{"L16.LZH", Lhasa}, {"L17.LZH", Lhasa}}},
    {"lha_level2", "lha a2q ../L2.LZH . && lha a2zq ../L2Z.LZH .", {{"L2.LZH", Lhasa, true}, {"L2Z.LZH", Lhasa, true}}},
    {"lha_level2_lh6_lh7",
     "lha a2o6q ../L26.LZH . && lha a2o7q ../L27.LZH .",
     {{"L26.LZH", Lhasa, true}, {"L27.LZH", Lhasa, true}}},
    // arj
    {"arj_methods",
     "for m in 0 1 2 3 4; do arj a -m$m -r -y ../R$m.ARJ >/dev/null || exit 1; done",
     {{"R0.ARJ", Arj, true}, {"R1.ARJ", Arj, true}, {"R2.ARJ", Arj, true}, {"R3.ARJ", Arj, true}, {"R4.ARJ", Arj, true}, {"R1.ARJ", SevenZip, true}}},
    {"arj_directories_and_links", "arj a -a1 -r -y ../RD.ARJ >/dev/null", {{"RD.ARJ", Arj, true}, {"RD.ARJ", SevenZip, true}}},
    {"arj_self_extracting",
     "arj a -je -y ../RSFX a.txt Mixed.Txt >/dev/null && mv ../RSFX ../RSFX.EXE && "
     "arj a -je1 -y ../RJR a.txt Mixed.Txt >/dev/null && mv ../RJR ../RJR.EXE",
     {{"RSFX.EXE", Arj, true}, {"RJR.EXE", Arj, true}}},
    {"arj_garbled", "arj a -gsecret -y ../RG.ARJ a.txt Mixed.Txt >/dev/null", {{"RG.ARJ", Arj, true}}},
    {"arj_volumes", "arj a -v30K -y ../RV.ARJ rnd.bin a.txt >/dev/null",
     {{"RV.ARJ", Arj, true}, {"RV.A01", Arj, true}, {"RV.A02", Arj, true}}},
    {"arj_long_name_format", "arj a -hf1 -r -y ../RF.ARJ >/dev/null", {{"RF.ARJ", Arj, true}}},
    {"arj_jm", "arj a -jm -y ../RM.ARJ a.txt Mixed.Txt >/dev/null", {{"RM.ARJ", Arj, true}}},
    {"arj_comments",
     "printf 'an archive comment\\n' > ../cmt && arj a -z../cmt -y ../RC.ARJ a.txt >/dev/null && "
     "arj c ../RC.ARJ a.txt -z../cmt -y >/dev/null",
     {{"RC.ARJ", Arj, true}}},
    {"arj_chapters",
     "arj a -jb -y ../RCH.ARJ a.txt >/dev/null && arj a -jb -y ../RCH.ARJ Mixed.Txt >/dev/null && "
     "arj a -jb -y ../RCH.ARJ a.txt >/dev/null && arj d -jb -y ../RCH.ARJ Mixed.Txt >/dev/null",
     {{"RCH.ARJ", Arj, true}}},
    {"arj_ansi_code_page", kArjAnsiMembers, {{"RA.ARJ", Arj, true}}},
    {"arj_long_names", "arj a -r -y ../RL.ARJ 'longdir_name_here/*' 'sub/*' >/dev/null", {{"RL.ARJ", Arj, true}}},
    // arc: crunched, stored, squashed, image mode, encrypted, moved
    {"arc_methods",
     "arc a ../CA.ARC a.txt Advice.class Mixed.Txt empty.txt rnd.bin rle.txt 'my file.txt' >/dev/null && "
     "arc as ../CS.ARC a.txt Mixed.Txt rnd.bin >/dev/null && arc aq ../CQ.ARC a.txt Mixed.Txt rle.txt >/dev/null && "
     "arc ai ../CI.ARC a.txt Mixed.Txt >/dev/null && arc agsecret ../CG.ARC a.txt Mixed.Txt >/dev/null && "
     "cp a.txt moved.txt && arc m ../CM.ARC moved.txt Mixed.Txt >/dev/null",
     {{"CA.ARC", ArcV},
      {"CS.ARC", ArcV},
      {"CQ.ARC", ArcV},
      {"CI.ARC", ArcV},
      {"CG.ARC", ArcV},
      {"CM.ARC", ArcV},
      {"CA.ARC", Nomarch},
      {"CQ.ARC", Nomarch},
      {"CA.ARC", Lsar}}},
    {"lzh_of_many_systems", "true",
     {{"BL0.LZH", Lhasa},
      {"BL1.LZH", Lhasa},
      {"BL2.LZH", Lhasa, true},
      {"BL3.LZH", Lhasa, true}},
     {},
     BuildLzhOfManySystems},
    {"byte_built", "true",
     {{"METHODS.ARC", Lsar}, {"P.PAK", Lsar}, {"O.ZOO", Lsar}},
     {},
     BuildByteArchives},
    // other formats, some holding archives: no archive to lupe
    {"foreign_formats",
     "zip -q -0 ../IN.ZIP a.txt && arj a -y ../IN.ARJ a.txt >/dev/null && cd .. && "
     "tar cf T.TAR IN.ZIP IN.ARJ && tar czf T.TGZ IN.ZIP && 7z a -mx0 S.7Z IN.ZIP >/dev/null && "
     "gzip -c IN.ZIP > G.GZ && bzip2 -c IN.ZIP > B.BZ2 && xz -c IN.ZIP > X.XZ && zstd -q -c IN.ZIP > Z.ZST && "
     "bsdtar --format cpio -cf C.CPI IN.ZIP && printf 'Rar!\\032\\007\\000' | cat - IN.ZIP > R.RAR && "
     "ar rc A.A IN.ZIP IN.ARJ && lz4 -q IN.ZIP L.LZ4 && lz4 -q -l IN.ARJ L.LZL",
     {},
     {"T.TAR", "T.TGZ", "S.7Z", "G.GZ", "B.BZ2", "X.XZ", "Z.ZST", "C.CPI", "R.RAR", "A.A", "L.LZ4", "L.LZL"}},
};

// Bytes that do not compress, the same on every run.
void WriteNoise(const std::string& path, std::size_t size) {
  std::ofstream out(path, std::ios::binary);
  std::uint32_t x = 12345;
  for (std::size_t i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    out.put(static_cast<char>(x >> 23));
  }
}

class PeerMatrix : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    for (const char* tool : {"lhasa", "unzip", "unzipsfx", "arj", "lsar", "lha", "zip", "7z", "arc", "nomarch",
                             "bsdtar", "python3", "jar", "zstd", "xz", "bzip2", "lz4", "ar"})
      ASSERT_EQ(std::system((std::string("command -v ") + tool + " >/dev/null").c_str()), 0)
          << tool << " missing: tools/deps.sh installs it";
    for (const auto& [name, size] : std::vector<std::pair<std::string, std::size_t>>{
             {"s/a.txt", 1800}, {"s/Mixed.Txt", 2600}, {"s/my file.txt", 60}, {"s/Müller.txt", 144},
             {"s/empty.txt", 0}, {"s/+plus.txt", 7}, {"s/Advice.class", 90}, {"s/sub/b.dat", 1900}, {"s/sub/deep/c.txt", 1100},
             {"s/longdir_name_here/A very long file name.text", 30}})
      dir.WriteFile(name, size);
    std::ofstream(dir / "s/rle.txt") << std::string(82, 'a');
    WriteNoise(dir / "s/rnd.bin", 70000);
    ASSERT_TRUE(dir.Shell("cd s && ln -s a.txt link.txt && find . -exec touch -h -d '1994-05-06 12:34:56' {} +"));
  }

  TempDir dir;
};

TEST_P(PeerMatrix, LupeListsWhatThePeerLists) {
  const Case& c = GetParam();
  if (c.build != nullptr) c.build(dir);
  ASSERT_TRUE(dir.Shell(std::string("cd s && ") + c.command)) << c.command;
  for (const Check& check : c.checks) {
    const PlainRun run = RunLupePlain(kLupe, dir.Path(), dir.Path(), check.file);
    ASSERT_EQ(run.exitCode, 0) << check.file;
    ASSERT_EQ(run.files.size(), 1u) << check.file << "\n" << run.text;
    const ListedFile& listed = run.files.front();
    ASSERT_FALSE(listed.noArchive) << check.file;
    ExpectListedAsPeer(listed, check.peer(dir / check.file), check.keepCase, check.file);
  }
  for (const char* file : c.foreign) {
    const PlainRun run = RunLupePlain(kLupe, dir.Path(), dir.Path(), file);
    ASSERT_EQ(run.exitCode, 0) << file;
    ASSERT_EQ(run.files.size(), 1u) << file << "\n" << run.text;
    EXPECT_TRUE(run.files.front().noArchive) << file << "\n" << run.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, PeerMatrix, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.id); });

}  // namespace

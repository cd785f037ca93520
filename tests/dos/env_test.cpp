// The environment copy: the size rule of SetEnvVar and the host form children receive.
#include <cstdlib>

#include "dos/environment.h"
#include "dos/system.h"
#include "dos_fixture.h"

namespace {

// 64-byte block holding "A=1" (4 bytes with its zero).
void SmallBlock() { dos::MakeEnvironmentCopyFrom({"A=1"}, 64); }

// Puts an environment variable back at the end of its scope, also when a failed ASSERT leaves the
// test early. A variable that was unset is removed again, not left empty.
class SavedVariable {
 public:
  explicit SavedVariable(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) {
      had_ = true;
      value_ = value;
    }
  }
  ~SavedVariable() {
    if (had_)
      setenv(name_, value_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* name_;
  bool had_ = false;
  std::string value_;
};

}  // namespace

TEST(DosEnv, SetEnvVarFillsTheBlockExactly) {
  SmallBlock();
  ASSERT_EQ(dos::EnvironmentUsed(), 4u);
  // Used 4 + "NAME=" 5 + value 53 + 2 = 64: exactly full.
  EXPECT_TRUE(dos::SetEnvVar("NAME", std::string(53, 'v')));
  // EnvironmentUsed gives 4 + 5 + 53 + 1 = 63 here: the entry's own zero is counted, the block's
  // last byte is not.
  EXPECT_EQ(dos::EnvironmentUsed() + 1, dos::EnvironmentSize());
  SmallBlock();
  // One character more needs 4 + 5 + 54 + 2 = 65 bytes.
  EXPECT_FALSE(dos::SetEnvVar("NAME", std::string(54, 'v')));
  EXPECT_EQ(dos::EnvironmentEntries(), std::vector<std::string>{"A=1"});  // a failed call changes nothing
}

TEST(DosEnv, ReplacingAndDeleting) {
  SmallBlock();
  ASSERT_TRUE(dos::SetEnvVar("NAME", std::string(53, 'v')));
  // The block has 63 bytes in use, and OTHER=x would need 6 + 1 + 2 more.
  EXPECT_FALSE(dos::SetEnvVar("OTHER", "x"));
  EXPECT_TRUE(dos::SetEnvVar("NAME", "short"));  // shorter always fits
  // With the short value 4 + 5 + 5 + 1 = 15 bytes are in use. Adding the new entry on top would
  // need 15 + 5 + 53 + 2 = 75; with the old one taken out first it is 64 again.
  EXPECT_TRUE(dos::SetEnvVar("name", std::string(53, 'w')));  // the old entry's room counts
  EXPECT_EQ(dos::GetEnvVar("NAME"), std::string(53, 'w'));
  // An equals sign at the end of the name is accepted, and an empty value deletes the entry.
  EXPECT_TRUE(dos::SetEnvVar("NAME=", ""));
  EXPECT_EQ(dos::GetEnvVar("NAME"), "");
  EXPECT_EQ(dos::EnvironmentEntries(), std::vector<std::string>{"A=1"});
  EXPECT_FALSE(dos::SetEnvVar("", "x"));
}

TEST(DosEnv, NamesAreComparedUpperCase) {
  dos::MakeEnvironmentCopyFrom({"path=lower", "ARJ_SW=-jm"}, 256);
  // The name asked for is turned to upper case, the stored one is not, so an entry that arrived
  // with a lower case name cannot be found.
  EXPECT_EQ(dos::GetEnvVar("path"), "");
  EXPECT_EQ(dos::GetEnvVar("arj_sw"), "-jm");
  EXPECT_TRUE(dos::SetEnvVar("Arj_Sw", "-m1"));
  EXPECT_EQ(dos::EnvironmentEntries(), (std::vector<std::string>{"path=lower", "ARJ_SW=-m1"}));
}

TEST(DosEnv, DetectionAnswersForLinux) {
  int major = 0;
  int minor = 0;
  dos::TrueDosVersion(major, minor);
  EXPECT_EQ(major * 100 + minor, 622);
  EXPECT_EQ(dos::DosMajor(), 6);
  EXPECT_EQ(dos::DosMinor(), 22);
  EXPECT_FALSE(dos::EmsPresent());
  EXPECT_EQ(dos::EmsFreeBytes(), 0u);
  EXPECT_FALSE(dos::XmsPresent());
  EXPECT_FALSE(dos::Uses4Dos());
  EXPECT_FALSE(dos::DriveAIsB());
  EXPECT_EQ(dos::XmsMove(0, 1, 0, 0, 0), 0xA5);
  EXPECT_EQ(dos::XmsMove(10, 0, 0, 0, 0), 0xA5);
  EXPECT_TRUE(dos::PrinterReady(255));
}

TEST_F(DosDrivesTest, EnvironmentCopyIsInDosFormAndChildrenGetHostForm) {
  SavedVariable path("PATH");
  SavedVariable temp("TEMP");
  SavedVariable greeting("GREETING");
  SavedVariable arjSw("ARJ_SW");
  MakeDir("c/bin");
  MakeDir("d/Temporary Files");
  // The list has an empty element between the two colons and a directory on no drive. Neither
  // appears in the DOS form, nor later in the PATH the children get.
  const std::string hostPath = Host("c/bin") + "::" + Host("d") + ":/not/mapped";
  setenv("PATH", hostPath.c_str(), 1);
  setenv("TEMP", Host("d/Temporary Files").c_str(), 1);
  setenv("GREETING", "Grüße, 日本", 1);
  setenv("ARJ_SW", "-jm", 1);

  dos::MakeEnvironmentCopy("C:\\prog");
  EXPECT_EQ(dos::GetEnvVar("PATH"), "C:\\prog;C:\\BIN;D:\\");
  // The long name with a space appears as its short alias, which has to lead back to the same
  // directory below.
  EXPECT_EQ(dos::GetEnvVar("TEMP"), "D:\\TEMPOR~1");
  EXPECT_EQ(dos::GetEnvVar("ARJ_SW"), "-jm");

  ASSERT_TRUE(dos::SetEnvVar("TMPARC", "D:\\TEMPOR~1"));
  ASSERT_TRUE(dos::SetEnvVar("ARJ_SW", "-jm -wD:\\TEMPOR~1"));
  // The brackets show which values pass through the given function: ARJ_SW does, while paths and
  // the untouched greeting do not.
  const auto host = dos::HostEnvironment([](std::string_view value) { return "[" + std::string(value) + "]"; });
  auto valueOf = [&](const std::string& name) {
    for (const std::string& entry : host)
      if (entry.compare(0, name.size() + 1, name + "=") == 0) return entry.substr(name.size() + 1);
    return std::string("<none>");
  };
  // C:\prog was never created in the tree, and still gets a host path.
  EXPECT_EQ(valueOf("PATH"), Host("c/prog") + ":" + Host("c/bin") + ":" + Host("d"));
  EXPECT_EQ(valueOf("TEMP"), Host("d/Temporary Files"));  // unchanged: as received
  // TMPARC was set in DOS form and has no received value to fall back on, so its alias is resolved
  // to the long host name.
  EXPECT_EQ(valueOf("TMPARC"), Host("d/Temporary Files"));
  EXPECT_EQ(valueOf("GREETING"), "Grüße, 日本");
  EXPECT_EQ(valueOf("ARJ_SW"), "[-jm -wD:\\TEMPOR~1]");
}

TEST_F(DosDrivesTest, PathVariablesAreTakenInDosFormAndInHostForm) {
  SavedVariable acnf("ACNF"), acol("ACOL"), arou("AROU"), path("PATH"), comspec("COMSPEC");
  MakeDir("c/conf");
  MakeFile("c/conf/trovam.cnf");
  MakeDir("c/bin");
  MakeFile("d/farben.col");
  setenv("ACNF", "C:\\CONF\\TROVAM.CNF", 1);       // as the installer writes it
  setenv("ACOL", Host("d/farben.col").c_str(), 1);   // a host path
  // No such file exists, so the host form keeps the name as written, whereas TROVAM.CNF is matched
  // to the existing trovam.cnf.
  setenv("AROU", "D:\\TROVAM.ROU", 1);
  setenv("PATH", "C:\\BIN;D:\\", 1);                // ';' : a DOS list
  setenv("COMSPEC", "C:\\BIN\\SH", 1);
  // An empty program directory adds nothing in front of PATH.
  dos::MakeEnvironmentCopy("");
  EXPECT_EQ(dos::GetEnvVar("ACNF"), "C:\\CONF\\TROVAM.CNF");
  EXPECT_EQ(dos::GetEnvVar("ACOL"), "D:\\FARBEN.COL");
  EXPECT_EQ(dos::GetEnvVar("PATH"), "C:\\BIN;D:\\");
  EXPECT_EQ(dos::GetEnvVar("COMSPEC"), "C:\\BIN\\SH");

  // Children get host paths, whichever form came in.
  const auto host = dos::HostEnvironment();
  auto valueOf = [&](const std::string& name) {
    for (const std::string& entry : host)
      if (entry.compare(0, name.size() + 1, name + "=") == 0) return entry.substr(name.size() + 1);
    return std::string("<none>");
  };
  EXPECT_EQ(valueOf("ACNF"), Host("c/conf/trovam.cnf"));
  EXPECT_EQ(valueOf("ACOL"), Host("d/farben.col"));
  EXPECT_EQ(valueOf("AROU"), Host("d/TROVAM.ROU"));
  EXPECT_EQ(valueOf("PATH"), Host("c/bin") + ":" + Host("d"));
}

TEST_F(DosDrivesTest, ProgramDirectoryAlreadyOnPathInOtherCaseIsAddedAgain) {
  SavedVariable path("PATH");
  MakeDir("c/PROG");
  setenv("PATH", Host("c/PROG").c_str(), 1);
  dos::MakeEnvironmentCopy("C:\\PROG");
  EXPECT_EQ(dos::GetEnvVar("PATH"), "C:\\PROG");
  // The search for the program directory in PATH respects case: C:\PROG was recognised above,
  // c:\prog is not and goes in front as a second entry.
  dos::MakeEnvironmentCopy("c:\\prog");
  EXPECT_EQ(dos::GetEnvVar("PATH"), "c:\\prog;C:\\PROG");
}

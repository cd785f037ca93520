// RunProgram and RunUserCommand with real child processes: small shell scripts in a temporary
// drive C record their argv, working directory and environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "dos/drives.h"
#include "dos/environment.h"
#include "dos/files.h"
#include "dos/launcher.h"
#include "dos/paths.h"
#include "dos/program_lookup.h"
#include "read_file.h"

namespace dos {
namespace {

void WriteFile(const std::string& path, const std::string& text, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary) << text;
  chmod(path.c_str(), mode);
}

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

class LauncherRun : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/launcherXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    base_ = pattern;
    c_ = base_ + "/c";
    for (const char* dir : {"", "/bin", "/prog", "/tmp", "/work", "/data"}) mkdir((c_ + dir).c_str(), 0755);
    savedCwd_ = getcwd(nullptr, 0);
    ASSERT_EQ(chdir((c_ + "/work").c_str()), 0);
    setenv("TROVAM_DRIVES", ("C=" + c_ + ";Z=/").c_str(), 1);
    InitDrives();

    // PROBE.EXE: records where and how it ran, one item a line, and writes to standard output.
    WriteFile(c_ + "/bin/probe",
              "#!/bin/sh\n"
              "{ printf 'cwd=%s\\n' \"$(pwd)\"\n"
              "  for a in \"$@\"; do printf 'arg=%s\\n' \"$a\"; done\n"
              "  printf 'PATH=%s\\nARJ_SW=%s\\nTEMP=%s\\n' \"$PATH\" \"$ARJ_SW\" \"$TEMP\"\n"
              "} > '" + c_ + "/probe.out'\n"
              "echo probe-stdout\n",
              0755);
    WriteFile(c_ + "/bin/fail", "#!/bin/sh\nexit \"$1\"\n", 0755);
    WriteFile(c_ + "/bin/killer", "#!/bin/sh\ntouch '" + c_ + "/killer.ran'\nkill -9 $$\n", 0755);
    WriteFile(c_ + "/bin/bad.exe", "#!/bin/sh\nexit 0\n", 0644);
    WriteFile(c_ + "/data/a.txt", "Zeile eins\nZeile zwei\n");

    setenv("PATH", (c_ + "/bin:/usr/bin:/bin").c_str(), 1);
    setenv("TEMP", (c_ + "/tmp").c_str(), 1);
    setenv("ARJ_SW", ("-jm -w" + c_ + "/tmp").c_str(), 1);
    unsetenv("COMSPEC");
    MakeEnvironmentCopy("C:\\PROG");
    BeforeChildHook = nullptr;
    AfterChildHook = nullptr;
    ArgumentHook = nullptr;
  }

  void TearDown() override {
    BeforeChildHook = nullptr;
    AfterChildHook = nullptr;
    ArgumentHook = nullptr;
    EXPECT_EQ(chdir(savedCwd_), 0);
    free(savedCwd_);
    const std::string command = "rm -rf '" + base_ + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }

  std::vector<std::string> ProbeArgs() {
    std::vector<std::string> args;
    for (const std::string& line : Lines(ReadFile(c_ + "/probe.out")))
      if (line.starts_with("arg=")) args.push_back(line.substr(4));
    return args;
  }
  std::string ProbeValue(const std::string& key) {
    for (const std::string& line : Lines(ReadFile(c_ + "/probe.out")))
      if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
    return "<missing>";
  }

  std::string base_, c_;
  char* savedCwd_ = nullptr;
};

TEST_F(LauncherRun, ProgramWithPathGetsArgumentsDirectoryAndHostEnvironment) {
  ASSERT_TRUE(RunProgram("C:\\BIN\\PROBE.EXE l \"X Y\" C:\\DATA\\A.TXT *.* -wC:\\TMP", true, SwapMethodDefault));
  EXPECT_TRUE(LastRun.Started);
  EXPECT_EQ(ChildExitCode(), 0);
  EXPECT_EQ(ProbeArgs(), (std::vector<std::string>{"l", "X Y", c_ + "/data/a.txt", "*.*", "-w" + c_ + "/tmp"}));
  EXPECT_EQ(ProbeValue("cwd"), c_ + "/work");
  EXPECT_EQ(ProbeValue("PATH"), c_ + "/prog:" + c_ + "/bin:/usr/bin:/bin");
  EXPECT_EQ(ProbeValue("TEMP"), c_ + "/tmp");
  EXPECT_EQ(ProbeValue("ARJ_SW"), "-jm -w" + c_ + "/tmp");
}

TEST_F(LauncherRun, ChildStartsInTheCurrentDosDirectory) {
  ASSERT_EQ(ChangeDir("C:\\DATA"), 0);
  ASSERT_TRUE(RunProgram("PROBE.EXE A.TXT"));
  EXPECT_EQ(ProbeValue("cwd"), c_ + "/data");
  EXPECT_EQ(ProbeArgs(), std::vector<std::string>{"a.txt"});  // the DOS name reaches the host name
}

TEST_F(LauncherRun, LookupFindsHostExecutablesUnderTheirDosNames) {
  const FoundProgram probe = FindProgramFile("PROBE.EXE", GetEnvVar("PATH"));
  EXPECT_EQ(probe.Kind, ProgramKind::Binary);
  EXPECT_EQ(probe.DosPath, "C:\\BIN\\PROBE.EXE");
  EXPECT_EQ(probe.HostPath, c_ + "/bin/probe");
  const FoundProgram arj = FindProgramFile("ARJ.EXE", "Z:\\USR\\BIN");
  EXPECT_EQ(arj.DosPath, "Z:\\USR\\BIN\\ARJ.EXE");
  EXPECT_EQ(arj.HostPath, "/usr/bin/arj");
  EXPECT_EQ(HostProgramFile("Z:\\USR\\BIN\\ARJ.EXE"), "/usr/bin/arj");
  EXPECT_EQ(FindCommandWord("more", "Z:\\USR\\BIN").HostPath, "/usr/bin/more");
  EXPECT_EQ(FindProgramFile("NOTHERE.EXE", GetEnvVar("PATH")).Kind, ProgramKind::None);
  EXPECT_EQ(FindProgramFile("*.EXE", GetEnvVar("PATH")).Kind, ProgramKind::None);
}

TEST_F(LauncherRun, RedirectionOfADirectProgramCutsTheArguments) {
  ASSERT_TRUE(RunProgram("C:\\BIN\\PROBE.EXE l X >OUT", true, SwapMethodDefault));
  EXPECT_EQ(ProbeArgs(), (std::vector<std::string>{"l", "X"}));
  EXPECT_EQ(ReadFile(c_ + "/work/OUT"), "probe-stdout\n");
  ASSERT_TRUE(RunProgram("C:\\BIN\\PROBE.EXE again>>OUT", false, 0));
  EXPECT_EQ(ReadFile(c_ + "/work/OUT"), "probe-stdout\nprobe-stdout\n");
  EXPECT_EQ(ProbeArgs(), std::vector<std::string>{"again"});
}

TEST_F(LauncherRun, CommandsWithoutExtensionGoToTheCommandProcessor) {
  ASSERT_TRUE(RunProgram("MORE< C:\\DATA\\A.TXT >C:\\OUT.TXT"));
  EXPECT_EQ(ReadFile(c_ + "/out.txt").empty() ? ReadFile(c_ + "/OUT.TXT") : ReadFile(c_ + "/out.txt"),
            "Zeile eins\nZeile zwei\n");
  EXPECT_TRUE(LastRun.ThroughCommandProcessor);
  ASSERT_TRUE(RunProgram("probe eins zwei"));
  EXPECT_TRUE(LastRun.ThroughCommandProcessor);
  EXPECT_EQ(ProbeArgs(), (std::vector<std::string>{"eins", "zwei"}));
  ASSERT_TRUE(RunProgram("PROBE.EXE eins"));
  EXPECT_FALSE(LastRun.ThroughCommandProcessor);
}

TEST_F(LauncherRun, CommandProcessorGetsTheLineWordByWordQuoted) {
  // COMSPEC names a recording shell, so the composed line itself can be checked.
  WriteFile(c_ + "/bin/myshell", "#!/bin/sh\nprintf 'arg=%s\\n' \"$@\" > '" + c_ + "/probe.out'\n", 0755);
  ASSERT_TRUE(SetEnvVar("COMSPEC", "C:\\BIN\\MYSHELL"));
  ASSERT_TRUE(RunProgram("MORE< C:\\DATA\\A.TXT | PROBE \"it's\" >>NUL"));
  EXPECT_EQ(ProbeArgs(), (std::vector<std::string>{
                             "-c", "'/usr/bin/more' < '" + c_ + "/data/a.txt' | '" + c_ + "/bin/probe' 'it'\\''s' >> '/dev/null'"}));
}

TEST_F(LauncherRun, NoCharacterOfANameChangesWhatRuns) {
  const std::string evil = "a;touch PWNED $(id).ARJ";
  // A real archive under that name, made with arj directly.
  ASSERT_EQ(chdir((c_ + "/data").c_str()), 0);
  const std::string make = "arj a -i -y '" + c_ + "/" + evil + "' a.txt >/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0);
  ASSERT_EQ(chdir((c_ + "/work").c_str()), 0);

  const std::string dosName = DosPathOf(c_ + "/" + evil);  // its alias, the way listings show it
  ASSERT_FALSE(dosName.empty());
  const std::string lines[] = {
      "ARJ l \"C:\\" + evil + "\" >C:\\LIST1.TXT",                  // command processor, typed name
      "ARJ.EXE l " + dosName + " >C:\\LIST2.TXT",                   // found along PATH, alias
      "Z:\\USR\\BIN\\ARJ.EXE l \"C:\\" + evil + "\" | MORE >C:\\LIST3.TXT",  // pipe
  };
  for (const std::string& line : lines) {
    ASSERT_TRUE(RunProgram(line)) << line;
    EXPECT_EQ(ChildExitCode(), 0) << line;
  }
  for (const char* list : {"/LIST1.TXT", "/LIST2.TXT", "/LIST3.TXT"})
    EXPECT_NE(ReadFile(c_ + list).find("a.txt"), std::string::npos) << list << ReadFile(c_ + list);

  ASSERT_TRUE(RunProgram("PROBE " + evil + " \"`touch PWNED` 'q' $HOME *\" >NUL"));
  EXPECT_EQ(ProbeArgs(), (std::vector<std::string>{"a;touch", "PWNED", "$(id).ARJ", "`touch PWNED` 'q' $HOME *"}));
  for (const char* dir : {"/work", "/data", ""}) EXPECT_FALSE(Exists(c_ + dir + "/PWNED")) << dir;
}

TEST_F(LauncherRun, BatchFilesRunThroughTheInterpreter) {
  WriteFile(c_ + "/job.bat",
            "@ECHO OFF\r\nREM a comment\r\nECHO Hallo %1\r\nECHO.\r\nC:\\BIN\\PROBE.EXE %1 %2\r\nFAIL.EXE 3\r\n");
  ASSERT_TRUE(RunProgram("C:\\JOB.BAT eins zwei >C:\\OUT.TXT"));  // with path
  EXPECT_EQ(ChildExitCode(), 3);
  EXPECT_EQ(ReadFile(c_ + "/OUT.TXT"), "Hallo eins\n\nprobe-stdout\n");
  EXPECT_EQ(ProbeArgs(), (std::vector<std::string>{"eins", "zwei"}));

  ASSERT_EQ(ChangeDir("C:\\"), 0);
  ASSERT_TRUE(RunProgram("JOB drei >OUT2.TXT"));  // without extension, through the command processor
  EXPECT_EQ(ReadFile(c_ + "/OUT2.TXT"), "Hallo drei\n\nprobe-stdout\n");
  ASSERT_TRUE(RunProgram("job.bat \"vier f\x81nf\" >OUT3.TXT"));  // found in the current directory
  EXPECT_EQ(ProbeArgs(), std::vector<std::string>{"vier f\xC3\xBCnf"});
  ASSERT_TRUE(RunBatchFile("JOB.BAT", "sechs >OUT4.TXT"));
  EXPECT_EQ(ReadFile(c_ + "/OUT4.TXT"), "Hallo sechs\n\nprobe-stdout\n");
  EXPECT_EQ(ChildExitCode(), 3);
  // A quoted operator stays text inside the batch file too.
  ASSERT_TRUE(RunProgram("C:\\JOB.BAT \"a>b\" >OUT5.TXT"));
  EXPECT_EQ(ProbeArgs(), std::vector<std::string>{"a>b"});
  EXPECT_FALSE(Exists(c_ + "/b"));
  EXPECT_TRUE(RunProgram("FAIL.EXE 0 X.BTM"));  // ".BTM" anywhere: the command processor
  EXPECT_TRUE(LastRun.ThroughCommandProcessor);
}

TEST_F(LauncherRun, ExitCodesSignalsAndHooks) {
  std::vector<std::string> events;
  BeforeChildHook = [&] { events.push_back(Exists(c_ + "/killer.ran") ? "before:ran" : "before"); };
  AfterChildHook = [&] { events.push_back(Exists(c_ + "/killer.ran") ? "after:ran" : "after"); };

  ASSERT_TRUE(RunProgram("C:\\BIN\\FAIL.EXE 7"));
  EXPECT_EQ(ChildExitCode(), 7);
  ASSERT_TRUE(RunProgram("C:\\BIN\\KILLER.EXE"));
  EXPECT_EQ(ChildExitCode(), 255);
  EXPECT_EQ(events, (std::vector<std::string>{"before", "after", "before", "after:ran"}));
}

TEST_F(LauncherRun, RunsThatDoNotStartSaySo) {
  int hookCalls = 0;
  BeforeChildHook = [&] { ++hookCalls; };
  struct Case { const char* line; int dosError; };
  const Case cases[] = {
      {"C:\\NOPE\\X.EXE a", 2},       // program given with a path that does not exist
      {"C:\\BIN\\BAD.EXE", 5},        // not executable: the start itself fails
      {"C:\\BIN\\PROBE.EXE >", 1},    // redirection without a name
      {"C:\\BIN\\PROBE.EXE <C:\\NOPE.TXT", 2},
  };
  for (const Case& c : cases) {
    RunProgram("C:\\BIN\\FAIL.EXE 4");
    EXPECT_FALSE(RunProgram(c.line)) << c.line;
    EXPECT_FALSE(LastRun.Started) << c.line;
    EXPECT_EQ(ChildExitCode(), -1) << c.line;
    EXPECT_EQ(LastRun.DosError, c.dosError) << c.line;
  }
  EXPECT_GE(hookCalls, 4);
}

TEST_F(LauncherRun, TypedDosPathsStayOneWordAndWildcardsMatchTheDosWay) {
  WriteFile(c_ + "/data/A&B $(touch PWNED).txt", "und\n");
  WriteFile(c_ + "/data/old.bak", "1");
  WriteFile(c_ + "/data/Zweite Sicherung.BAK", "2");
  WriteFile(c_ + "/data/.versteckt.bak", "3");
  WriteFile(c_ + "/data/keep.txt", "4");
  // The alias of the name holds "&" and "$(", as DOS names may.
  ASSERT_TRUE(RunUserCommand("cat C:\\DATA\\A&B$(T~1.TXT >C:\\CAT.TXT"));
  EXPECT_EQ(ReadFile(c_ + "/CAT.TXT"), "und\n");
  EXPECT_FALSE(FileExists("C:\\DATA\\PWNED"));
  ASSERT_TRUE(RunUserCommand("rm C:\\DATA\\*.bak"));
  EXPECT_FALSE(FileExists("C:\\DATA\\OLD.BAK"));
  EXPECT_FALSE(FileExists("C:\\DATA\\ZWEITE~1.BAK"));
  EXPECT_TRUE(FileExists("C:\\DATA\\VERSTE~1.BAK"));  // hidden: DOS wildcards leave it
  EXPECT_TRUE(FileExists("C:\\DATA\\KEEP.TXT"));
  // A pattern that matches nothing reaches the command as it is, not as a host glob.
  ASSERT_TRUE(RunUserCommand("ls C:\\DATA\\*.ZIP 2>C:\\LS.TXT"));
  EXPECT_NE(ChildExitCode(), 0);
  EXPECT_NE(ReadFile(c_ + "/LS.TXT").find("*.ZIP"), std::string::npos);
}

TEST_F(LauncherRun, TypedCommandsRunAsTypedWithDosPathsTranslated) {
  ASSERT_TRUE(RunUserCommand("echo $((6*7)) a\\.b >C:\\TYPED.TXT; exit 5"));
  EXPECT_EQ(ChildExitCode(), 5);
  EXPECT_EQ(ReadFile(c_ + "/TYPED.TXT"), "42 a.b\n");
  // The DOS shell names COMSPEC itself: "/C" and what follows is the typed command.
  ASSERT_TRUE(SetEnvVar("COMSPEC", "Z:\\BIN\\SH"));
  ASSERT_TRUE(RunProgram("Z:\\BIN\\SH /C cat C:\\DATA\\A.TXT > C:\\TYPED2.TXT"));
  EXPECT_EQ(ReadFile(c_ + "/TYPED2.TXT"), "Zeile eins\nZeile zwei\n");
  ASSERT_TRUE(SetEnvVar("COMSPEC", ""));
  ASSERT_TRUE(RunProgram(" /C echo leer >C:\\TYPED3.TXT"));  // COMSPEC unset: "" + " /C " + command
  EXPECT_EQ(ReadFile(c_ + "/TYPED3.TXT"), "leer\n");
  EXPECT_TRUE(LastRun.ThroughCommandProcessor);
}

TEST_F(LauncherRun, ArgumentHookTranslatesForOneProgram) {
  ArgumentHook = [](std::string_view program, std::string_view word, std::size_t, std::vector<std::string>& out) {
    // PROBE found without extension is PROBE.COM (.COM is tried first), so compare base names.
    if (!program.ends_with("\\PROBE.COM") || word != "*.DOC") return false;
    out = {"*.[dD][oO][cC]"};
    return true;
  };
  ASSERT_TRUE(RunProgram("PROBE *.DOC x.doc >NUL"));
  EXPECT_EQ(ProbeArgs(), (std::vector<std::string>{"*.[dD][oO][cC]", "x.doc"}));
}

}  // namespace
}  // namespace dos

namespace dos {
namespace {

// A program that asks on its terminal, run on a terminal of its own: the answerer sees the
// question and types the answer, the program sees a terminal, its exit code comes through, and
// runs started while the answerer answers (the batch line of a disk change) get none.
TEST_F(LauncherRun, AnsweredRunsGetATerminalOfTheirOwnAndTheirAnswers) {
  WriteFile(c_ + "/bin/asker",
            "#!/bin/sh\n"
            "[ -t 0 ] && [ -t 1 ] && echo terminal >'" + c_ + "/asker.out'\n"
            "for n in 1 2; do printf 'OK to go on (%s)? ' $n; read a; echo \"$n=$a\" >>'" + c_ + "/asker.out'; done\n"
            "exit 3\n",
            0755);
  WriteFile(c_ + "/bin/nested", "#!/bin/sh\ntty >>'" + c_ + "/nested.out'\n", 0755);
  std::vector<std::string> seen;
  {
    AnsweredRuns answered([&](std::string_view output) -> std::optional<std::string> {
      if (!output.ends_with("? ")) return std::nullopt;
      seen.emplace_back(output.substr(output.rfind("OK")));
      RunProgram("NESTED.EXE");
      return seen.size() == 1 ? "ja\n" : "nein\n";
    });
    ASSERT_TRUE(RunProgram("ASKER.EXE"));
  }
  EXPECT_EQ(ChildExitCode(), 3);
  EXPECT_EQ(ReadFile(c_ + "/asker.out"), "terminal\n1=ja\n2=nein\n");
  EXPECT_EQ(seen, (std::vector<std::string>{"OK to go on (1)? ", "OK to go on (2)? "}));
  // The nested runs and the next ordinary run have this process's terminal (or none), not the new one.
  const char* own = ttyname(STDIN_FILENO);
  const std::string ownLine = std::string(own == nullptr ? "not a tty" : own) + "\n";
  ASSERT_TRUE(RunProgram("NESTED.EXE"));
  EXPECT_EQ(ReadFile(c_ + "/nested.out"), ownLine + ownLine + ownLine);
}

}  // namespace
}  // namespace dos

#include "shell/arj_compose.h"

#include "config/session.h"
#include "dos/paths.h"
#include "shell/arj_members.h"
#include "text/strings.h"

namespace shell {
using config::Session;
using config::SessionSettings;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Text(std::string_view s) { return std::string(s); }

// A name with blanks or operator characters in double quotes, so that it stays one word. A name
// starting like a switch or a list file ("-Y.ARJ") gets ".\\" so that ARJ takes it as a name.
std::string OneWord(std::string s) {
  if (!s.empty() && (s.front() == '-' || s.front() == '!')) s = ".\\" + s;
  if (s.find_first_of(" \t<>|") == std::string::npos) return s;
  return "\"" + s + "\"";
}

// FileSpec as a command line takes it: a selection of picked members is matched with paths.
std::string SpecWords() {
  const SessionSettings& s = Session;
  const bool members = s.SelectionOfMembers && !s.SelFilePath.empty() && s.FileSpec == "!" + s.SelFilePath;
  return s.FileSpec + (members ? " -p" : "");
}

// A line whose output goes to a file cannot answer ARJ's question before each further volume:
// it is answered yes, so that every volume is listed (and nothing waits for an unseen answer).
std::string VolumeAnswer() { return VolumeSwitch().empty() ? "" : " -jyv"; }

// A switch with a path holding blanks stays one word in double quotes.
std::string QuotedSwitch(std::string s) {
  if (s.find_first_of(" \t<>|") == std::string::npos) return s;
  return "\"" + s + "\"";
}

}  // namespace

std::string VolumeSwitch() {
  const std::string& ext = Session.ArchiveExt;
  const bool volume = (!ext.empty() && IsDigit(ext[0])) ||
                      (ext.size() >= 2 && text::UpCaseChar(ext[0]) == 'A' && IsDigit(ext[1]));
  // The first volume of a set keeps its plain extension; without the switch ARJ cuts the member
  // that goes on in the next volume short and still reports success.
  return volume || MoreVolumesFollow(dos::HostPathOf(ArchivePath())) ? " -vva" : "";
}

std::string ArjProgramBase() {
  return text::JoinPath(text::DirPart(Session.ArjPath), text::BaseName(Session.ArjPath));
}

std::string ArchivePath() { return Session.ArchiveName + "." + Session.ArchiveExt; }

std::string ArchiveWord() { return OneWord(ArchivePath()); }

std::string ArjWord(std::string_view name) { return OneWord(Text(name)); }

namespace {

std::string RunnerTailWith(std::string_view volumeSwitch) {
  const SessionSettings& s = Session;
  return " " + s.SfxSwitch + Text(volumeSwitch) + " " + s.MethodSwitch + s.CrcSwitch + s.SubdirSwitch + " -w" + s.WorkDir;
}

// A command part that sets its own volumes (the backup's "a -vv..."): the current archive's
// volume switch would replace its volume size.
bool NamesItsOwnVolumes(std::string_view commandPart) {
  return commandPart.substr(0, 4) == "a -v";
}

}  // namespace

std::string RunnerTail() { return RunnerTailWith(VolumeSwitch()); }

std::string RunArjLine(std::string_view commandPart) {
  const std::string volumeSwitch = NamesItsOwnVolumes(commandPart) ? "" : VolumeSwitch();
  return Session.ArjPath + " " + Text(commandPart) + RunnerTailWith(volumeSwitch);
}

std::string MaskPassword(std::string_view line) {
  // A password runs to the next blank outside quotes: the launcher passes it as one word.
  std::string out;
  std::size_t i = 0;
  while (i < line.size()) {
    const bool atSwitch = (i == 0 || line[i - 1] == ' ') && i + 1 < line.size() && line[i] == '-' &&
                          (line[i + 1] == 'g' || line[i + 1] == 'G');
    if (!atSwitch) {
      out += line[i++];
      continue;
    }
    out += line.substr(i, 2);
    i += 2;
    std::size_t end = i;
    bool quoted = false;
    while (end < line.size() && (quoted || line[end] != ' ')) {
      if (line[end] == '"') quoted = !quoted;
      ++end;
    }
    if (end > i) out += "***";
    i = end;
  }
  return out;
}

std::string LetterCommandPart(std::string_view letter) {
  return Text(letter) + " " + ArchiveWord() + " " + SpecWords() + Session.PasswordSwitch;
}

std::string PickedEntriesLine(std::string_view letter, std::string_view listFile) {
  const SessionSettings& s = Session;
  return s.ArjPath + " " + Text(letter) + " " + ArchiveWord() + s.PasswordSwitch + VolumeSwitch() + " " +
         s.CrcSwitch + " -w" + s.WorkDir + " -p !" + Text(listFile);
}

std::string ListLine(std::string_view viewFile, bool backupFiles) {
  const SessionSettings& s = Session;
  return ArjProgramBase() + " l " + ArchiveWord() + " " + SpecWords() + s.CrcSwitch + VolumeSwitch() + VolumeAnswer() +
         " -jyco -i " + (backupFiles ? "-jg1" : "") + (s.ArjVersion24 ? " -ja1" : "") + ">" + Text(viewFile);
}

std::string ListCommandPart(bool backupFiles) {
  return "l " + ArchiveWord() + " " + SpecWords() + " -jp -jyco -i " + (backupFiles ? "-jg1" : "");
}

std::string VerboseListLine(std::string_view viewFile) {
  const SessionSettings& s = Session;
  return ArjProgramBase() + s.CrcSwitch + " v " + ArchiveWord() + " " + SpecWords() + s.SubdirSwitch + VolumeSwitch() +
         VolumeAnswer() + " -jyco -i>" + Text(viewFile);
}

std::string VerboseListCommandPart() {
  return "v " + ArchiveWord() + " " + SpecWords() + Session.SubdirSwitch + " -jp -jyco -i";
}

std::string PrintOutLine(std::string_view target, bool append) {
  const SessionSettings& s = Session;
  return ArjProgramBase() + " p " + ArchiveWord() + " " + SpecWords() + s.CrcSwitch + s.PasswordSwitch +
         VolumeSwitch() + VolumeAnswer() + (append ? " -jyco -i>>" : " -jyco -i>") + Text(target);
}

std::string ShowPickedCommandPart() {
  return "s " + ArchiveWord() + Session.PasswordSwitch + " " + SpecWords();
}

std::string ShowFilesCommandPart() {
  return "s " + ArchiveWord() + " " + SpecWords() + Session.PasswordSwitch + " -i";
}

std::string SearchSwitch(char contextDigit) {
  return "\"-jq+" + std::string(1, contextDigit) + "-" + Session.SearchString + "\"";
}

std::string SearchLine(std::string_view searchFile, char contextDigit) {
  const SessionSettings& s = Session;
  return ArjProgramBase() + " w " + ArchiveWord() + " " + SpecWords() + s.CrcSwitch + s.PasswordSwitch + VolumeSwitch() +
         VolumeAnswer() + " -jv -jyy- " + SearchSwitch(contextDigit) + ">" + Text(searchFile);
}

std::string SearchCommandPart(char contextDigit) {
  const SessionSettings& s = Session;
  return "w " + ArchiveWord() + " " + SpecWords() + s.PasswordSwitch + " -i -jyco -w" + s.WorkDir + " " +
         SearchSwitch(contextDigit);
}

std::string FreeParametersLine(std::string_view parameters) {
  const SessionSettings& s = Session;
  return s.ArjPath + " " + Text(parameters) + s.PasswordSwitch + " -w" + s.WorkDir + s.CrcSwitch;
}

std::string RoutineLine(std::string_view archiveFile, std::string_view fileSpec) {
  const SessionSettings& s = Session;
  return s.ArjPath + " u " + OneWord(Text(archiveFile)) + " " + Text(fileSpec) + " -jyco -w" + s.WorkDir +
         s.RoutineSubdirSwitch + s.CrcSwitch + s.PasswordSwitch + " " + s.MethodSwitch + " " + s.RoutineSfxSwitch;
}

std::string BackupCommandPart(const BackupCommand& c) {
  const SessionSettings& s = Session;
  return "a -vv" + c.WholeFiles + c.VolumeSize + (c.Reserve.empty() ? "" : " -v" + c.Reserve) + " " +
         OneWord(c.FirstVolume) + " " + c.FileSpec + c.ArchiveBits + " " + QuotedSwitch("-ji" + c.IndexFile) +
         (s.ArjVersion24 ? " -hi" : "") + s.PasswordSwitch + " -e-";
}

std::string RestoreLine(std::string_view modeSwitches, std::string_view firstVolume) {
  const SessionSettings& s = Session;
  return s.ArjPath + " x -vv " + Text(modeSwitches) + OneWord(Text(firstVolume)) + " " + s.SfxSwitch + " " + s.FileSpec +
         s.CrcSwitch + s.PasswordSwitch + " -e-";
}

std::string EnumeratorListingLine(std::string_view archive, std::string_view listingFile) {
  return ArjProgramBase() + " l -i -jyyr -ja1 -hs " + OneWord(Text(archive)) + " >" + Text(listingFile);
}

std::string MergeLine(std::string_view listFile) {
  const SessionSettings& s = Session;
  return s.ArjPath + " j " + ArchiveWord() + " !" + Text(listFile) + s.CrcSwitch + s.PasswordSwitch;
}

std::string RepairExtractLine() {
  const SessionSettings& s = Session;
  return s.ArjPath + " x " + ArchiveWord() + " -jr -e- " + s.PasswordSwitch + VolumeSwitch() + " " + s.CrcSwitch;
}

std::string RepairRebuildLine(std::string_view newArchive) {
  const SessionSettings& s = Session;
  return s.ArjPath + " a -r " + OneWord(Text(newArchive)) + " -e- -w" + s.WorkDir + s.PasswordSwitch + " " +
         s.CrcSwitch;
}

std::string TestLine(std::string_view archive) {
  return Session.ArjPath + " t " + OneWord(Text(archive)) + Session.PasswordSwitch;
}

std::string FileCommentsCommandPart() { return "c " + ArchiveWord() + " " + Session.FileSpec; }

std::string CommentFromFileCommandPart(std::string_view file) {
  // The switch and its file are one word, also when the file's name holds a blank.
  std::string comment = "-z" + Text(file);
  if (comment.find_first_of(" \t<>|") != std::string::npos) comment = "\"" + comment + "\"";
  return "c " + ArchiveWord() + " " + comment + " -jyco -i";
}

std::string TypedCommentCommandPart() { return "c " + ArchiveWord() + " -z -jyco -i"; }

std::string CommentToFileLine() { return ArjProgramBase() + " e " + ArchiveWord() + " ... -z! -!@ -ja1 -y -i>NUL"; }

std::string ToSfxCommandPart(std::string_view sfxSwitch, std::string_view archive) {
  // ARJ asks whether to update the file it is turning into the self-extractor: the shell's own copy.
  return "y -s1 " + Text(sfxSwitch) + " " + OneWord(Text(archive)) + " -y";
}

std::string ToPlainLine(std::string_view target, std::string_view source) {
  return Session.ArjPath + " j -s1 " + OneWord(Text(target)) + " " + OneWord(Text(source)) + Session.CrcSwitch;
}

std::string BackupFlagLine(std::string_view x) {
  const SessionSettings& s = Session;
  return s.ArjPath + " y " + ArchiveWord() + " -jb" + Text(x) + " -w" + s.WorkDir + s.CrcSwitch;
}

std::string BackupMarkLine(std::string_view y) {
  const SessionSettings& s = Session;
  return s.ArjPath + " y " + ArchiveWord() + " " + s.FileSpec + Text(y) + " -w" + s.WorkDir + s.CrcSwitch;
}

std::string DeleteBackupCopiesLine() {
  const SessionSettings& s = Session;
  return s.ArjPath + " k " + ArchiveWord() + " " + s.FileSpec + VolumeSwitch() + " -y -jyco -w" + s.WorkDir;
}

std::string ExtractBackupFilesLine() {
  const SessionSettings& s = Session;
  return s.ArjPath + " x " + ArchiveWord() + " " + s.FileSpec + s.PasswordSwitch + VolumeSwitch() + " -jg1 -q -jv";
}

std::string VirusCheckLine() {
  const SessionSettings& s = Session;
  return s.ArjPath + " x " + ArchiveWord() + s.PasswordSwitch + VolumeSwitch() + " -e- " + s.CrcSwitch;
}

}  // namespace shell

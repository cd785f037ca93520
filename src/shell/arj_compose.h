// Composition of ARJ command lines from the session settings. Every line the shell gives to ARJ
// is built here, in DOS form; the launcher translates it for the host afterwards.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// " -vva" for the extension of a continuation volume (A01, 001), else "".
std::string VolumeSwitch();
// ArjPath without its extension ("C:\ARJ\ARJ" for "C:\ARJ\ARJ.EXE"): the program word of every
// line whose output is redirected, since such a line goes through the command processor.
std::string ArjProgramBase();
// A name as one word of a command line (see ArchiveWord).
std::string ArjWord(std::string_view name);
// The current archive: ArchiveName + "." + ArchiveExt.
std::string ArchivePath();
// The same as a word of a command line: in double quotes when it holds blanks or operators, so
// that no archive name can add words to a command.
std::string ArchiveWord();
// What RunArj puts behind every command part: self-extracting, volume, method, CRC and
// subdirectory switches and the work directory. Empty pieces keep their blanks.
std::string RunnerTail();
// The whole line RunArj runs: ArjPath + " " + command part + runner tail (without the volume
// switch behind a command part that sets its own volumes).
std::string RunArjLine(std::string_view commandPart);
// The line as the debug display shows it: every password switch shown as " -g***".
std::string MaskPassword(std::string_view line);

// Rows of the command table. "Part" functions return the command part for RunArj, "Line"
// functions a whole line for the launcher. Where FileSpec is a selection of picked members,
// " -p" follows it; redirected lines on a continuation volume answer ARJ's volume question (-jyv).

// letter + " " + A + " " + FileSpec + PasswordSwitch: archiving with any update letter, garble,
// extract with paths, delete, remove paths, archive a directory, test.
std::string LetterCommandPart(std::string_view letter);
// Extract, delete or rename the picked entries named in a list file (letter "x", "d" or "n"). The
// list names members by their stored paths, so ARJ matches with paths (-p): "a.txt" is not also
// "Sub/a.txt".
std::string PickedEntriesLine(std::string_view letter, std::string_view listFile);
// Listing of the contents into the view file; backup-files adds -jg1.
std::string ListLine(std::string_view viewFile, bool backupFiles);
std::string ListCommandPart(bool backupFiles);
std::string VerboseListLine(std::string_view viewFile);
std::string VerboseListCommandPart();
// ARJ's "p" output of the files of FileSpec redirected to a target ("TROVAM.TMP", a printer file):
// viewing appends (">>") for picked files, printing and viewing FileSpec write (">").
std::string PrintOutLine(std::string_view target, bool append);
// Viewing without a lister: ARJ's own "s" display; picked files and FileSpec differ in order.
std::string ShowPickedCommandPart();
std::string ShowFilesCommandPart();
// Text search ("w"): ARJ's switch for the search text with the context digit ('2' with context,
// '0' without), in double quotes so that blanks and operator characters stay in the text.
std::string SearchSwitch(char contextDigit);
// The search with ARJ's output redirected into the search file.
std::string SearchLine(std::string_view searchFile, char contextDigit);
// The search without a lister, ARJ showing the hits on the screen. ARJ is given the search text
// here too: without it, ARJ would ask for it again.
std::string SearchCommandPart(char contextDigit);
// The free parameter line typed by the user.
std::string FreeParametersLine(std::string_view parameters);
// A routine job: update ("u") of the job's files in its archive (ArchiveDir\NAME.EXT) with the
// routine's own subdirectory and self-extracting switches.
std::string RoutineLine(std::string_view archiveFile, std::string_view fileSpec);
// The multi-volume "a" of a backup.
struct BackupCommand {
  std::string WholeFiles;   // "w": no file is split across volumes; or ""
  std::string VolumeSize;   // bytes per volume
  std::string Reserve;      // "r" + bytes kept free on the first volume, or ""
  std::string FirstVolume;  // target directory + "\" + name + ".000"
  std::string FileSpec;     // what is saved: FileSpec, or "!" + the list of the files to save
  std::string ArchiveBits;  // " -b1" (changed files) or " -b2" (all)
  std::string IndexFile;    // handed to ARJ with " -ji"
};
// "a -vv" + whole-files + size, the reserve in a volume switch of its own (ARJ 3.10 reads it only
// there), the first volume, the files, archive-bit, index, " -hi" for ARJ 2.4, password, " -e-".
std::string BackupCommandPart(const BackupCommand& command);
// ArjPath + " x -vv " + the restore mode's switches + the first volume + SfxSwitch + FileSpec +
// CrcSwitch + PasswordSwitch + " -e-".
std::string RestoreLine(std::string_view modeSwitches, std::string_view firstVolume);
// The listing the entry enumerator reads.
std::string EnumeratorListingLine(std::string_view archive, std::string_view listingFile);

// Maintenance. Merge the archives of a list file into A.
std::string MergeLine(std::string_view listFile);
// Repair: extract everything with ARJ's recovery, then archive the recovered files into a new
// archive (never A itself: A stays until the new one tested good).
std::string RepairExtractLine();
std::string RepairRebuildLine(std::string_view newArchive);
// ARJ's test of an archive the shell has just written.
std::string TestLine(std::string_view archive);
// Comments: of the files of FileSpec, of A from a file ("NUL" removes it), typed in ARJ, and A's
// comment written into the file "!" of the current directory.
std::string FileCommentsCommandPart();
std::string CommentFromFileCommandPart(std::string_view file);
std::string TypedCommentCommandPart();
std::string CommentToFileLine();
// Conversion: `archive` (a copy of the plain archive) made self-extracting with the switch K in
// place; a self-extracting `source` written as the plain archive `target`.
std::string ToSfxCommandPart(std::string_view sfxSwitch, std::string_view archive);
std::string ToPlainLine(std::string_view target, std::string_view source);
// Backup flags: set ("") or clear ("1") the archive's flag; mark (" -jb -jb3") or unmark
// (" -jb2") the files of FileSpec; delete the backup copies; extract the backup files.
std::string BackupFlagLine(std::string_view x);
std::string BackupMarkLine(std::string_view y);
std::string DeleteBackupCopiesLine();
std::string ExtractBackupFilesLine();
// The virus check of A: everything extracted into the current (scratch) directory.
std::string VirusCheckLine();

}  // namespace shell

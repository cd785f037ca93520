/*
 * Shows a window with the files and directories matching a pattern and returns the chosen path
 * with a result code. SelectFile runs one FileWindow: it saves the screen, splits the pattern into
 * directory and mask, computes the layout, reads the list and then handles keys until a handler
 * answers Step::Return. Handlers that change directory or mask set dir_ and mask_ and call
 * ReadList, which refills entries_ and goes back to the first entry. ChooseDirectory runs the same
 * window with a preset for picking directories and makes the result the current directory.
 */
#include "ui/filelist.h"

#include <algorithm>
#include <vector>

#include "ui/backend.h"
#include "text/cp437.h"
#include "ui/fields.h"
#include "ui/filelist_dir.h"
#include "ui/filelist_entries.h"
#include "ui/screen.h"
#include "text/strings.h"
#include "ui/window.h"

namespace ui {

using namespace text::literals;

FileWindowSettingsRecord BuiltInFileWindowSettings(bool colourScreen) {
  FileWindowSettingsRecord s;
  // On a monochrome screen only these colours change; the other fields keep the defaults of the
  // record.
  if (!colourScreen) {
    s.FrameFg = 15;
    s.FrameBg = 0;
    s.HeadingFg = 15;
    s.DirFg = 7;
    s.DirBg = 0;
    s.BarFg = 0;
    s.BarBg = 7;
  }
  return s;
}

// Starts from the given defaults, so colours and permitted keys carry over. With DirResult off,
// Enter opens a directory instead of returning it, and F10 returns it. A SearchAttr of exactly
// 0x10 also turns on the F9 and F10 hints and the floppy test in OnChangeDir.
FileWindowSettingsRecord DirectoryPreset(const FileWindowSettingsRecord& defaults) {
  FileWindowSettingsRecord s = defaults;
  s.WinColumn = 0;
  s.WinRow = 2;
  s.ListRows = 10;
  s.SearchAttr = 0x10;
  s.DetailView = false;
  s.StatusArea = true;
  s.ZoomBottom = 23;
  s.SortMode = 1;
  s.Ascending = 1;
  s.DirResult = false;
  return s;
}

FileWindowSettingsRecord FileWindowSettings;
FileWindowSettingsRecord FileWindowDefaults;
std::function<void(int, int)> FileListToneHook;

namespace {

// The directory bit of a DOS file attribute.
constexpr std::uint8_t kDirAttr = 0x10;

// Directories are kept with a trailing backslash here, so a name or mask can be appended directly.
std::string WithSlash(std::string dir) {
  if (!text::EndsInSlash(dir)) dir += '\\';
  return dir;
}

// "C:\A\B\" gives "C:\A\"; a root stays.
std::string ParentDir(const std::string& dir) {
  if (text::IsRoot(dir) || dir.size() <= 3) return dir;
  return WithSlash(text::DirPart(text::StripSlash(dir)));
}

// Resolves "." and ".." in an absolute directory "X:\...\".
std::string NormaliseDir(const std::string& dir) {
  // Without a drive at the front there is no fixed root to resolve against, so the text comes back
  // unchanged.
  if (dir.size() < 3 || dir[1] != ':') return dir;
  std::vector<std::string> parts;
  std::string rest = dir.substr(3);
  std::string part;
  auto flush = [&] {
    if (part == "..") {
      // A ".." at the root is dropped. "C:\A\..\B\.\" gives "C:\B\", and doubled backslashes
      // vanish as empty parts.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
  };
  for (char c : rest) {
    if (c == '\\') flush();
    else part += c;
  }
  // Takes the last part when the path does not end in a backslash.
  flush();
  std::string out = dir.substr(0, 2) + "\\";
  for (const auto& p : parts) out += p + "\\";
  return out;
}

bool IsTypedChar(Key k) {
  // Starts at 33 to leave out the blank, which switches the view.
  if (k >= 33 && k <= 126) return true;
  return k == KeyUmlautLowerU || k == KeyUmlautLowerA || k == KeyUmlautLowerO || k == KeyUmlautUpperA ||
         k == KeyUmlautUpperO || k == KeyUmlautUpperU || k == KeySharpS;
}

bool HasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }
bool HasPathChar(const std::string& s) { return s.find_first_of("\\:") != std::string::npos; }

void ShowNotReadyBox() {
  MessageBox(12, std::string("  ■■■ Laufwerk nicht bereit oder anderer Fehler! ■■■  "_dos) + '\x01', "", "",
             PalYellow, 15, PalRed, true, 0);
}

// Serves one call. Entry positions such as cur_ and first_ count from 1 in display order, so
// entries are to be read through At() and not by indexing entries_ with them.
class FileWindow {
 public:
  explicit FileWindow(const FileWindowSettingsRecord& s) : s_(s) {}
  std::string Run(std::string_view pattern, int& code);

 private:
  // What one key did to the call.
  enum class Step { Continue, Return };

  int Count() const { return static_cast<int>(entries_.size()); }
  int PerRow() const { return detail_ ? 1 : 5; }
  int Page() const { return PerRow() * rows_; }
  // The first entry of a page that ends exactly with the last entry: 23 entries with a page of 8
  // give 16. A list shorter than a page gives 1.
  int LastPageFirst() const { return std::max(1, Count() - Page() + 1); }
  const FileEntry& At(int i) const {
    // Descending order reads the same vector from its end, so changing direction needs no new
    // sort.
    return ascending_ ? entries_[static_cast<std::size_t>(i - 1)] : entries_[static_cast<std::size_t>(Count() - i)];
  }

  void Layout();
  void DrawWindow();
  void DrawStatus();
  void DrawPathLine();
  void DrawList();
  void RedrawAll();
  void PutBackScreen();

  std::string MakeAbsolute(const std::string& dir) const;
  bool DirUsable(const std::string& dir) const;
  bool Split(const std::string& pattern, std::string& dir, std::string& mask) const;
  bool ReadPasses(const std::string& dir);
  bool ReadList();

  std::string Prompt(std::string_view title, std::string text, bool typedStart);
  void HelpBox();
  void ChangeSort(int mode);
  void MoveBy(int delta);

  Step OnEnter(std::string& result, int& code);
  Step OnChooseHighlighted(std::string& result, int& code);
  Step OnNamePrompt(Key first, std::string& result, int& code);
  Step OnNoFiles(std::string& result, int& code);
  Step OnChangeDir(std::string& result, int& code);
  Step HandleKey(Key key, bool extended, std::string& result, int& code);

  void Finish();

  // A copy, so changes to the global settings during the call do not reach the open window.
  FileWindowSettingsRecord s_;
  ScreenImage under_;
  // startCwd_ is the base for relative paths. startDir_ and startMask_ are what Split falls back
  // to, and ReadList goes back to startDir_ when a directory cannot be read.
  std::string startCwd_, startDir_, startMask_;
  std::string dir_, mask_;
  std::vector<FileEntry> entries_;  // in ascending order of the sort mode
  int dirCount_ = 0;
  unsigned long long sum_ = 0;
  bool detail_ = true, zoomed_ = false, ascending_ = true;
  int sortMode_ = kSortDos;
  int first_ = 1, cur_ = 1;
  // The list takes the rows between sep_ and bottom_, and the status area those between top_ and
  // sep_. sep_ equal to top_ means there is no status area.
  int left_ = 1, right_ = 1, top_ = 1, sep_ = 1, bottom_ = 1, width_ = 54, rows_ = 8;
  int baseBottom_ = 1;
};

void FileWindow::Layout() {
  // width_ is the distance from left to right border, one less than the columns used. In the grid,
  // 71 leaves 70 columns inside for five entries of 14.
  width_ = detail_ ? 54 : 71;
  if (s_.WinColumn <= 0 || s_.WinColumn > 80)
    left_ = (80 - width_) / 2;
  else
    left_ = std::min(s_.WinColumn, 80 - width_);
  right_ = left_ + width_;
  top_ = (s_.WinRow <= 0 || s_.WinRow > ScreenLines - 2) ? 5 : s_.WinRow;
  rows_ = (s_.ListRows >= 1 && s_.ListRows <= 23) ? s_.ListRows : 8;
  if (s_.StatusArea)
    sep_ = top_ + 5 < ScreenLines - 2 ? top_ + 5 : top_;
  else
    sep_ = top_;
  bottom_ = sep_ + rows_ + 1;
  // Too low a window moves up as a whole. On 25 lines with a status area, top 14 and 8 rows give
  // sep_ 19 and bottom 28; this becomes bottom 25, sep_ 16 and top 11.
  if (bottom_ > ScreenLines) {
    bottom_ = ScreenLines;
    sep_ = bottom_ - rows_ - 1;
    top_ = s_.StatusArea ? sep_ - 5 : sep_;
    if (top_ < 1) {  // more rows than the screen holds
      top_ = 1;
      sep_ = std::max(sep_, s_.StatusArea ? 6 : 1);
      // Only here does the list lose rows. On 25 lines, 23 rows with a status area end up as top
      // 1, sep_ 6 and 18 rows.
      rows_ = bottom_ - sep_ - 1;
    }
  }
  baseBottom_ = bottom_;
  // Zooming moves just the lower edge; top_ and sep_ stay. With sep_ 7 and ZoomBottom 23 the list
  // has 15 rows.
  if (zoomed_) {
    bottom_ = s_.ZoomBottom;
    rows_ = bottom_ - sep_ - 1;
  }
}

void FileWindow::DrawWindow() {
  if (sep_ > top_) BlankArea(left_, top_, right_, sep_ - 1, s_.FrameFg, s_.FrameBg);
  BlankArea(left_, sep_, right_, bottom_, s_.ListFg, s_.ListBg);
  const int style = s_.FileWinStyle;
  const bool shadow = style >= 5 && style <= 9;
  const int base = shadow ? style - 5 : style;
  DrawFrame(left_, top_, right_, bottom_, s_.FrameFg, s_.FrameBg, base);
  // The shadow is left out when the window touches the right edge or the last row. It recolours
  // the cells, so the text below it stays readable.
  if (shadow && right_ < 80 && bottom_ < ScreenLines) {
    PaintAttr(right_ + 1, top_ + 1, right_ + 1, bottom_ + 1, ShadowColour, 0);
    PaintAttr(left_ + 2, bottom_ + 1, right_ + 1, bottom_ + 1, ShadowColour, 0);
  }
  if (s_.StatusArea && sep_ > top_) {
    DrawHLine(left_ + 1, right_ - 1, sep_, s_.FrameFg, s_.FrameBg, base);
    // The joints tie the separating line to the side borders of the same style; styles outside 1
    // to 4 get blanks.
    std::string joints = "  ";
    switch (base) {
      case 1: joints = "\xC3\xB4"; break;  // ├ ┤
      case 2: joints = "\xCC\xB9"; break;  // ╠ ╣
      case 3: joints = "\xC7\xB6"; break;  // ╟ ╢
      case 4: joints = "\xC6\xB5"; break;  // ╞ ╡
      default: break;
    }
    PutTextColours(left_, sep_, s_.FrameFg, s_.FrameBg, joints.substr(0, 1));
    PutTextColours(right_, sep_, s_.FrameFg, s_.FrameBg, joints.substr(1, 1));
  }
}

void FileWindow::DrawPathLine() {
  std::string path = dir_ + mask_;
  if (static_cast<int>(path.size()) > width_ - 2) {
    const int keep = s_.StatusArea ? width_ - 4 : width_ - 3;
    // A path that is too long loses its front and gets a marker there, since the end holds the
    // deepest directory and the mask.
    path = "\x11" + path.substr(path.size() - static_cast<std::size_t>(keep));
  }
  PutTextColours(left_ + 2, s_.StatusArea ? top_ + 2 : top_, s_.FrameFg, s_.FrameBg, path);
}

void FileWindow::DrawStatus() {
  if (!s_.StatusArea || sep_ <= top_) {
    DrawPathLine();
    return;
  }
  BlankArea(left_ + 1, top_ + 1, right_ - 1, sep_ - 1, s_.FrameFg, s_.FrameBg);
  const int heading = s_.HeadingFg, fg = s_.FrameFg, bg = s_.FrameBg;
  if (s_.HelpKey) {
    PutTextColours(left_ + 2, top_ + 1, heading, bg, "F1");
    PutTextColours(left_ + 5, top_ + 1, fg, bg, "Hilfe");
  }
  const int c = left_ + width_ / 2 - 9;
  PutTextColours(c, top_ + 1, heading, bg, "\x11\xD9");
  PutTextColours(c + 3, top_ + 1, fg, bg, "Selektiert");
  if (s_.ViewKey) {
    PutTextColours(right_ - 21, top_ + 1, heading, bg, "Leertaste");
    PutTextColours(right_ - 11, top_ + 1, fg, bg, "Umschalten");
  }
  DrawPathLine();
  PutTextColours(left_ + 2, top_ + 3, fg, bg, "Passende Dateien: ");
  // Directories are in the list but are not counted as matching files.
  PutTextColours(left_ + 21, top_ + 3, fg, bg, text::IntToText(Count() - dirCount_));
  const std::string bytes = "Bytes total: " + text::IntToText(static_cast<long long>(sum_));
  PutTextColours(right_ - 1 - static_cast<int>(bytes.size()), top_ + 3, fg, bg, bytes);
  if (s_.SearchAttr == kDirAttr && top_ + 4 < sep_) {
    PutTextColours(left_ + 2, top_ + 4, heading, bg, "F9");
    PutTextColours(left_ + 5, top_ + 4, fg, bg, ": Rootdirectory");
    PutTextColours(right_ - 23, top_ + 4, heading, bg, "F10");
    PutTextColours(right_ - 19, top_ + 4, fg, bg, ": Wahl abschließen"_dos);
  }
}

void FileWindow::DrawList() {
  BlankArea(left_ + 1, sep_ + 1, right_ - 1, bottom_ - 1, s_.ListFg, s_.ListBg);
  if (entries_.empty()) {
    PutTextColours(left_ + 2, sep_ + 1, s_.ListFg, s_.ListBg, "Keine Dateien ... ");
    return;
  }
  const int last = std::min(first_ + Page() - 1, Count());
  for (int i = first_; i <= last; ++i) {
    const FileEntry& e = At(i);
    const int pos = i - first_;
    // Entries fill the rows from left to right. In the grid with first_ 1, entry 8 has pos 7, so
    // it stands in the second row and the third column, 28 places right of the first.
    const int row = sep_ + 1 + pos / PerRow();
    const int col = left_ + 1 + (pos % PerRow()) * 14;
    int fg = s_.ListFg, bg = s_.ListBg;
    // The bar goes before the directory colours, so the current entry stands out even when it is a
    // directory.
    if (i == cur_) {
      fg = s_.BarFg;
      bg = s_.BarBg;
    } else if (e.Attr & kDirAttr) {
      fg = s_.DirFg;
      bg = s_.DirBg;
    }
    PutTextColours(col, row, fg, bg, " " + (detail_ ? DetailText(e) : GridText(e)) + " ");
  }
}

void FileWindow::RedrawAll() {
  DrawWindow();
  DrawStatus();
  DrawList();
}

// Removes the window before it is drawn in another size, since a smaller one would leave parts of
// the old one standing. The cursor shape is zeroed in a copy, because Finish still needs the real
// shape in under_.
void FileWindow::PutBackScreen() {
  ScreenImage image = under_;
  image.cursorStart = 0;
  image.cursorEnd = 0;
  RestoreScreen(image);
}

std::string FileWindow::MakeAbsolute(const std::string& dir) const {
  std::string d = WithSlash(dir);
  if (d.size() >= 2 && d[1] == ':') {
    // "X:\A" is absolute already, while "X:A" starts from the current directory of drive X. If
    // that cannot be found the path stays as it is, and DirUsable decides later.
    if (d.size() >= 3 && d[2] == '\\') return NormaliseDir(d);
    std::string driveDir;
    if (!filelist_dir::CurrentDirOfDrive(d[0], driveDir)) return d;
    return NormaliseDir(WithSlash(driveDir) + d.substr(2));
  }
  // A path without a drive takes the drive of the current directory at the start.
  if (d[0] == '\\') return NormaliseDir(startCwd_.substr(0, 2) + d);
  return NormaliseDir(startCwd_ + d);
}

bool FileWindow::DirUsable(const std::string& dir) const {
  if (dir.size() < 3 || dir[1] != ':') return false;
  // The drive is asked first, so the directory is not looked up on one that does not answer.
  return filelist_dir::DriveAnswers(dir[0]) && filelist_dir::DirectoryExists(dir);
}

// Splits a pattern into an absolute directory and a mask. With "C:\WORK\" as start, "*.TXT" gives
// that directory and "*.TXT", "D:\SRC\*.C" gives "D:\SRC\" and "*.C", and "D:*.C" uses the current
// directory of D. On failure it returns false with the start directory in dir, so the caller still
// gets something it can list.
bool FileWindow::Split(const std::string& pattern, std::string& dir, std::string& mask) const {
  const bool hasSlash = pattern.find('\\') != std::string::npos;
  const bool hasColon = pattern.find(':') != std::string::npos;
  if (!hasSlash && !hasColon) {
    mask = pattern.empty() ? "*.*" : pattern;
    dir = startCwd_;
    return true;
  }
  bool maskFallsBack = true;
  if (text::EndsInSlash(pattern)) {
    mask = "*.*";
    dir = MakeAbsolute(pattern);
    // A pattern ending in a backslash named no mask, so on failure "*.*" stays and startMask_ is
    // not used.
    maskFallsBack = false;
  } else if (!hasSlash && pattern.size() >= 2 && pattern[1] == ':') {
    mask = pattern.substr(2);
    if (mask.empty()) mask = startMask_;
    std::string driveDir;
    if (!filelist_dir::CurrentDirOfDrive(text::UpCaseChar(pattern[0]), driveDir)) {
      dir = startDir_;
      mask = startMask_;
      return false;
    }
    dir = WithSlash(driveDir);
  } else {
    const std::size_t cut = pattern.find_last_of(hasSlash ? '\\' : ':');
    // Twelve characters hold a DOS name of 8 + 1 + 3.
    mask = pattern.substr(cut + 1, 12);
    if (mask.empty()) mask = "*.*";
    dir = MakeAbsolute(pattern.substr(0, cut + 1));
  }
  if (DirUsable(dir)) return true;
  dir = startDir_;
  if (maskFallsBack) mask = startMask_;
  return false;
}

bool FileWindow::ReadPasses(const std::string& dir) {
  if (!DirUsable(dir)) return false;
  // Clears bits 0x08, 0x40 and 0x80 of the wanted attributes.
  const std::uint8_t a = s_.SearchAttr & static_cast<std::uint8_t>(~0xC8);
  std::vector<filelist_dir::SearchPass> passes;
  const std::uint8_t withoutDir = a & static_cast<std::uint8_t>(~kDirAttr);
  if ((s_.DirKeys || s_.DirResult) && (a & kDirAttr)) {
    // Directories get a pass of their own with "*.*", so they show up whatever the mask is. The
    // mask applies to the second pass, which is left out when nothing but directories is wanted.
    passes.push_back({"*.*", kDirAttr});
    if (a != kDirAttr) passes.push_back({mask_, withoutDir});
  } else {
    passes.push_back({mask_, withoutDir});
  }
  std::vector<filelist_dir::FoundEntry> found;
  if (!filelist_dir::FindEntries(dir, passes, found)) return false;
  entries_.reserve(found.size());
  for (auto& f : found) {
    // "." is dropped, but ".." stays because it is the entry that leads up.
    if (f.Name == ".") continue;
    FileEntry e;
    SplitEntryName(f.Name, e);
    e.Size = f.Size;
    e.Time = f.Time;
    e.Attr = f.Attr;
    // Numbers the entries from 1 in the order read, which works because the entry is not yet in
    // the vector.
    e.ReadNumber = Count() + 1;
    sum_ += f.Size;
    if (f.Attr == kDirAttr) ++dirCount_;
    entries_.push_back(std::move(e));
  }
  return true;
}

// Reads the list of dir_ + mask_. False when the directory could not be read: the list then
// shows the directory of the start file pattern, and the caller shows the error box.
bool FileWindow::ReadList() {
  DrawWindow();
  DrawStatus();
  // Bit 0x80 of a text attribute makes the message blink. UpdateScreen follows so that it is
  // visible while the directory is being read.
  PutText(left_ + 2, sep_ + 1, static_cast<unsigned char>(MakeAttr(s_.ListFg, s_.ListBg) | 0x80), "Lese Dateien");
  UpdateScreen();
  entries_.clear();
  dirCount_ = 0;
  sum_ = 0;
  bool ok = ReadPasses(dir_);
  if (!ok) {
    // The second attempt starts from empty totals. Its own result is ignored, as the caller has to
    // learn about the first failure; if it fails too, the list stays empty.
    entries_.clear();
    dirCount_ = 0;
    sum_ = 0;
    dir_ = startDir_;
    ReadPasses(dir_);
  }
  // Drawn a second time because the counts and the byte total are known only now.
  DrawStatus();
  // DOS order is the order of reading, so it needs no sort.
  if (sortMode_ != kSortDos) SortEntries(entries_, sortMode_);
  first_ = cur_ = 1;
  DrawList();
  return ok;
}

// The box of the name, no-files and change-directory prompts. Esc, F10 and the right button
// give an empty answer.
std::string FileWindow::Prompt(std::string_view title, std::string text, bool typedStart) {
  const ScreenImage saved = SaveScreen();
  // The box is 55 columns wide and ends in column 79 when left_ is 25. For a window further right
  // it moves to column 11.
  const int c = left_ > 25 ? 11 : left_;
  DrawFilledFrame(c, top_, c + 54, top_ + 2, s_.FrameFg, s_.FrameBg, 2);
  PutTextBetween(c, c + 55, top_, s_.HeadingFg, s_.FrameBg, title);
  const FieldSettings keep = InputSettings;
  const bool abortBefore = AbortAll;
  // The text already holds the key that opened the prompt. The next key must not clear it, and the
  // cursor has to stand behind it.
  if (typedStart) {
    InputSettings.FirstKeyClears = false;
    InputSettings.CursorAtStart = false;
  }
  ReadTextUpper(c + 1, top_ + 1, 53, text);
  InputSettings = keep;
  // F10 in the prompt sets AbortAll, but here it cancels nothing more than the prompt, so the
  // earlier value returns.
  AbortAll = abortBefore;
  RestoreScreen(saved);
  // ReadTextUpper does not report how it ended, so the last key tells a cancel from an answer. An
  // answer of blanks alone also comes out empty.
  if (LastExitKey == KeyEsc || LastExitKey == KeyF10 || LastExitKey == KeyMouseRight) return "";
  return text::Strip(text, text::StripMode::Both);
}

void FileWindow::HelpBox() {
  const ScreenImage saved = SaveScreen();
  const int c = left_ > 25 ? 11 : left_;
  // The box takes 14 rows. With top_ 14 on 25 lines it would end on row 27, so it starts on 25 / 2
  // - 8 = 4 instead.
  const int r = top_ + 14 > ScreenLines ? ScreenLines / 2 - 8 : top_;
  const int fg = s_.FrameFg, bg = s_.FrameBg, heading = s_.HeadingFg;
  DrawFilledFrame(c, r, c + 54, r + 13, fg, bg, 1);
  PutTextBetween(c, c + 55, r, fg, bg + 8, " Taste drücken ... "_dos);
  struct Line {
    const char* key;
    std::string_view text;
  };
  const Line sortLines[] = {
      {"Alt-D", "sortiert wie DOS"},
      {"Alt-N", "sortiert nach Dateinamen"},
      {"Alt-E", "sortiert nach Extension"},
      {"Alt-G", "sortiert nach Dateigröße"_dos},
      {"Alt-Z", "sortiert nach Dateidatum/-zeit"},
      {"Alt-O", "sortieren in auf- oder absteigender Folge"},
  };
  if (s_.SortKeys) {
    for (int i = 0; i < 6; ++i) {
      PutTextColours(c + 4, r + 2 + i, heading, bg, sortLines[i].key);
      PutTextColours(c + 12, r + 2 + i, fg, bg, sortLines[i].text);
    }
  } else {
    PutTextBetween(c, c + 55, r + 3, fg, bg, "SORTIEREN NICHT ERLAUBT");
  }
  if (s_.ZoomKey) {
    PutTextColours(c + 4, r + 9, heading, bg, "Alt-V");
    PutTextColours(c + 12, r + 9, fg, bg, "Fenster vergrößern/verkleinern"_dos);
  }
  if (s_.DirKeys) {
    PutTextColours(c + 4, r + 11, heading, bg, "Alt-C");
    PutTextColours(c + 12, r + 11, fg, bg, "Laufwerk/Verzeichnis wechseln");
    PutTextColours(c + 4, r + 12, heading, bg, "Alt-B");
    PutTextColours(c + 12, r + 12, fg, bg, "zurück zum Ursprungsverzeichnis"_dos);
  }
  static const char* const kModeWords[] = {" DOS", " NAME", " EXT", " SIZE", " TIME"};
  // sortMode_ must lie in 1 to 5 for this index; Run replaces other values from the settings by
  // kSortDos.
  std::string current = std::string(" Aktuell: ") + kModeWords[sortMode_ - 1];
  current += ascending_ ? " aufsteigende Folge" : " absteigende Folge";
  current += zoomed_ ? " (Gezoomed) " : " (nicht Gezoomed) ";
  PutTextBetween(c, c + 55, r + 13, heading, bg, current);
  // The key that closes the box is used up and does not reach the list.
  ReadKey();
  RestoreScreen(saved);
}

void FileWindow::ChangeSort(int mode) {
  // Choosing the mode already active does nothing, which also keeps the current position.
  if (!s_.SortKeys || mode == sortMode_) return;
  BlankArea(left_ + 1, sep_ + 1, right_ - 1, bottom_ - 1, s_.ListFg, s_.ListBg);
  PutText(left_ + 2, sep_ + 1, static_cast<unsigned char>(MakeAttr(s_.ListFg, s_.ListBg) | 0x80), "Sortiere Dateien");
  UpdateScreen();
  sortMode_ = mode;
  SortEntries(entries_, mode);
  // The old positions mean other entries after the sort, so the bar goes back to the top.
  first_ = cur_ = 1;
  DrawList();
}

// Moves the current entry by delta entries, scrolling by one row when it leaves the page.
void FileWindow::MoveBy(int delta) {
  const int target = cur_ + delta;
  // A move that leaves the list is ignored, not shortened.
  if (target < 1 || target > Count()) return;
  cur_ = target;
  // One row of scrolling is enough as long as delta is no larger than PerRow(). The lower limit
  // matters when first_ is not at a row start: with 43 entries in a grid page of 40, End positions
  // can give first_ 4, and 4 - 5 becomes 1.
  if (cur_ < first_) first_ = std::max(1, first_ - PerRow());
  if (cur_ > first_ + Page() - 1) first_ += PerRow();
  DrawList();
}

FileWindow::Step FileWindow::OnEnter(std::string& result, int& code) {
  const FileEntry& e = At(cur_);
  if (!(e.Attr & kDirAttr)) {
    result = dir_ + EntryFileName(e);
    code = kFileChosen;
    return Step::Return;
  }
  // Built before ReadList runs, which clears entries_ and makes the reference e invalid.
  const std::string target = e.Name == ".." ? ParentDir(dir_) : dir_ + EntryFileName(e) + "\\";
  if (s_.DirResult) {
    result = text::StripSlash(target);
    code = kFileChosen;
    return Step::Return;
  }
  dir_ = target;
  // On failure ReadList has already gone back to the start directory, so the window stays usable
  // behind the error box.
  if (!ReadList()) ShowNotReadyBox();
  return Step::Continue;
}

// Takes the highlighted entry as a directory without looking at its attribute; reading it is the
// test. The path is returned without the trailing backslash, except as StripSlash treats a root.
FileWindow::Step FileWindow::OnChooseHighlighted(std::string& result, int& code) {
  const FileEntry& e = At(cur_);
  dir_ = e.Name == ".." ? ParentDir(dir_) : dir_ + EntryFileName(e) + "\\";
  if (!ReadList()) {
    // Not a directory that can be read: say so instead of returning it.
    ShowNotReadyBox();
    return Step::Continue;
  }
  result = text::StripSlash(dir_);
  code = kFileDirChosen;
  return Step::Return;
}

FileWindow::Step FileWindow::OnNamePrompt(Key first, std::string& result, int& code) {
  std::string answer = Prompt("  Name eingeben (oder Esc)  ", std::string(1, static_cast<char>(first)), true);
  if (answer.empty()) return Step::Continue;
  // Turns "D:" into "D:*.*", so a bare drive lists its files.
  if (answer.back() == ':') answer += "*.*";
  // An answer with a wildcard or a trailing backslash changes the list. Anything else is returned
  // as the chosen name, whether or not such a file exists.
  if (HasWildcard(answer) || text::EndsInSlash(answer)) {
    std::string dir, mask;
    const bool ok = Split(answer, dir, mask);
    dir_ = dir;
    mask_ = mask;
    // A bad directory ends the whole call here, while OnNoFiles shows the box and lets the user
    // try again.
    if (!ok || !ReadList()) {
      ShowNotReadyBox();
      code = kFileNotReady;
      result.clear();
      return Step::Return;
    }
    return Step::Continue;
  }
  // A name with a drive or directory goes back as typed; a plain name belongs to the directory on
  // show.
  result = HasPathChar(answer) ? answer : dir_ + answer;
  code = kFileChosen;
  return Step::Return;
}

// Run calls this in place of reading a key while the list is empty, so Continue without new
// entries asks again.
FileWindow::Step FileWindow::OnNoFiles(std::string& result, int& code) {
  std::string answer = Prompt("  Keine Dateien - Name eingeben  ", "", false);
  if (answer.empty()) {
    code = kFileNoneTyped;
    result.clear();
    return Step::Return;
  }
  if (answer.back() == ':') answer += "*.*";
  if (HasWildcard(answer) || text::EndsInSlash(answer)) {
    std::string dir, mask;
    const bool ok = Split(answer, dir, mask);
    dir_ = dir;
    mask_ = mask;
    if (!ok || !ReadList()) ShowNotReadyBox();
    return Step::Continue;
  }
  // A path without a wildcard is not taken here; the list is still empty, so the prompt comes
  // back.
  if (HasPathChar(answer)) return Step::Continue;
  result = dir_ + answer;
  code = kFileChosen;
  return Step::Return;
}

FileWindow::Step FileWindow::OnChangeDir(std::string& result, int& code) {
  // A field cuts its text to its length: a longer path starts empty instead of cut.
  std::string current = dir_ + mask_;
  // 53 is the length of the field in Prompt.
  if (current.size() > 53) current.clear();
  const std::string answer = Prompt("  Dateiverzeichnis.  ", current, false);
  if (answer.empty()) return Step::Continue;
  // When only directories are wanted, a floppy root without subdirectories would give an empty
  // list. The answer itself is returned with its own code instead; a failed read counts as no
  // subdirectories.
  if (s_.SearchAttr == kDirAttr) {
    std::string dirPart = text::EndsInSlash(answer) ? answer : text::DirPart(answer);
    if (answer.size() == 2 && answer[1] == ':') dirPart = answer;
    const std::string d = text::UpCaseStr(dirPart);
    if (d == "A:" || d == "A:\\" || d == "B:" || d == "B:\\") {
      std::vector<filelist_dir::FoundEntry> found;
      bool anyDir = false;
      if (filelist_dir::FindEntries(WithSlash(d), {{"*.*", kDirAttr}}, found))
        for (const auto& f : found)
          if (f.Attr == kDirAttr && f.Name != "." && f.Name != "..") anyDir = true;
      if (!anyDir) {
        result = answer;
        code = kFileFloppyEmpty;
        return Step::Return;
      }
    }
  }
  const std::string oldDir = dir_, oldMask = mask_;
  std::string dir, mask;
  std::string pattern = answer;
  if (pattern.back() == ':') pattern += "*.*";
  // The result goes into local variables, so a bad path leaves dir_, mask_ and the list as they
  // were.
  const bool ok = Split(pattern, dir, mask);
  if (!ok) {
    ShowNotReadyBox();
    return Step::Continue;
  }
  dir_ = dir;
  mask_ = mask;
  const bool read = ReadList();
  if (!read) ShowNotReadyBox();
  // A directory without matches is refused like an unreadable one, and the old list is read again.
  // This keeps the no-files prompt from appearing. ReadList may have set dir_ to the start
  // directory, which is why oldDir was kept.
  if (!read || entries_.empty()) {
    if (read && FileListToneHook) FileListToneHook(800, 200);
    dir_ = oldDir;
    mask_ = oldMask;
    ReadList();
  }
  return Step::Continue;
}

// Called with a non-empty list, on which At(cur_) in the handlers depends. Keys that are not
// extended arrive upper-cased.
FileWindow::Step FileWindow::HandleKey(Key key, bool extended, std::string& result, int& code) {
  const int n = Count();
  // Typed characters are dealt with first and never reach the switch; with TypeKeys off they are
  // dropped.
  if (!extended && IsTypedChar(key) && key != KeySpace) {
    if (s_.TypeKeys) return OnNamePrompt(key, result, code);
    return Step::Continue;
  }
  switch (key) {
    case KeyEnter:
    case KeyMouseLeft:
      return OnEnter(result, code);
    case KeyEsc:
      result.clear();
      code = kFileEsc;
      return Step::Return;
    case KeyF10:
    case KeyMouseRight:
      return OnChooseHighlighted(result, code);
    case KeyF9: {
      std::string cwd;
      if (!filelist_dir::CurrentDirectory(cwd)) cwd = startCwd_;
      const std::string root = cwd.substr(0, 2) + "\\";
      // F9 also changes the current directory of the program, not just the result.
      filelist_dir::ChangeDirectory(root);
      result = root;
      code = kFileRoot;
      return Step::Return;
    }
    case KeyUp:
    case KeyMouseUp:
      if (cur_ - PerRow() >= 1) MoveBy(-PerRow());
      break;
    case KeyDown:
    case KeyMouseDown:
      if (cur_ + PerRow() <= n) MoveBy(PerRow());
      break;
    case KeyLeft: MoveBy(-1); break;
    case KeyRight: MoveBy(1); break;
    case KeyMouseLeftward:
      // The mouse moves sideways within a row of the grid, while the arrow keys run on into the
      // next or previous row.
      if (!detail_ && (cur_ - first_) % PerRow() > 0) MoveBy(-1);
      break;
    case KeyMouseRightward:
      if (!detail_ && (cur_ - first_) % PerRow() < PerRow() - 1) MoveBy(1);
      break;
    case KeyHome:
      if (detail_) first_ = cur_ = 1;
      else cur_ = first_ + ((cur_ - first_) / PerRow()) * PerRow();
      DrawList();
      break;
    case KeyEnd:
      if (detail_) {
        cur_ = n;
        if (first_ + Page() - 1 < n) first_ = LastPageFirst();
      } else {
        const int rowStart = first_ + ((cur_ - first_) / PerRow()) * PerRow();
        // The last row may be short: from entry 6 of 8 the row would end at 10, but the bar stops
        // at 8.
        cur_ = std::min({rowStart + PerRow() - 1, first_ + Page() - 1, n});
      }
      DrawList();
      break;
    case KeyPgUp:
      cur_ = std::max(1, cur_ - Page());
      first_ = std::max(1, first_ - Page());
      DrawList();
      break;
    case KeyPgDn:
      // With 23 entries and a page of 8, first_ 1 and cur_ 3 become 9 and 11, then 16 and 19,
      // because the last page must end with entry 23. After that only the bar moves, to 23.
      if (first_ + Page() - 1 < n) {
        cur_ += Page();
        first_ = std::min(first_ + Page(), LastPageFirst());
        cur_ = std::clamp(cur_, first_, n);
      } else {
        cur_ = std::min(cur_ + Page(), n);
      }
      DrawList();
      break;
    case KeyCtrlHome:
      cur_ = first_ = 1;
      DrawList();
      break;
    case KeyCtrlEnd:
      cur_ = n;
      if (first_ + Page() - 1 < n) first_ = LastPageFirst();
      DrawList();
      break;
    case KeySpace:
      if (!s_.ViewKey) break;
      // The two views differ in width, so the old window has to go before Layout sets the new
      // borders.
      PutBackScreen();
      detail_ = !detail_;
      Layout();
      // Finds the page holding the current entry: with a page of 40, entry 45 gives 41. If the
      // list has 50 entries that page would be mostly blank, so first_ becomes 11.
      first_ = ((cur_ - 1) / Page()) * Page() + 1;
      if (first_ + Page() - 1 > n) first_ = LastPageFirst();
      RedrawAll();
      break;
    case KeyAltV:
      if (!s_.ZoomKey) break;
      if (!zoomed_) {
        // Nothing happens when the window already reaches ZoomBottom or the screen has too few
        // lines for it.
        if (bottom_ >= s_.ZoomBottom || s_.ZoomBottom > ScreenLines) break;
        PutBackScreen();
        zoomed_ = true;
        Layout();
      } else {
        PutBackScreen();
        zoomed_ = false;
        Layout();
        // The page has become smaller, so a bar further down moves up to the last entry still
        // shown.
        cur_ = std::min(cur_, first_ + Page() - 1);
      }
      RedrawAll();
      break;
    case KeyAltD: ChangeSort(kSortDos); break;
    case KeyAltN: ChangeSort(kSortName); break;
    case KeyAltE: ChangeSort(kSortExt); break;
    case KeyAltG: ChangeSort(kSortSize); break;
    case KeyAltZ: ChangeSort(kSortTime); break;
    case KeyAltO:
      if (!s_.SortKeys) break;
      // Just the flag changes; At() then reads the list from the other end.
      ascending_ = !ascending_;
      first_ = cur_ = 1;
      DrawList();
      break;
    case KeyAltC:
      if (s_.DirKeys) return OnChangeDir(result, code);
      break;
    case KeyAltB:
      // Goes up one level. A root such as "C:\" has three characters and is left alone.
      if (s_.DirKeys && dir_.size() > 3) {
        dir_ = ParentDir(dir_);
        if (!ReadList()) ShowNotReadyBox();
      }
      break;
    case KeyF1:
      if (s_.HelpKey) HelpBox();
      break;
    default:
      break;
  }
  return Step::Continue;
}

void FileWindow::Finish() {
  if (s_.RestoreScreen) {
    RestoreScreen(under_);
  } else {
    // The window stays on the screen in this case; only the cursor gets its old place and shape
    // back.
    GotoCell(under_.cursorCol, under_.cursorRow);
    SetCursorShape(under_.cursorStart, under_.cursorEnd);
  }
}

std::string FileWindow::Run(std::string_view pattern, int& code) {
  // Must come before CursorHidden, so that the saved image holds the visible cursor's shape.
  under_ = SaveScreen();
  CursorHidden();
  std::string cwd;
  if (!filelist_dir::CurrentDirectory(cwd)) {
    code = kFileNoCurrentDir;
    Finish();
    return "";
  }
  startCwd_ = WithSlash(cwd);
  // Provisional values for Split, which falls back to them when the pattern is bad. Once it
  // succeeds, the pattern's own directory and mask replace them.
  startDir_ = startCwd_;
  startMask_ = "*.*";
  detail_ = s_.DetailView;
  ascending_ = s_.Ascending == 1;
  sortMode_ = (s_.SortMode >= 1 && s_.SortMode <= 5) ? s_.SortMode : kSortDos;

  std::string dir, mask;
  if (!Split(text::UpCaseStr(pattern), dir, mask)) {
    ShowNotReadyBox();
    code = kFileNotReady;
    Finish();
    return "";
  }
  startDir_ = dir_ = dir;
  startMask_ = mask_ = mask;
  // Depends on detail_ being set, and ReadList draws with the borders computed here.
  Layout();
  if (!ReadList()) {
    ShowNotReadyBox();
    code = kFileNotReady;
    Finish();
    return "";
  }

  std::string result;
  for (;;) {
    Step step;
    if (entries_.empty()) {
      step = OnNoFiles(result, code);
    } else {
      Key key = ReadKey();
      // Has to be read before another ReadKey, for instance in a prompt, can change it.
      const bool extended = LastKeyExtended;
      if (!extended) key = static_cast<Key>(text::UpCaseChar(static_cast<char>(key)));
      step = HandleKey(key, extended, result, code);
    }
    if (step == Step::Return) break;
  }
  Finish();
  return result;
}

}  // namespace

std::string SelectFile(std::string_view pattern, int& code) {
  FileWindow window(FileWindowSettings);
  return window.Run(pattern, code);
}

std::string ChooseDirectory(int& code) {
  FileWindowSettings = DirectoryPreset(FileWindowDefaults);
  std::string name;
  do {
    name = SelectFile("*.*", code);
  } while (code == kFileChosen);
  // The answer may carry a mask, so only its directory part is used.
  if (code == kFileFloppyEmpty) name = text::DirPart(name);
  if (!name.empty()) filelist_dir::ChangeDirectory(name);
  // Puts the defaults back, so settings the program had changed in FileWindowSettings before the
  // call are not kept.
  FileWindowSettings = FileWindowDefaults;
  return name;
}

}  // namespace ui

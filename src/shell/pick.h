// The shell's use of the pick list: file lines in a centred box, the marked names back.
#pragma once

#include <string>
#include <vector>

#include "archive/archive_entry.h"
#include "ui/keys.h"

namespace shell {

struct PickResult {
  ui::Key ExitKey = 0;
  std::vector<std::size_t> Marked;       // indices of the marked lines, in list order
  bool Confirmed() const;                // ended with Enter or the left button
  bool Cancelled() const;                // ended with Esc or F10
};

// Where the list stands and how much of each line it shows: the shell's file lists by default.
struct PickLayout {
  int BoxWidth = 47;   // PickWidth
  int ItemWidth = 47;  // characters of each line shown
  int Column = 0;      // PickColumn; 0 centres the box
};

// Shows the lines with the shell's pick-list settings; a short list stands in the middle.
PickResult PickLines(const std::vector<std::string>& lines, const std::string& topTitle,
                     const std::string& bottomTitle = " Hilfe mit [F1] ", const PickLayout& layout = {});

// The pick-list settings of the shell (colours from the colour table, /# frame, F1 help).
void PreparePickList();


// The names the pick list shows for archive members, index for index: each member's Name; where
// Names repeat (a.txt and Sub/a.txt, or two long names cut alike) the stored name with "\\"
// between levels, whole when it fits the 12 columns, else "◄" and its end; a form that still
// repeats ends in "~" and its number among them.
std::vector<std::string> DistinctMemberNames(const std::vector<archive::ArchiveEntry>& members);

// The box shown when an archive or directory has nothing to pick.
void NothingFoundBox();

}  // namespace shell

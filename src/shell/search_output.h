// ARJ's output of a text search ("w") made readable in the lister. Pure text work.
//
// What ARJ 3.10 writes for each file it searches: "Searching NAME", then per hit (with context) a
// line "----->" and the bytes around the hit in rows of 78 characters, then "Found    N
// occurrence(s) of TEXT". In the rows every control byte is one "?": a CR LF line end is "??", an
// LF line end or a TAB a single "?". Without context a progress counter written with backspaces
// stands in front of the "Found" line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

inline constexpr std::size_t kArjContextWidth = 78;

// A line as a terminal shows it: each backspace moves back one column, and what follows overwrites.
std::string ApplyBackspaces(std::string_view line);

// The context text of one hit split into the lines of the text. In DOS text (`dosText`) a run of
// two or more "?" is a line end and a single "?" stays (a "?" of the text, or a TAB); in Unix text
// every run of "?" is a line end, except a single "?" that reads like a question mark (a blank and
// a word behind it, or one of ) " ' . , ; : !). Lines that come out empty are left out.
std::vector<std::string> SplitContext(std::string_view context, bool dosText);

// The whole output, line by line: ARJ's own lines as they are, the rows of each hit joined again
// and split into the lines of the text. Whether a file's text is DOS or Unix text is judged from
// all its context: DOS text when runs of two or more "?" are at least as frequent as single ones.
std::vector<std::string> SearchResultLines(std::string_view arjOutput);

}  // namespace shell

// Small services of the shell that every function uses: boxes, the pause after a child program,
// the search for ARJ, the clear screen for children.
#pragma once

#include <string>
#include <string_view>

#include "ui/keys.h"

namespace shell {

void FileNotFoundBox(std::string_view name);
// The pause after a child program: screen saver with /B, else the prompt on row 25.
void PauseAfterRun(int fg, int bg, int ms);
// Sets ArjPath (program directory first, then the current directory and PATH) or ArjMissing.
void LocateArj();
// True when ARJ can be run; otherwise shows the file-not-found box for ARJ.EXE.
bool ArjAvailable();
// There is no 640 KB heap to run out of; the check always succeeds.
bool AllocListBuffer();
void ClearForChild();
// Shown for a menu entry whose function this version does not have yet.
void NotAvailableBox();

void ShowDosError(int number);
void CreateDirectoryPrompt();

// J, Enter and the left mouse button answer a question with yes.
bool IsYes(unsigned char key);
// A question box at `row`, the question blue on grey; the key pressed, upper-cased.
ui::Key AskQuestion(int row, const std::string& question);

}  // namespace shell

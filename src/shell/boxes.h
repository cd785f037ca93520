// The shell's own boxes: about, quit, and the command-line help.
#pragma once

namespace shell {

void AboutBox();
// True when the user confirms leaving the shell.
bool QuitBox();
// The two pages of switch help, written as plain text to the terminal (before the full screen).
void HelpScreen();

}  // namespace shell

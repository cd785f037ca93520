// The backend of the real programs: an ncursesw terminal in its alternate screen.
#pragma once

#include <memory>
#include <string>

#include "ui/backend.h"

namespace ui {

// Why the terminal on standard input and output cannot carry a full screen, as a German message
// of two lines (UTF-8, without the last line end): no terminal, TERM unset or "dumb", no terminfo entry, no cursor addressing. Empty when
// it can. Programs ask before they start the screen; lupe writes plain text instead.
std::string FullScreenTerminalProblem();

// Takes the terminal; nullptr when stdin/stdout are no terminal or terminfo does not know it.
// The terminal is given back on Shutdown, at exit, on SIGINT, SIGTERM and SIGHUP, and while the
// program is stopped by Ctrl-Z or SIGTSTP (the whole screen is shown again after "fg").
std::unique_ptr<Backend> StartTerminalBackend();

// The text shown instead of the screen while the terminal is smaller than 80 x 25 (UTF-8).
std::string TooSmallMessage(int cols, int rows);

}  // namespace ui

// The main loop: status screen, pull-down menu, and the function behind the chosen entry.
#pragma once

#include <functional>

namespace shell {

// One pass: draws the status screen, runs the menu and the chosen function. False when the shell
// is to end (quit entry confirmed, Esc in the bar, F10, Alt-X).
bool MainLoop();

// The function bound to a menu position; NotAvailableBox for positions without one.
using MenuFunction = std::function<void()>;
MenuFunction DispatchFor(int mainIndex, int subIndex);
// Binds a function to a position (the archive functions register themselves here).
void BindMenuFunction(int mainIndex, int subIndex, MenuFunction function);

}  // namespace shell

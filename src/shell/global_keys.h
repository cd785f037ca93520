// Keys that work everywhere in the shell: Alt-F1 help pages, Alt-F10 saving; F1 in fields.
#pragma once

#include "ui/keys.h"

namespace shell {

void GlobalKeyHook(ui::Key& key);
// The help pages of TROVAM.GEN from page 1, with PgUp/PgDn, until Esc, F10 or the right button.
void HelpPages();
// A help page of TROVAM.GEN in a full-screen window until a key; page 0 leaves the window empty.
void ShowHelpWindow(int page, int clockBg);
// F1 in an input field: help page 6 in the settings dialog (2/7), 5 in the routine dialog (2/8).
void FieldHelp(ui::Key& key);

}  // namespace shell

// The function keys of the status screen, active while the main menu is open.
#pragma once

#include "ui/keys.h"

namespace shell {

void MainMenuHotKeys(ui::Key& key, int mainIndex, int subIndex);

// Help page n of TROVAM.GEN in a full-screen window until a key (F1 of the main menu, Alt-F1).
void ShowHelpPage(int page);

}  // namespace shell

// The function keys of the status screen, active while the main menu is open.
#pragma once

#include "ui/keys.h"

namespace shell {

void MainMenuHotKeys(ui::Key& key, int mainIndex, int subIndex);

}  // namespace shell

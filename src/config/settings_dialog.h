// Menu entry 2/7: the ten settings of the main configuration file, one field after the other.
#pragma once

namespace config {

void SettingsDialog();

}  // namespace config

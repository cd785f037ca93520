// Small services the configuration dialogs share, and the hooks through which the shell lends
// them its own boxes (the configuration library does not depend on the shell).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace config {

// The shell's ConfirmDirectory (the path may be changed; archiveDir: the field is ArchiveDir).
// Default: true for an empty path or an existing directory.
extern std::function<bool(std::string& path, bool archiveDir)> ConfirmDirectoryHook;
// Help page for F1 in the settings dialog's fields (page 6). Default: nothing.
extern std::function<void()> SettingsHelpHook;

// The whole content of a configuration file (DOS path) as CP437; false when it cannot be opened.
bool ReadConfigFileBytes(const std::string& dosPath, std::string& bytes);

// The DOS error box: number and German text; nothing for 0.
void ShowDosErrorBox(int dosError);
bool ConfirmDirectoryPath(std::string& path, bool archiveDir);

// The notice on a cleared screen: centred on row 12 in light red on black, up to 1.5 s or a key.
void ShowStartupNotice(std::string_view text);

}  // namespace config

// Menu entries that only run a program: DOS shell and command, lister, editor, viewer, manual.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// Empty command: the interactive command processor with its banner.
void DosShell(std::string_view command);
// A command the user typed, through the command processor, with the session's swap settings.
bool RunUserCommand(std::string_view command);
// A command line the system composed, with the session's swap settings.
bool RunSystemCommand(std::string_view commandLine);

// Full path of a package program: program directory first, then current directory and PATH.
std::string FindTool(std::string_view name);
// The configured lister (ListerPath) is there.
bool ListerPresent();
void ShowWithLister(std::string_view file);
void RunLister();
void RunEditor();
// The one-line prompt of 9/3 and of a tool's "?": a 57-character field behind the label in the
// window of rows 13 to 15. False when it was left with Esc, F10 or the right button.
bool PromptToolLine(std::string_view label, std::string& text);
void RunDosCommand();
void RunSystemInfo();
void RunViewerTool(std::string_view archive);
// 0: an archive with the viewer (5/1); 1: any file with the lister (5/5).
void PickForViewing(int mode);

}  // namespace shell

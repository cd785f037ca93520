// The small prompts of the session: archive, source directory and file specification, extension.
#pragma once

#include <string>

namespace shell {

enum class PromptPart { Both, NameOnly, DirectoryOnly, SpecOnly };

void PromptArchive(PromptPart part = PromptPart::Both);
void PromptSource(PromptPart part = PromptPart::Both);
void PromptExtension();
// Menu entry 2/1 and Shift-F1: the current archive from the archive directory.
void PickArchive();

enum class DirField { Other, ArchiveDir };
// True when the path is empty, is a directory, or was created on request.
bool ConfirmDirectory(std::string& path, DirField field = DirField::Other);

}  // namespace shell

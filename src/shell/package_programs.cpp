/*
 * Recognises the package's own programs by base name and wraps the launcher's argument hook so
 * that some of them receive their words as DOS text. InstallPackageProgramWords must run after the
 * hook it is to preserve has been set.
 */
#include "shell/package_programs.h"

#include "dos/command_line.h"
#include "dos/launcher.h"
#include "text/strings.h"

namespace shell {

bool TakesDosWords(std::string_view programDosPath) {
  const std::string base = text::BaseName(text::NamePart(programDosPath));
  return text::SameText(base, "FINDE") || text::SameText(base, "FINDARC") || text::SameText(base, "DISKDUO");
}

bool SearchesOwnPatterns(std::string_view programDosPath) {
  return TakesDosWords(programDosPath) || text::SameText(text::BaseName(text::NamePart(programDosPath)), "LUPE");
}

void InstallPackageProgramWords() {
  // The previous hook is captured before the assignment replaces it; words for other programs are
  // passed on to it.
  dos::ArgumentHook = [before = dos::ArgumentHook](std::string_view program, std::string_view word, std::size_t position,
                                                   std::vector<std::string>& hostWords) {
    if (TakesDosWords(program)) {
      // One word in gives exactly one word out, so a pattern is not expanded into file names.
      hostWords = {dos::HostTextOf(word)};
      return true;
    }
    // False when no earlier hook exists or it declines the word.
    return before && before(program, word, position, hostWords);
  };
}

}  // namespace shell

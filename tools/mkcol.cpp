// Writes the colour files shipped with the package from the built-in tables:
//   mkcol <TROVAM.COL path> <TROVAM1.COL path>
#include <cstdio>

#include "config/colours.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkcol TROVAM.COL TROVAM1.COL\n");
    return 2;
  }
  if (!config::WriteColourBytesToHostFile(argv[1], config::DefaultColours(true)) ||
      !config::WriteColourBytesToHostFile(argv[2], config::AlternativeColours())) {
    std::perror("mkcol");
    return 1;
  }
  return 0;
}

// Writes the routine file shipped with the package: sixteen keys without a job, in the form the
// routine editor writes.
//   mkrou <TROVAM.ROU path>
#include <cstdio>
#include <fstream>

#include "shell/routine_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkrou TROVAM.ROU\n");
    return 2;
  }
  const std::string bytes = shell::FormatRoutineFile({});
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
    std::perror("mkrou");
    return 1;
  }
  return 0;
}

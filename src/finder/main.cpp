// finde: the file finder of the package.
#include <iostream>

#include "dos/program.h"
#include "finder/finde.h"

int main(int argc, char** argv) {
  dos::InitProgram(argc, argv);
  std::ios::sync_with_stdio(false);
  return finder::RunFinde(dos::ProgramArguments(), std::cout);
}

// findarc: the archive finder of the package.
#include <iostream>

#include "arcfinder/findarc.h"
#include "dos/program.h"

int main(int argc, char** argv) {
  dos::InitProgram(argc, argv);
  std::ios::sync_with_stdio(false);
  return arcfinder::RunFindarc(dos::ProgramArguments(), std::cout);
}

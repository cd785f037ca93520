// Writes the hand-built fixtures as files, as seeds for the fuzzer: fuzz_seeds DIR
#include <cstdio>
#include <fstream>
#include <string>

#include "fixtures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  const struct {
    const char* name;
    fixtures::Bytes bytes;
  } seeds[] = {{"SEED.ZOO", fixtures::Zoo()}, {"SEED.DWC", fixtures::Dwc(3, 768182400)},
               {"SEED.MD", fixtures::Md()},   {"SEED.LBR", fixtures::Lbr()},
               {"SEED.HYP", fixtures::Hyp()}, {"SEED.PAK", fixtures::Pak()},
               {"SEED.LZH", fixtures::Lzh0Header("CUT.TXT", 5000, 6000)}};
  // A Linux self-extractor: program headers, then a HYP archive behind the image.
  fixtures::Bytes elf = fixtures::ElfProgram(600);
  const fixtures::Bytes hyp = fixtures::Hyp();
  elf.insert(elf.end(), hyp.begin(), hyp.end());
  std::ofstream(dir + "/SEED.ELF", std::ios::binary).write(reinterpret_cast<const char*>(elf.data()),
                                                           static_cast<std::streamsize>(elf.size()));
  for (const auto& seed : seeds) {
    std::ofstream out(dir + "/" + seed.name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(seed.bytes.data()), static_cast<std::streamsize>(seed.bytes.size()));
    if (!out) return 1;
  }
  return 0;
}

# Writes the assembled boot sector (INPUT) as the C++ source of BootSectorImage (OUTPUT).
file(READ ${INPUT} bytes HEX)
string(LENGTH "${bytes}" digits)
if(NOT digits EQUAL 1024)
  message(FATAL_ERROR "the boot sector must be 512 bytes")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from boot_sector.asm at build time.
#include \"format/geometry.h\"

namespace format {

const Sector& BootSectorImage() {
  static const Sector image = {${bytes}};
  return image;
}

}  // namespace format
")

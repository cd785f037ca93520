/*
 * Turns method codes into fixed display names. EntryMethodName is the way in for a whole entry:
 * codes 57 and 87 only say that the ZIP method is a later one, so the name then comes from the
 * entry's stored method number, while other codes go to MethodName. The views returned refer to
 * string literals and stay valid for the whole run.
 */
#include "archive/method_names.h"

namespace archive {

std::string_view MethodName(std::uint8_t m) {
  // Indexed by ZIP method number. The empty name at 7 only keeps "Deflated" at index 8; the tests
  // before both lookups keep 7 from being used.
  static constexpr std::string_view kZip[] = {"Stored",    "Shrunk",    "Reduced-1", "Reduced-2", "Reduced-3",
                                              "Reduced-4", "Imploded",  "",          "Deflated"};
  static constexpr std::string_view kUnknown = "-- ??? --";
  if (m == 2) return "Stored";
  if (m == 3) return "Packed";
  if (m == 4) return "Squeezed";
  if (m >= 5 && m <= 8) return "Crunched";
  if (m == 9) return "Squashed";
  if (m == 10) return "Crushed";
  if (m == 11) return "Distilled";
  switch (m) {
    case 45: return "PAK comment";
    case 46: return "PAK file comment";
    case 47: return "PAK file path";
    case 48: return "Sec. envelope";
    case 49: return "Error correct.";
    case 98: return "ZIP Volume Label";
    case 99: return "";
    case 100: return "Stored";
    case 101: return "ZOO-LZW";
    case 151: return "ZOO-Deleted";
    case 160: return "Stored";
    case 161: return "ARJ-1";
    case 162: return "ARJ-2";
    case 163: return "ARJ-3";
    case 164: return "ARJ-4";
    case 168: return "ARJ Volume Label";
    case 169: return "ARJ Kommentar";
    case 170: return "Stored";
    case 171: return "MD LZW13";
    case 179: return "MD unbekannt";
    case 180: return "LBR header";
    case 181: return "Stored";
    case 190: return "Stored";
    case 191: return "Hypered";
    case 200: return "Stored";
    case 201: return "LZHuffman";
    case 204: return "LZH -lh2-";
    case 205: return "LZH -lh3-";
    case 206: return "LZH -lh4-";
    case 207: return "LZH -lh5-";
    case 208: return "LZH -lh6-";
    case 209: return "LZH -lh7-";
    case 210: return "LZH -lhd-";
    case 230: return "LZS -lz0-";
    case 231: return "LZS -lz1-";
    case 232: return "LZS -lz2-";
    case 233: return "LZS -lz3-";
    case 202: return "LZS -lz4-";
    case 203: return "LZS -lz5-";
    case 249: return "LZS -lz?-";
    case 250: return "Stored";
    case 251: return "DWC crunched";
    // Codes without a case must leave the switch rather than return, since the two ZIP ranges are
    // looked up after it.
    default: break;
  }
  // Two code ranges share the table: 58 - 50 and 88 - 80 both give index 8, "Deflated".
  if (m >= 50 && m <= 58 && m != 57) return kZip[m - 50];
  if (m >= 80 && m <= 88 && m != 87) return kZip[m - 80];
  return kUnknown;
}

}  // namespace archive

namespace archive {

namespace {

// Takes the method number stored in the ZIP archive, not a reader code. The two overlap: 98 is
// "PPMd" here but "ZIP Volume Label" in MethodName.
std::string_view LaterZipMethodName(std::uint16_t method) {
  switch (method) {
    case 7: return "Tokenized";
    case 9: return "Deflate64";
    case 10: return "PKWARE DCL";
    case 12: return "BZip2";
    case 14: return "LZMA";
    case 16: return "IBM CMPSC";
    case 18: return "IBM TERSE";
    case 19: return "IBM LZ77";
    case 93: return "Zstandard";
    case 94: return "MP3";
    case 95: return "XZ";
    case 96: return "JPEG";
    case 97: return "WavPack";
    case 98: return "PPMd";
    case 99: return "WinZip AES";
    default: return "-- ??? --";
  }
}

}  // namespace

std::string_view EntryMethodName(const ArchiveEntry& entry) {
  if (entry.Method == 57 || entry.Method == 87) return LaterZipMethodName(entry.ZipMethod);
  return MethodName(entry.Method);
}

}  // namespace archive

// The colour roles without any screen: defaults, labels and the file record. The build tool that
// writes the shipped colour files uses this file too, so both always agree.
#include <cstdio>

#include "config/colours.h"
#include "text/cp437.h"

namespace config {

using namespace text::literals;

namespace {

// The adaptive palette entries the default table names.
struct Palette {
  std::uint8_t Blue, Green, Cyan, Red, Magenta, Yellow;
};
// Values follow the field order of Palette. On a monochrome screen Blue becomes 0, Yellow 15 and
// the other four 7, so StatusHeadingColour turns from 1 on 2 into 0 on 7.
constexpr Palette kColourPalette{1, 2, 3, 4, 5, 14};
constexpr Palette kMonoPalette{0, 7, 7, 7, 7, 15};

// Matched to the roles by position alone, so the order must stay that of RolePointer. A missing
// entry would still compile and leave the last label empty.
constexpr std::array<std::string_view, kColourRoleCount> kLabels = {
    " Hauptmenü: "_dos,
    " Hauptmenürahmen: "_dos,
    " Erster Buchstabe: "_dos,
    " Leuchtbalken, Hauptmenü: "_dos,
    " Leuchtbalken, Untermenü: "_dos,
    " Hintergrund: "_dos,
    " Statusüberschrift: "_dos,
    " Datei-/Archivanzeige: "_dos,
    " Kompression stark/gering: "_dos,
    " Sfx lang/Sfx kurz: "_dos,
    " Statuszeilen: "_dos,
    " Listenfenster, Rahmen: "_dos,
    " Listenfenster: "_dos,
    " Listenfenster, Leuchtbalken: "_dos,
    " Listenfenster, Überschrift: "_dos,
    " Directoryfenster, Rahmen: "_dos,
    " Directoryfenster: "_dos,
    " Directoryfenster, Verzeichnisse: "_dos,
    " Directoryfenster, Leuchtbalken: "_dos,
};

// The position in this array fixes a role's byte offsets in the file and its label. Reordering it
// would load existing colour files into the wrong roles.
ColourPair* RolePointer(ColourRoles& r, std::size_t i) {
  ColourPair* all[kColourRoleCount] = {
      &r.MainMenuColour,    &r.MainMenuFrameColour, &r.FirstLetterColour, &r.MainBarColour,
      &r.SubBarColour,      &r.BackgroundColour,    &r.StatusHeadingColour, &r.FileDisplayColour,
      &r.CompressionColour, &r.SfxColour,           &r.StatusLinesColour, &r.ListFrameColour,
      &r.ListColour,        &r.ListBarColour,       &r.ListTitleColour,   &r.DirFrameColour,
      &r.DirColour,         &r.DirNamesColour,      &r.DirBarColour};
  // An index past the end falls back to role 0 instead of reading beyond the array.
  return all[i < kColourRoleCount ? i : 0];
}

}  // namespace

ColourPair& RoleAt(ColourRoles& roles, std::size_t i) { return *RolePointer(roles, i); }

const ColourPair& RoleAt(const ColourRoles& roles, std::size_t i) {
  // The cast lets both overloads share one table; nothing is written through the pointer here, and
  // the result is const again.
  return *RolePointer(const_cast<ColourRoles&>(roles), i);
}

std::string_view RoleLabel(std::size_t i) { return i < kColourRoleCount ? kLabels[i] : ""; }

ColourRoles DefaultColours(bool colourScreen) {
  // p serves the roles built from named palette entries, pick those whose two variants are spelled
  // out as full pairs.
  const Palette& p = colourScreen ? kColourPalette : kMonoPalette;
  auto pick = [&](ColourPair colour, ColourPair mono) { return colourScreen ? colour : mono; };
  ColourRoles r;
  r.MainMenuColour = pick({0, 2}, {7, 0});
  r.MainMenuFrameColour = pick({0, 2}, {7, 0});
  r.FirstLetterColour = pick({1, 2}, {15, 0});
  r.MainBarColour = pick({14, 1}, {7, 0});
  r.SubBarColour = pick({14, 4}, {0, 7});
  r.BackgroundColour = {0, p.Magenta};
  r.StatusHeadingColour = {p.Blue, p.Green};
  r.FileDisplayColour = {p.Yellow, p.Blue};
  r.CompressionColour = {p.Yellow, p.Blue};
  r.SfxColour = {p.Yellow, p.Red};
  r.StatusLinesColour = {p.Blue, p.Cyan};
  r.ListFrameColour = pick({1, 2}, {15, 0});
  r.ListColour = pick({0, 2}, {7, 0});
  r.ListBarColour = pick({15, 4}, {15, 0});
  r.ListTitleColour = pick({14, 1}, {15, 0});
  r.DirFrameColour = pick({7, 1}, {0, 7});
  r.DirColour = pick({0, 7}, {7, 0});
  r.DirNamesColour = pick({1, 7}, {15, 0});
  r.DirBarColour = pick({14, 4}, {0, 7});
  return r;
}

// The pairs are literals that bypass the palettes, so this scheme has no monochrome variant. The
// order of the assignments does not affect the file.
ColourRoles AlternativeColours() {
  // Light text on blue and cyan: calmer than the green menus of the default scheme.
  ColourRoles r;
  r.MainMenuColour = {15, 1};
  r.MainMenuFrameColour = {11, 1};
  r.FirstLetterColour = {14, 1};
  r.MainBarColour = {0, 3};
  r.SubBarColour = {0, 3};
  r.BackgroundColour = {8, 1};
  r.StatusHeadingColour = {0, 3};
  r.FileDisplayColour = {15, 1};
  r.CompressionColour = {14, 1};
  r.SfxColour = {15, 4};
  r.StatusLinesColour = {0, 7};
  r.ListFrameColour = {11, 1};
  r.ListColour = {15, 1};
  r.ListBarColour = {0, 3};
  r.ListTitleColour = {14, 1};
  r.DirFrameColour = {15, 3};
  r.DirColour = {15, 1};
  r.DirNamesColour = {14, 1};
  r.DirBarColour = {0, 7};
  return r;
}

ColourFileBytes ColoursToBytes(const ColourRoles& roles) {
  ColourFileBytes bytes{};
  // SubBarColour is role 4, so its default of 14 on 4 lands in bytes 8 and 9.
  for (std::size_t i = 0; i < kColourRoleCount; ++i) {
    bytes[2 * i] = RoleAt(roles, i).Fg;
    bytes[2 * i + 1] = RoleAt(roles, i).Bg;
  }
  return bytes;
}

ColourRoles ColoursFromBytes(const ColourFileBytes& bytes) {
  ColourRoles roles;
  for (std::size_t i = 0; i < kColourRoleCount; ++i) {
    // Drops bits 4 to 6, so 2Eh is read as 0Eh; values already in range pass unchanged and survive
    // a write and a read.
    RoleAt(roles, i).Fg = static_cast<std::uint8_t>(bytes[2 * i] & 0x8F);
    RoleAt(roles, i).Bg = static_cast<std::uint8_t>(bytes[2 * i + 1] & 0x07);
  }
  return roles;
}

bool WriteColourBytesToHostFile(const std::string& hostPath, const ColourRoles& roles) {
  // Binary mode matters: colour 10 is also the line feed byte, which text mode expands on some
  // platforms, shifting the pairs after it. Opening also empties an existing file.
  std::FILE* f = std::fopen(hostPath.c_str(), "wb");
  if (!f) return false;
  const ColourFileBytes bytes = ColoursToBytes(roles);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so that the file is closed even after a short write; its result also
  // catches data that could not be flushed.
  return std::fclose(f) == 0 && written;
}

}  // namespace config

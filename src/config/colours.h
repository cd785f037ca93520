// The colour table: 19 colour roles stored in the colour file TROVAM.COL, and the module state
// every menu, status screen, pick list and file window reads when it next redraws.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace config {

// Foreground 0-15 (plus 128 for blinking) and background 0-7.
struct ColourPair {
  std::uint8_t Fg = 0;
  std::uint8_t Bg = 0;
  bool operator==(const ColourPair&) const = default;
};

// In the order of the colour file: entry i lies at offsets 2i and 2i + 1.
struct ColourRoles {
  ColourPair MainMenuColour;
  ColourPair MainMenuFrameColour;
  ColourPair FirstLetterColour;
  ColourPair MainBarColour;
  ColourPair SubBarColour;
  ColourPair BackgroundColour;
  ColourPair StatusHeadingColour;
  ColourPair FileDisplayColour;
  ColourPair CompressionColour;
  ColourPair SfxColour;
  ColourPair StatusLinesColour;
  ColourPair ListFrameColour;
  ColourPair ListColour;
  ColourPair ListBarColour;
  ColourPair ListTitleColour;
  ColourPair DirFrameColour;
  ColourPair DirColour;
  ColourPair DirNamesColour;
  ColourPair DirBarColour;
  bool operator==(const ColourRoles&) const = default;
};

inline constexpr std::size_t kColourRoleCount = 19;
inline constexpr std::size_t kColourFileSize = 2 * kColourRoleCount;
using ColourFileBytes = std::array<std::uint8_t, kColourFileSize>;

// Role i of the table, in file order (i < kColourRoleCount).
ColourPair& RoleAt(ColourRoles& roles, std::size_t i);
const ColourPair& RoleAt(const ColourRoles& roles, std::size_t i);
// The label the colour editor shows for role i (CP437).
std::string_view RoleLabel(std::size_t i);

// Built-in defaults of a colour or a monochrome screen.
ColourRoles DefaultColours(bool colourScreen);
// A second scheme shipped as TROVAM1.COL.
ColourRoles AlternativeColours();

// The 38-byte record and back. Out-of-range values read from a file are masked into range.
ColourFileBytes ColoursToBytes(const ColourRoles& roles);
ColourRoles ColoursFromBytes(const ColourFileBytes& bytes);

// The table in force; starts as the colour-screen defaults.
extern ColourRoles Colours;
// True once a colour file was read successfully.
extern bool ColourFileLoaded;

// Called after the table changed (file read, editor), so that the shell can hand the colours
// to widgets that keep their own copies (menu engine, pick list). Default: nothing.
extern std::function<void()> ColoursChangedHook;

// Puts the table's directory colours into the file window defaults and calls ColoursChangedHook.
void DistributeColours();

// Sets Colours to the defaults of the screen in use and distributes them.
void InitColours(bool colourScreen);

// Writes the 38 bytes to ColourConfigPath; false on a failure (never reported, as intended).
bool WriteColourFile();
// Reads ColourConfigPath; interactive first lets the user pick a *.COL file of the program
// directory. False when no usable file was found (the message and the colours in force then).
bool ReadColourFile(bool interactive);

// Writes a colour table to a host file; used by the build tool as well.
bool WriteColourBytesToHostFile(const std::string& hostPath, const ColourRoles& roles);

}  // namespace config

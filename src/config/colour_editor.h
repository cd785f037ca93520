// Menu entry 2/9: the full-screen colour picker over the 19 colour roles.
#pragma once

#include <cstdint>
#include <string_view>

namespace config {

enum class PickOutcome { Chosen, Skipped, Aborted };

struct PickResult {
  PickOutcome Outcome = PickOutcome::Skipped;
  std::uint8_t Attr = 7;
};

// The attribute grid: Enter or the left button choose, Esc or the right button skip, F10 aborts
// (the window then stays open for the caller to close).
PickResult PickAttribute(std::string_view label, int fg, int bg);

// Where the cursor of the grid goes for a key (attributes 0-255; row = attr div 16).
std::uint8_t MovePickCursor(std::uint8_t attr, unsigned char key);

void ColourEditor();

}  // namespace config

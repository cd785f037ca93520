/*
 * Shows a complete message box in one call, and in the other a wait window that stays open until
 * the caller closes it.
 */
#include "shell/archive_boxes.h"

#include <string>

#include "text/strings.h"
#include "ui/backend.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell {

void ArchiveMissingBox() {
  ui::MessageBox(12, std::string("  Archiv existiert nicht !  ") + '\x01', "", "", ui::PalYellow, 15, ui::PalRed,
                 true, 0);
}

void WaitWindow(std::string_view title) {
  ui::OpenWindow(13, 11, 67, 16, ui::PalYellow, ui::PalBlue, ui::WindowStyle);
  ui::PutTextBetween(14, 66, 13, 15, ui::PalBlue, title);
  // Bit 0x80 on the foreground makes the text blink.
  ui::PutTextBetween(14, 66, 15, ui::PalYellow | 0x80, ui::PalBlue, text::PadCentre("Bitte warten...", 26));
  ui::UpdateScreen();
}

}  // namespace shell

// The about box, as the user sees it while it waits for a key.
#include <gtest/gtest.h>

#include <string>

#include "read_file.h"
#include "shell/boxes.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/backend.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace {

using namespace text::literals;

TEST(AboutBox, NamesTheMenuEntryOfTheManualThatTheMenuHas) {
  ui::InitScreen(ui::BackendKind::Headless);
  std::string manualLine;
  // The hook reads the row while the box waits for its key, when its text is still on the screen.
  ui::SetKeyHook([&](ui::Key&) { manualLine = ui::ScreenText(20, 11, 59); });
  ui::HeadlessPushKey(ui::KeyEnter);
  shell::AboutBox();
  ui::SetKeyHook({});
  EXPECT_EQ(manualLine, text::PadCentre("Handbuch: Menü Befehle, Eintrag \"TROVAM.DOC lesen\""_dos, 59));
  // The box's text is checked against the packaged menu definition, so renaming the menu or its
  // entry there without changing the box fails here.
  const std::string menu = ReadFile(TROVAM_PKG_DIR "/TROVAM.DEF");
  EXPECT_NE(menu.find("'\\ Befehle'"), std::string::npos);
  EXPECT_NE(menu.find("'TROVAM.DOC lesen"), std::string::npos);
}

}  // namespace

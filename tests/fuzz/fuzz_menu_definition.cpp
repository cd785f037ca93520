// TROVAM.DEF: the definition lines, the menu structure the engine builds from them, the hot
// keys, and the tool titles put into the table.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/menu_def.h"
#include "ui/menu.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ui::MenuDefinition table;
  int lines = 0;
  config::ParseMenuDefinition(std::string_view(reinterpret_cast<const char*>(data), size), table, lines);
  std::array<std::string, 10> titles;
  titles.fill("Werkzeug");
  config::WriteToolTitles(table, lines, titles);
  ui::ParsedMenu menu;
  if (ui::ParseMenu(table, menu) == 0)
    for (const ui::MenuMainEntry& main : menu.Mains) {
      (void)ui::HotKeyOf(main.Text);
      for (const std::string& sub : main.Subs) (void)ui::HotKeyOf(sub);
    }
  return 0;
}

// Test helper: shows a message box, then echoes every key code on screen and into a log file.
//   ui_screen_demo LOGFILE PIDFILE
// 'q' ends it; 's' hands the terminal to a child (echo) and asks for a key under its output; 'v'
// does the same with a child that uses the alternate screen itself and leaves it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "ui/backend.h"
#include "text/cp437.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/window.h"

using namespace text::literals;

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::ofstream log(argv[1]);
  std::ofstream(argv[2]) << getpid() << '\n';
  std::puts("Vor dem Start");
  std::fflush(stdout);
  if (!ui::InitScreen(ui::BackendKind::Terminal)) return 3;

  ui::FillArea(1, 1, 80, 25, 7, 1, static_cast<char>(0xB0));  // ░
  ui::PutTextCentred(1, 14, 1, " Tastendemo "_dos);
  ui::MessageBox(8, " ■■■ Prüfung der Tasten ■■■ "_dos, "Fehler\x01"_dos, "", 15, ui::PalYellow, ui::PalRed, true, 0);
  for (;;) {
    ui::BlankArea(1, 3, 80, 3, 15, 0);
    ui::PutTextColours(1, 3, 15, 0, "Bereit"_dos);
    const ui::Key key = ui::ReadKey();
    log << static_cast<int>(key) << std::endl;
    ui::BlankArea(1, 3, 80, 3, 15, 0);
    ui::PutTextColours(1, 3, 15, 0, "Letzter Code: " + std::to_string(key));
    if (key == 'q') break;
    if (key == 's' || key == 'v') {
      ui::SuspendScreen();
      std::system(key == 's' ? "echo KIND-AUSGABE" : "printf '\\033[?1049hVOLLBILD\\033[?1049l'");
      ui::ChildProgramEnded();
      const ui::Key next = ui::AnyKeyPrompt(15, 1, 0);
      ui::ResumeScreen();
      log << "nach Kind " << static_cast<int>(next) << std::endl;
    }
  }
  ui::DoneScreen();
  std::puts("Nach dem Ende");
  return 0;
}

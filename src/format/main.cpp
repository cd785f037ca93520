// spb: formats and erases floppy disks in drive A: or B: (images or block devices).
#include <string>
#include <vector>

#include "dos/program.h"
#include "format/spb.h"
#include "ui/backend.h"
#include "ui/screen.h"

int main(int argc, char** argv) {
  dos::InitProgram(argc, argv);
  dos::RequireProgramDrive();
  ui::InitScreen(ui::BackendKind::Terminal);
  ui::CursorHidden();
  format::RunSpb(dos::ProgramArguments());
  ui::CursorNormal();
  ui::DoneScreen();
  return 0;
}

// instro: installs the package from the directory it was started from into a directory of the
// user's choice, writes the first TROVAM.CNF and the login profile, and can start the shell.
#include "dos/paths.h"
#include "dos/program.h"
#include "install/installer.h"
#include "ui/backend.h"

int main(int argc, char** argv) {
  dos::InitProgram(argc, argv);
  dos::RequireProgramDrive();
  const std::string packageDir = dos::ProgramDirectory();
  install::InstallRun run = install::NewRun(packageDir, dos::HostPathOf(dos::ProgramFilePath()));
  ui::InitScreen(ui::BackendKind::Terminal);
  const int code = install::RunInstaller(run);
  ui::DoneScreen();
  if (run.StartShell) return install::StartShellInTarget(run);
  return code;
}

// lupe: shows the table of contents of archives. On a terminal in a framed window page by page;
// with standard output redirected as plain text lines.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "dos/program.h"
#include "ui/backend.h"
#include "ui/terminal_backend.h"
#include "text/cp437.h"
#include "viewer/plain_presenter.h"
#include "viewer/program.h"
#include "viewer/screen_presenter.h"

int main(int argc, char** argv) {
  dos::InitProgram(argc, argv);
  dos::RequireProgramDrive();
  std::vector<std::string> arguments;
  if (argc > 1) arguments.push_back(viewer::ArgumentFromCommandLine(argv[1]));  // only the first counts

  // Without a terminal that can show the window (output redirected, TERM unset or dumb): plain text.
  if (!isatty(STDOUT_FILENO) || !ui::FullScreenTerminalProblem().empty() ||
      !ui::InitScreen(ui::BackendKind::Terminal)) {
    std::ios::sync_with_stdio(false);
    viewer::PlainPresenter plain(std::cout);
    return viewer::RunLupe(arguments, plain);
  }

  viewer::ScreenPresenter screen;
  viewer::RunLupe(arguments, screen);
  ui::DoneScreen();
  return 0;
}

// The viewer on the text screen: a framed window per archive, pages of 18 lines, the boxes for
// files that are no archive and for a file pattern that matches nothing.
#pragma once

#include "viewer/program.h"

namespace viewer {

// Lines per page before the "Mehr?" prompt.
inline constexpr int kPageLines = 18;

class ScreenPresenter : public Presenter {
 public:
  void Start() override;
  void NoMatchingFile() override;
  bool NotAnArchive(const std::string& name) override;
  bool ShowArchive(const std::string& name, ArchiveLines& lines) override;
  // Closes the windows still open, shows the cursor again where it stood at the start.
  void Finish() override;

 private:
  int cursorCol_ = 1;
  int cursorRow_ = 1;
  int windowsAtStart_ = 0;
};

}  // namespace viewer

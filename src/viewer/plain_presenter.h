// The viewer for scripts: the same lines as plain UTF-8 text with LF, no window, no keys.
// Per archive: its name, its member lines, its totals line and an empty line.
#pragma once

#include <ostream>
#include <string>

#include "viewer/program.h"

namespace viewer {

class PlainPresenter : public Presenter {
 public:
  explicit PlainPresenter(std::ostream& out) : out_(out) {}
  void NoMatchingFile() override;
  bool NotAnArchive(const std::string& name) override;
  bool ShowArchive(const std::string& name, ArchiveLines& lines) override;
  void Finish() override;

 private:
  static constexpr std::size_t kFlushSize = 1 << 16;
  void Line(const std::string& cp437);
  void Flush();
  std::ostream& out_;
  std::string buffer_;  // written in large pieces: a listing has thousands of short lines
};

}  // namespace viewer

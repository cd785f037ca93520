/*
 * Puts the second drive's directory back first and the current drive last, so that this drive is
 * the one left current.
 */
#include "shell/scoped.h"

#include "dos/paths.h"

namespace shell {

DirectoriesBack::DirectoriesBack() : current_(dos::GetCurrentDir()) {}

void DirectoriesBack::AlsoDrive(char drive) { other_ = dos::GetCurrentDir(drive); }

DirectoriesBack::~DirectoriesBack() {
  if (!other_.empty()) dos::ChangeDir(other_);
  if (current_.empty()) return;
  dos::ChangeDrive(current_.front());
  dos::ChangeDir(current_);
}

}  // namespace shell

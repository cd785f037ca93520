/*
 * Holds the shared session record and splits a typed archive name into path and extension.
 */
#include "config/session.h"

#include "text/strings.h"

namespace config {
SessionSettings Session;

bool SetArchiveNameAsTyped(std::string name) {
  const std::string ext = text::ExtPart(name);
  // True for an empty name and for a bare extension such as .ARJ.
  if (ext.size() >= name.size()) return false;
  name.resize(name.size() - ext.size());
  if (ext.size() > 1) {
    Session.ArchiveExt = ext.substr(1, 3);
    Session.PlainExt = Session.ArchiveExt;
  }
  Session.ArchiveName = name.find(':') == std::string::npos ? text::JoinPath(Session.ArchiveDir, name) : name;
  return true;
}
}  // namespace config

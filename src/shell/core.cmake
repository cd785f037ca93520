# Pure pieces of the shell core (no screen): switches, labels.
trovam_library(trovam_shell_core ${CMAKE_CURRENT_SOURCE_DIR}/switches.cpp ${CMAKE_CURRENT_SOURCE_DIR}/labels.cpp
  LINKS trovam_text)

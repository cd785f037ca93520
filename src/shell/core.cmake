# Pure pieces of the shell core (no screen): switches, labels, the text of the routine file.
trovam_library(trovam_shell_core ${CMAKE_CURRENT_SOURCE_DIR}/switches.cpp ${CMAKE_CURRENT_SOURCE_DIR}/labels.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/routine_file.cpp LINKS trovam_text)

# The program launcher: command lines as host processes, the batch interpreter, program lookup.
trovam_library(trovam_launcher
  ${CMAKE_CURRENT_SOURCE_DIR}/command_line.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/command_data.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/host_process.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/terminal_relay.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/program_lookup.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/batch.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/launcher.cpp
  LINKS trovam_dos trovam_text)

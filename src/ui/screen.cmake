# Screen library: the cell screen, windows, message box, key reader and the terminal and headless backends.
find_package(PkgConfig REQUIRED)
pkg_check_modules(NCURSESW REQUIRED IMPORTED_TARGET ncursesw)
trovam_library(trovam_screen
  ${CMAKE_CURRENT_SOURCE_DIR}/screen.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/window.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/keys.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/key_decode.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/screen_diff.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/frame_encoder.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/backend.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/headless_backend.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/terminal_backend.cpp
  LINKS trovam_dos trovam_text PkgConfig::NCURSESW)

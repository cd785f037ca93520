# Text library: CP437 conversion and the string and path helpers (no file system access).
file(GLOB ui_text_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/cp437.cpp ${CMAKE_CURRENT_SOURCE_DIR}/strings.cpp)
trovam_library(trovam_text ${ui_text_sources})

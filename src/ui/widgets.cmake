# Widgets: the field editor and the pull-down menu engine.
trovam_library(trovam_widgets
  ${CMAKE_CURRENT_SOURCE_DIR}/fields.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/menu.cpp
  LINKS trovam_screen trovam_text)

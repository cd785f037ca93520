# Menu definition file and screen-page files.
trovam_library(trovam_config_menu
  ${CMAKE_CURRENT_SOURCE_DIR}/menu_def.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/screen_pages.cpp
  LINKS trovam_widgets trovam_screen trovam_dos trovam_text)

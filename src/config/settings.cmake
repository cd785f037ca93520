# Configuration files: TROVAM.CNF, the colour table and TROVAM.COL, and their dialogs.
trovam_library(trovam_config
  ${CMAKE_CURRENT_SOURCE_DIR}/main_config_text.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/main_config.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/config_services.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/colour_table.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/colours.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/settings_dialog.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/colour_editor.cpp
  LINKS trovam_session trovam_lists trovam_widgets trovam_screen trovam_dos trovam_text)

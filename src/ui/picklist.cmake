# The pick-list window and its F1 help.
trovam_library(trovam_picklist
  ${CMAKE_CURRENT_SOURCE_DIR}/picklist.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/picklist_help.cpp
  LINKS trovam_widgets trovam_screen trovam_text)

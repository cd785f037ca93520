# The file list window (SelectFile, ChooseDirectory), reading directories through the DOS view.
trovam_library(trovam_lists
  ${CMAKE_CURRENT_SOURCE_DIR}/filelist.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/filelist_entries.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/filelist_dir.cpp
  LINKS trovam_widgets trovam_screen trovam_dos trovam_text)

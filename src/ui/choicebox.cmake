# The choice box: a small stand-alone menu of up to 30 items.
trovam_library(trovam_choicebox ${CMAKE_CURRENT_SOURCE_DIR}/choice_box.cpp LINKS trovam_screen trovam_text)

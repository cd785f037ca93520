trovam_test(ui_choicebox_test ${CMAKE_CURRENT_SOURCE_DIR}/choice_box_test.cpp LINKS trovam_choicebox)

trovam_test(ui_picklist_test ${CMAKE_CURRENT_SOURCE_DIR}/picklist_test.cpp LINKS trovam_picklist)

# Field editor and pull-down menu, on the headless backend.
trovam_test(ui_widgets_fields_test ${CMAKE_CURRENT_SOURCE_DIR}/fields_test.cpp LINKS trovam_widgets)
trovam_test(ui_widgets_menu_test ${CMAKE_CURRENT_SOURCE_DIR}/menu_test.cpp LINKS trovam_widgets)

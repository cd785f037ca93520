file(GLOB ui_text_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/cp437_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/strings_test.cpp)
trovam_test(ui_text_test ${ui_text_tests} LINKS trovam_text)

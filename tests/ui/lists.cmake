trovam_test(ui_lists_sort_test ${CMAKE_CURRENT_SOURCE_DIR}/filelist_sort_test.cpp LINKS trovam_lists)
trovam_test(ui_lists_window_test
  ${CMAKE_CURRENT_SOURCE_DIR}/filelist_window_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/dos/dos_fixture.cpp
  LINKS trovam_lists trovam_dos)

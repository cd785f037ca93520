trovam_test(shell_test ${CMAKE_CURRENT_SOURCE_DIR}/tools_file_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/start_values_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/status_screen_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/boxes_test.cpp
  LINKS trovam_shell)

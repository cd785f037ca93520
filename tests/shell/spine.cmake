trovam_test(shell_spine_test ${CMAKE_CURRENT_SOURCE_DIR}/clock_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/confirm_directory_test.cpp LINKS trovam_shell)

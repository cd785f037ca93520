trovam_test(shell_core_test ${CMAKE_CURRENT_SOURCE_DIR}/switches_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/labels_test.cpp
  LINKS trovam_shell_core)

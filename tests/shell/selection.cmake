trovam_test(shell_selection_test ${CMAKE_CURRENT_SOURCE_DIR}/selection_test.cpp LINKS trovam_shell)

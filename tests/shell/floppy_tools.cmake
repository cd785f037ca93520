trovam_test(shell_floppy_tools_test ${CMAKE_CURRENT_SOURCE_DIR}/floppy_tools_test.cpp LINKS trovam_shell)

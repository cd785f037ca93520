trovam_test(shell_tools_finders_test ${CMAKE_CURRENT_SOURCE_DIR}/tools_finders_test.cpp LINKS trovam_shell)

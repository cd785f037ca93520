trovam_test(shell_routine_file_test ${CMAKE_CURRENT_SOURCE_DIR}/routine_file_test.cpp LINKS trovam_shell_core)
trovam_test(shell_routines_test ${CMAKE_CURRENT_SOURCE_DIR}/routines_test.cpp LINKS trovam_shell)

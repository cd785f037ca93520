trovam_test(shell_backup_test ${CMAKE_CURRENT_SOURCE_DIR}/backup_test.cpp LINKS trovam_shell)
trovam_test(shell_backup_screens_test ${CMAKE_CURRENT_SOURCE_DIR}/backup_screens_test.cpp LINKS trovam_shell)

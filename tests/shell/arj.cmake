trovam_test(shell_arj_compose_test ${CMAKE_CURRENT_SOURCE_DIR}/arj_compose_test.cpp LINKS trovam_arj)
trovam_test(shell_arj_run_test ${CMAKE_CURRENT_SOURCE_DIR}/arj_run_test.cpp LINKS trovam_arj)

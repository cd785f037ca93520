# The user tool menu and the text search in archives.
trovam_test(shell_search_output_test ${CMAKE_CURRENT_SOURCE_DIR}/search_output_test.cpp LINKS trovam_shell)
trovam_test(shell_tool_menu_test ${CMAKE_CURRENT_SOURCE_DIR}/tool_menu_test.cpp LINKS trovam_shell)
trovam_test(shell_text_search_test ${CMAKE_CURRENT_SOURCE_DIR}/text_search_test.cpp LINKS trovam_shell)

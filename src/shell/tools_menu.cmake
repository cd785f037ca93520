# The user tool menu and the text search in archives, in a fragment of their own; its name sorts
# after shell.cmake, which makes trovam_shell.
set(tools_menu_sources archive_boxes.cpp search_output.cpp text_search.cpp tool_editor.cpp tool_run.cpp)
list(TRANSFORM tools_menu_sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
target_sources(trovam_shell PRIVATE ${tools_menu_sources})

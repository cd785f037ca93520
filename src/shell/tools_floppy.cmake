# The floppy tools of the shell (7/1), in a fragment of their own; its name sorts after
# shell.cmake, which makes trovam_shell.
target_sources(trovam_shell PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/floppy_tools.cpp)

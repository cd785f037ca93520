# The finder and disk tools of the shell (7/2 to 7/6), in a fragment of their own; its name
# sorts after shell.cmake, which makes trovam_shell.
target_sources(trovam_shell PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/disk_tools.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/finder_tools.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/package_programs.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tool_prompt.cpp)

# mkrou writes the shipped routine file with the same code the routine editor saves with.
add_executable(mkrou ${CMAKE_CURRENT_SOURCE_DIR}/mkrou.cpp)
target_link_libraries(mkrou PRIVATE trovam_shell_core)

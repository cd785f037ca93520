# mkcol writes the shipped colour files from the same default table the shell uses.
add_executable(mkcol ${CMAKE_CURRENT_SOURCE_DIR}/mkcol.cpp ${CMAKE_SOURCE_DIR}/src/config/colour_table.cpp)
target_include_directories(mkcol PRIVATE ${CMAKE_SOURCE_DIR}/src)

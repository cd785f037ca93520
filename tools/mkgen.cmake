# mkgen: turns the readable UTF-8 sources of data/ into the package's CP437 files.
add_executable(mkgen ${CMAKE_CURRENT_SOURCE_DIR}/mkgen.cpp)
target_include_directories(mkgen PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(mkgen PRIVATE trovam_text)

# Helpers shared by the subsystem CMakeLists files.

# Where `cmake --install` puts the package directory (programs and data side by side, as in
# build/pkg); the programs find their files next to their own executable.
set(TROVAM_INSTALL_DIR lib/trovamat)

# A library of one subsystem: trovam_library(NAME src... LINKS lib...)
function(trovam_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(ARG_LINKS)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  endif()
endfunction()

# A program of the package, built into the package directory.
function(trovam_program name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TROVAM_PKG_DIR})
  install(TARGETS ${name} RUNTIME DESTINATION ${TROVAM_INSTALL_DIR})
endfunction()

# Data files of the package (generated into build/pkg) that are installed beside the programs.
function(trovam_package_files)
  install(FILES ${ARGN} DESTINATION ${TROVAM_INSTALL_DIR})
endfunction()

# A GoogleTest executable; each test case becomes one CTest test so ctest -j runs them in parallel.
function(trovam_test name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TROVAM_PKG_DIR="${TROVAM_PKG_DIR}"
    TROVAM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endfunction()

# A shell-script test (end-to-end through tmux and the like).
function(trovam_script_test name script)
  add_test(NAME ${name} COMMAND bash ${script})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "TROVAM_PKG_DIR=${TROVAM_PKG_DIR};TROVAM_SOURCE_DIR=${CMAKE_SOURCE_DIR};TROVAM_BUILD_DIR=${CMAKE_BINARY_DIR}"
    ${ARGN})
endfunction()

# A fuzz target of a parser of outside input: trovam_fuzz_target(NAME source LINKS lib...)
# Ordinary builds replay its seeds (tests/fuzz/seeds/NAME) and the inputs that once broke it
# (tests/fuzz/crashes/NAME) as the test fuzz_replay_NAME; with TROVAM_FUZZ (clang) it is a
# libFuzzer program that tests/fuzz/run_fuzz.sh runs.
function(trovam_fuzz_target name source)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  set(target fuzz_${name})
  if(TROVAM_FUZZ)
    add_executable(${target} ${source})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz_targets ${target})
  else()
    add_executable(${target} ${source} ${CMAKE_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
    set(inputs ${CMAKE_SOURCE_DIR}/tests/fuzz)
    add_test(NAME fuzz_replay_${name} COMMAND ${target} ${inputs}/seeds/${name} ${inputs}/crashes/${name})
    set_tests_properties(fuzz_replay_${name} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
  endif()
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_LINKS})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()

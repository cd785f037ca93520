# Tests of the program launcher (real child processes in temporary directories).
trovam_test(dos_launcher_command_line ${CMAKE_CURRENT_SOURCE_DIR}/launcher_command_line_test.cpp
  LINKS trovam_launcher)
trovam_test(dos_launcher_batch ${CMAKE_CURRENT_SOURCE_DIR}/launcher_batch_test.cpp
  LINKS trovam_launcher)
trovam_test(dos_launcher_run ${CMAKE_CURRENT_SOURCE_DIR}/launcher_run_test.cpp
  LINKS trovam_launcher)
trovam_test(dos_launcher_adapters ${CMAKE_CURRENT_SOURCE_DIR}/launcher_adapters_test.cpp
  LINKS trovam_launcher)
add_dependencies(dos_launcher_adapters trovam_adapters trovam_manual)
trovam_script_test(dos_launcher_adapters_terminal ${CMAKE_CURRENT_SOURCE_DIR}/launcher_adapters_terminal.sh)
trovam_test(dos_command_data_test ${CMAKE_CURRENT_SOURCE_DIR}/command_data_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/dos_fixture.cpp
  LINKS trovam_launcher)
trovam_script_test(dos_diskduo_adapter ${CMAKE_CURRENT_SOURCE_DIR}/diskduo_adapter_test.sh)

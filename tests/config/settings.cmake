trovam_test(config_settings_text_test ${CMAKE_CURRENT_SOURCE_DIR}/main_config_text_test.cpp LINKS trovam_config)
trovam_test(config_settings_files_test
  ${CMAKE_CURRENT_SOURCE_DIR}/config_files_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/dos/dos_fixture.cpp
  LINKS trovam_config trovam_dos)
add_dependencies(config_settings_files_test trovam_colour_files)

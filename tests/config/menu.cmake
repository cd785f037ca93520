# Menu definition file, screen-page files and the package's menu data.
trovam_test(config_menu_test
  ${CMAKE_CURRENT_SOURCE_DIR}/menu_def_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/screen_pages_test.cpp
  LINKS trovam_config_menu)
add_dependencies(config_menu_test trovam_menu_data)

# Screen layer tests: headless screens and keys, the pure decoders, and one run in a real terminal.
trovam_test(ui_screen_test
  ${CMAKE_CURRENT_SOURCE_DIR}/screen_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/window_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/keys_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/key_decode_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/frame_encoder_test.cpp
  LINKS trovam_screen)

# A small program that shows a message box and echoes key codes, driven through tmux.
add_executable(ui_screen_demo ${CMAKE_CURRENT_SOURCE_DIR}/screen_demo.cpp)
target_link_libraries(ui_screen_demo PRIVATE trovam_screen)
find_program(TMUX_PROGRAM tmux)
if(TMUX_PROGRAM)
  # The script finds the demo at $TROVAM_BUILD_DIR/tests/ui/ui_screen_demo.
  trovam_script_test(ui_screen_tmux ${CMAKE_CURRENT_SOURCE_DIR}/screen_tmux_test.sh)
endif()

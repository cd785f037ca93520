# Composing and running ARJ command lines, the bridge to the host's arj, and the entry listing.
set(arj_sources arj_bridge.cpp arj_compose.cpp arj_members.cpp arj_dialogs.cpp arj_password.cpp arj_run.cpp arj_switches.cpp
  arj_temp_files.cpp listing.cpp)
list(TRANSFORM arj_sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
trovam_library(trovam_arj ${arj_sources}
  LINKS trovam_session trovam_launcher trovam_archive trovam_widgets trovam_screen trovam_dos trovam_text)

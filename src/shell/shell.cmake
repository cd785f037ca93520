# The shell: its core library (everything but main) and the program trovam.
set(shell_sources
  archive_comments.cpp archive_convert.cpp archive_functions.cpp archive_merge.cpp archive_repair.cpp
  backup_flags.cpp boxes.cpp clock.cpp dos_shell.cpp global_keys.cpp hot_keys.cpp index_files.cpp locate.cpp
  main_loop.cpp maintenance.cpp pick.cpp prompts.cpp routine_menu.cpp routines.cpp selection.cpp services.cpp
  startup.cpp status_screen.cpp tools_file.cpp unattended.cpp virus_scan.cpp)
list(TRANSFORM shell_sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
trovam_library(trovam_shell ${shell_sources}
  LINKS trovam_arj trovam_shell_core trovam_session trovam_config trovam_config_menu trovam_lists trovam_picklist trovam_choicebox trovam_widgets
        trovam_screen trovam_launcher trovam_dos trovam_text)
trovam_program(trovam ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp LINKS trovam_shell)

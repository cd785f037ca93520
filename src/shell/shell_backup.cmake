# Backup, restore and the disk-count forecast (3/6, 3/7, 4/10), in a fragment of their own; its
# name sorts after shell.cmake, which makes trovam_shell.
set(backup_sources backup.cpp backup_dialogs.cpp backup_files.cpp backup_volumes.cpp disk_forecast.cpp restore.cpp scoped.cpp)
list(TRANSFORM backup_sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
target_sources(trovam_shell PRIVATE ${backup_sources})

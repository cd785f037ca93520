# INSTALL.ASC: copied by the backup onto its first disk as INSTALL.BAT, a script that restores
# the backup on this system.
set(trovam_install_asc ${TROVAM_PKG_DIR}/INSTALL.ASC)
add_custom_command(OUTPUT ${trovam_install_asc}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/INSTALL.ASC ${trovam_install_asc}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/INSTALL.ASC
  COMMENT "INSTALL.ASC")
add_custom_target(trovam_install_asc ALL DEPENDS ${trovam_install_asc})
trovam_package_files(${trovam_install_asc})

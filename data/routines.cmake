# The routine file of the package: TROVAM.ROU with sixteen keys and no jobs.
add_custom_command(
  OUTPUT ${TROVAM_PKG_DIR}/TROVAM.ROU
  COMMAND mkrou ${TROVAM_PKG_DIR}/TROVAM.ROU
  DEPENDS mkrou
  COMMENT "TROVAM.ROU")
add_custom_target(trovam_routine_file ALL DEPENDS ${TROVAM_PKG_DIR}/TROVAM.ROU)

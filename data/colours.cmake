# The colour files of the package: TROVAM.COL (colour-screen defaults) and TROVAM1.COL.
add_custom_command(
  OUTPUT ${TROVAM_PKG_DIR}/TROVAM.COL ${TROVAM_PKG_DIR}/TROVAM1.COL
  COMMAND mkcol ${TROVAM_PKG_DIR}/TROVAM.COL ${TROVAM_PKG_DIR}/TROVAM1.COL
  DEPENDS mkcol
  COMMENT "Writing the colour files")
add_custom_target(trovam_colour_files ALL DEPENDS ${TROVAM_PKG_DIR}/TROVAM.COL ${TROVAM_PKG_DIR}/TROVAM1.COL)
trovam_package_files(${TROVAM_PKG_DIR}/TROVAM.COL ${TROVAM_PKG_DIR}/TROVAM1.COL)

# Menu definition file, tool menu file and help pages: UTF-8 sources here, CP437 in the package.
set(menu_data_pages)
foreach(n RANGE 1 7)
  list(APPEND menu_data_pages ${CMAKE_CURRENT_SOURCE_DIR}/pages/page${n}.txt)
endforeach()

add_custom_command(
  OUTPUT ${TROVAM_PKG_DIR}/TROVAM.DEF
  COMMAND mkgen text ${CMAKE_CURRENT_SOURCE_DIR}/TROVAM.DEF.txt ${TROVAM_PKG_DIR}/TROVAM.DEF --crlf
  DEPENDS mkgen ${CMAKE_CURRENT_SOURCE_DIR}/TROVAM.DEF.txt
  COMMENT "TROVAM.DEF")
add_custom_command(
  OUTPUT ${TROVAM_PKG_DIR}/TOOLMEN.TOO
  COMMAND mkgen text ${CMAKE_CURRENT_SOURCE_DIR}/TOOLMEN.TOO.txt ${TROVAM_PKG_DIR}/TOOLMEN.TOO --crlf
  DEPENDS mkgen ${CMAKE_CURRENT_SOURCE_DIR}/TOOLMEN.TOO.txt
  COMMENT "TOOLMEN.TOO")
add_custom_command(
  OUTPUT ${TROVAM_PKG_DIR}/TROVAM.GEN
  COMMAND mkgen pages ${TROVAM_PKG_DIR}/TROVAM.GEN ${menu_data_pages}
  DEPENDS mkgen ${menu_data_pages}
  COMMENT "TROVAM.GEN")
add_custom_target(trovam_menu_data ALL
  DEPENDS ${TROVAM_PKG_DIR}/TROVAM.DEF ${TROVAM_PKG_DIR}/TOOLMEN.TOO ${TROVAM_PKG_DIR}/TROVAM.GEN)
trovam_package_files(${TROVAM_PKG_DIR}/TROVAM.DEF ${TROVAM_PKG_DIR}/TOOLMEN.TOO ${TROVAM_PKG_DIR}/TROVAM.GEN)

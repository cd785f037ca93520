# Installing the Linux way. `cmake --install build --prefix P` puts the package directory into
# P/lib/trovamat and links its programs into P/bin; `cpack -G DEB` (run in the build directory)
# packs the same files into a .deb for /usr.

# Links only for the programs this build has; the others get theirs once they are built.
foreach(program trovam lupe finde findarc spb instro)
  if(TARGET ${program})
    install(CODE "
      set(trovam_bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
      file(MAKE_DIRECTORY \"\${trovam_bin}\")
      message(STATUS \"Installing: \${trovam_bin}/${program} -> ../${TROVAM_INSTALL_DIR}/${program}\")
      file(CREATE_LINK ../${TROVAM_INSTALL_DIR}/${program} \"\${trovam_bin}/${program}\" SYMBOLIC)
      list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${trovam_bin}/${program}\")")
  endif()
endforeach()

set(CPACK_PACKAGE_NAME trovamat)
set(CPACK_PACKAGE_VERSION 2.24)
set(CPACK_PACKAGE_CONTACT "Trovamat <trovamat@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Archiv-Oberfläche für ARJ im Textmodus, mit Betrachter und Installer")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries come from dpkg-shlibdeps; the outside programs the shell and its adapters run
# are named here: ARJ, the pager of LIST.COM, an editor for KLEDIT.COM, the virus scanner and
# the printer spooler.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "arj, less")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "nano | editor")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "clamav, cups-bsd | lpr")
include(CPack)

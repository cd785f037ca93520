# The manual TROVAM.DOC: written in UTF-8, shipped in CP437 with CR LF line ends.
set(trovam_manual_source ${CMAKE_CURRENT_SOURCE_DIR}/TROVAM.DOC)
set(trovam_manual_target ${TROVAM_PKG_DIR}/TROVAM.DOC)
add_custom_command(OUTPUT ${trovam_manual_target}
  COMMAND sh -c "iconv -f UTF-8 -t CP437 \"$0\" | sed 's/$/\\r/' > \"$1.tmp\" && mv \"$1.tmp\" \"$1\""
          ${trovam_manual_source} ${trovam_manual_target}
  DEPENDS ${trovam_manual_source}
  COMMENT "Converting TROVAM.DOC to CP437"
  VERBATIM)
add_custom_target(trovam_manual ALL DEPENDS ${trovam_manual_target})
trovam_package_files(${trovam_manual_target})

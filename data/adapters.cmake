# The small host programs that stand in for LIST.COM, KLEDIT.COM, SYSBLICK.EXE, SCAN.EXE and DISKDUO.EXE.
set(trovam_adapter_names list kledit sysblick scan diskduo)
set(trovam_adapter_outputs)
foreach(adapter IN LISTS trovam_adapter_names)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/adapters/${adapter})
  set(target ${TROVAM_PKG_DIR}/${adapter})
  add_custom_command(OUTPUT ${target}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${target}
    COMMAND chmod 755 ${target}
    DEPENDS ${source}
    COMMENT "Installing adapter ${adapter}")
  list(APPEND trovam_adapter_outputs ${target})
endforeach()
add_custom_target(trovam_adapters ALL DEPENDS ${trovam_adapter_outputs})
install(PROGRAMS ${trovam_adapter_outputs} DESTINATION ${TROVAM_INSTALL_DIR})

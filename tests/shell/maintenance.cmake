# Archive maintenance and virus scanning against the real arj and clamscan.
trovam_test(shell_virus_scan_test ${CMAKE_CURRENT_SOURCE_DIR}/virus_scan_test.cpp LINKS trovam_shell)
add_dependencies(shell_virus_scan_test trovam_adapters)
trovam_test(shell_maintenance_test ${CMAKE_CURRENT_SOURCE_DIR}/maintenance_test.cpp LINKS trovam_shell)

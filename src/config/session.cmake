# The session settings record on its own, so configuration and archive code can use it.
trovam_library(trovam_session ${CMAKE_CURRENT_SOURCE_DIR}/session.cpp LINKS trovam_text)

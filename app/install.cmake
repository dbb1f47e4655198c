# Where `cmake --install` puts the game under its prefix: the executable in bin/, the data files in
# share/reefrun/assets (found from the executable: bin/../share/reefrun/assets), the menu entry and
# the icon where desktops look for them.
include(GNUInstallDirs)
install(TARGETS reefrun RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/reefrun/assets)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/desktop/reefrun.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The one drawing of the icon serves the page and the desktop.
install(FILES ${PROJECT_SOURCE_DIR}/web/icons/reefrun.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/web/icons/icon-256.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME reefrun.png)

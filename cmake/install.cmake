# `cmake --install` lays the client out as a distribution package would: the
# program, its data when the build made it (the sample-data target, or
# scripts/run), the desktop entry, its icon, the AppStream metainfo and the
# manual page, each in its FHS place under the prefix.
include(GNUInstallDirs)
set(GAME_APP_ID org.example.GameClient)

# Two components: "client" and "data" (some hundreds of MB, installed apart
# with --component data).
install(TARGETS game-client RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT client)
# The client finds it there through $XDG_DATA_DIRS (.../share/game-client).
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/game-client OPTIONAL
        COMPONENT data)
install(FILES ${PROJECT_SOURCE_DIR}/dist/game-client.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${GAME_APP_ID}.desktop COMPONENT client)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${GAME_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT client)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${GAME_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT client)
install(FILES ${PROJECT_SOURCE_DIR}/docs/game-client.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT client)

# The sample data in the build folder, made afresh and swapped in whole, as
# scripts/run does.
add_custom_target(
  sample-data
  COMMAND ${CMAKE_COMMAND} -E rm -rf data.new
  COMMAND $<TARGET_FILE:mkdata> data.new
  COMMAND ${CMAKE_COMMAND} -E rm -rf data
  COMMAND ${CMAKE_COMMAND} -E rename data.new data
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Making the sample data in ${CMAKE_BINARY_DIR}/data"
  VERBATIM)
add_dependencies(sample-data mkdata)

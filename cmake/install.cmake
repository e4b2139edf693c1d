# How the game lies once installed, the way Debian's games do: the executable in <prefix>/games and
# its content in <prefix>/share/games/mordane, which the game finds from its executable's folder
# (content/content_path.cpp), so an install under any prefix runs from any working directory.
include(GNUInstallDirs)

install(TARGETS mordane RUNTIME DESTINATION ${MORDANE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/levels ${PROJECT_SOURCE_DIR}/content/store
        DESTINATION ${MORDANE_INSTALL_DATADIR}
        FILES_MATCHING PATTERN "*.json")
install(FILES ${PROJECT_SOURCE_DIR}/content/sounds.json DESTINATION ${MORDANE_INSTALL_DATADIR})

# The application menu's entry, the software centres' description and the icon theme's pictures.
# The entry runs the installed executable by its full path: /usr/games is on a player's PATH on
# Debian but not on root's, and an install under another prefix is on nobody's.
install(CODE "
    set(dest \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/applications\")
    file(READ \"${PROJECT_SOURCE_DIR}/dist/mordane.desktop\" entry)
    string(REPLACE \"Exec=mordane\" \"Exec=\${CMAKE_INSTALL_PREFIX}/${MORDANE_INSTALL_BINDIR}/mordane\" entry \"\${entry}\")
    file(MAKE_DIRECTORY \"\${dest}\")
    message(STATUS \"Installing: \${dest}/mordane.desktop\")
    file(WRITE \"\${dest}/mordane.desktop\" \"\${entry}\")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${dest}/mordane.desktop\")
")
install(FILES ${PROJECT_SOURCE_DIR}/dist/net.mordane.game.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
if(MORDANE_DESKTOP)
    install(DIRECTORY ${MORDANE_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)
endif()

# The manual page and the changelog ship compressed; -n keeps each file the same from build to build.
set(dist_gz "")
foreach(doc mordane.6 changelog)
    set(gz ${PROJECT_BINARY_DIR}/dist/${doc}.gz)
    add_custom_command(OUTPUT ${gz}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/dist
        COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/dist/${doc} > ${gz}
        DEPENDS ${PROJECT_SOURCE_DIR}/dist/${doc}
        COMMENT "Compressing dist/${doc}")
    list(APPEND dist_gz ${gz})
endforeach()
add_custom_target(mordane_dist_docs ALL DEPENDS ${dist_gz})
install(FILES ${PROJECT_BINARY_DIR}/dist/mordane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/dist/copyright ${PROJECT_BINARY_DIR}/dist/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/mordane)

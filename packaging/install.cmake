# The game laid out as a Linux desktop game by `cmake --install`, and its Debian package (`cpack -G DEB`):
#   games/dedizavozav2                  the launcher the player starts, from any folder
#   lib/games/dedizavozav2/dedizavozav2 the program itself
#   share/games/dedizavozav2/           the data set (the build's gamedata folder)
#   share/applications/, share/metainfo/, share/icons/hicolor/<n>x<n>/apps/  the menu entry, its AppStream
#                                       description and the icon in the theme's sizes
# The game writes nothing under the prefix: settings, profiles and the log live in the player's own folder, so an
# uninstall leaves them as they are.

set(GAME_APP_ID "com.quorvinfolk.dedizavozav2")
set(GAME_VERSION "1.1b")
set(GAME_INSTALL_BINDIR "games" CACHE STRING "Where the launcher goes, under the prefix")
set(GAME_INSTALL_PROGRAMDIR "lib/games/dedizavozav2" CACHE STRING "Where the program goes, under the prefix")
set(GAME_INSTALL_DATADIR "share/games/dedizavozav2" CACHE STRING "Where the data set goes, under the prefix")
set(GAME_ICON_SIZES 32 48 64 128 256)

# The icon, drawn from its recipe at each size: a part of the desktop, not of the data set.
set(GAME_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
if(ART_PYTHON)
  set(icon_files "")
  foreach(n ${GAME_ICON_SIZES})
    list(APPEND icon_files ${GAME_ICON_DIR}/${n}x${n}/apps/${GAME_APP_ID}.png)
  endforeach()
  string(REPLACE ";" "," icon_size_list "${GAME_ICON_SIZES}")
  add_custom_command(OUTPUT ${icon_files}
    COMMAND ${ART_PYTHON} ${CMAKE_SOURCE_DIR}/tools/art/make_icon.py --recipe ${CMAKE_SOURCE_DIR}/data/art/desktop_icon.py
            --out ${GAME_ICON_DIR} --name ${GAME_APP_ID} --sizes ${icon_size_list}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/art/desktop_icon.py ${CMAKE_SOURCE_DIR}/tools/art/make_icon.py
            ${CMAKE_SOURCE_DIR}/tools/art/artlib.py
    COMMENT "Drawing the desktop icon"
    VERBATIM)
  add_custom_target(desktop_icon DEPENDS ${icon_files})
  # Built with the game, so that a built game can always be installed.
  add_dependencies(dedizavozav2 desktop_icon)
  foreach(n ${GAME_ICON_SIZES})
    install(FILES ${GAME_ICON_DIR}/${n}x${n}/apps/${GAME_APP_ID}.png
            DESTINATION share/icons/hicolor/${n}x${n}/apps)
  endforeach()
endif()

# The launcher finds the program and the data set from where it is, so the whole tree can live under any prefix.
file(RELATIVE_PATH GAME_LAUNCHER_TO_DATA /prefix/${GAME_INSTALL_BINDIR} /prefix/${GAME_INSTALL_DATADIR})
file(RELATIVE_PATH GAME_LAUNCHER_TO_PROGRAM /prefix/${GAME_INSTALL_BINDIR}
     /prefix/${GAME_INSTALL_PROGRAMDIR}/dedizavozav2)
configure_file(${CMAKE_CURRENT_LIST_DIR}/launcher.sh.in ${CMAKE_BINARY_DIR}/packaging/dedizavozav2 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/${GAME_APP_ID}.metainfo.xml
               @ONLY)

install(TARGETS dedizavozav2 RUNTIME DESTINATION ${GAME_INSTALL_PROGRAMDIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/dedizavozav2 DESTINATION ${GAME_INSTALL_BINDIR})
install(DIRECTORY ${GAME_DATA_DIR}/ DESTINATION ${GAME_INSTALL_DATADIR})
install(FILES ${CMAKE_BINARY_DIR}/packaging/${GAME_APP_ID}.metainfo.xml DESTINATION share/metainfo)
# The menu entry names the launcher by its full path, known only once the prefix is (cmake --install --prefix). It
# is written straight into its place, so that an install as root leaves nothing of root's in the build folder.
install(CODE "
  set(GAME_LAUNCHER_PATH \"\${CMAKE_INSTALL_PREFIX}/${GAME_INSTALL_BINDIR}/dedizavozav2\")
  set(GAME_APP_ID \"${GAME_APP_ID}\")
  set(desktop_file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/${GAME_APP_ID}.desktop\")
  message(STATUS \"Installing: \${desktop_file}\")
  file(READ \"${CMAKE_CURRENT_LIST_DIR}/game.desktop.in\" desktop_template)
  file(CONFIGURE OUTPUT \"\${desktop_file}\" CONTENT \"\${desktop_template}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${desktop_file}\")
")

# Installing and packaging take what is built and build nothing: otherwise `cpack` would first build every test
# program and benchmark of a build folder configured with them, none of which the package holds.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The Debian package: `cpack` in the build folder, after the game is built.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dedizavozav2)
set(CPACK_PACKAGE_VERSION ${GAME_VERSION})
set(CPACK_PACKAGE_VENDOR QuorvinFolk)
set(CPACK_PACKAGE_CONTACT "QuorvinFolk")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "level-based building and time-management game")
set(CPACK_PACKAGE_DESCRIPTION "From a chief hut the player sends small workers to clear obstacles, collect crates, \
rebuild ruined buildings and gather from producers until every target of a level is met.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_depends.cmake)
set(CPACK_GAME_PROGRAM ${CMAKE_BINARY_DIR}/dedizavozav2)
set(CPACK_GAME_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)

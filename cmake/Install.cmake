# What `cmake --install` puts under the prefix: the program, its data folder, and what the
# desktop needs to list, show and document it.
if(NOT TARGET dravik)
  return()
endif()

set(dravik_app_id org.ostrel.Dravik)
set(dravik_desktop ${PROJECT_SOURCE_DIR}/resources/desktop)

# The Debian package (debian/rules) puts the game in games/; its tools compress the manual page
# and add the copyright file and the changelog.
option(DRAVIK_DEBIAN_LAYOUT "Install as the Debian package lays it out" OFF)
if(DRAVIK_DEBIAN_LAYOUT)
  set(dravik_bindir games)
else()
  set(dravik_bindir bin)
endif()

# The program finds its data folder from its own place: <bin>/../share/dravik.
install(TARGETS dravik RUNTIME DESTINATION ${dravik_bindir})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/data/ DESTINATION share/dravik)
install(FILES ${dravik_desktop}/screenshot.png DESTINATION share/dravik)

# Elsewhere the entry starts `dravik` from PATH, so that the prefix can move; a menu's PATH may
# lack /usr/games, so the package's entry names the program's own place.
set(dravik_desktop_entry ${dravik_desktop}/${dravik_app_id}.desktop)
set(dravik_desktop_exec dravik)
if(DRAVIK_DEBIAN_LAYOUT)
  set(dravik_desktop_exec ${CMAKE_INSTALL_PREFIX}/${dravik_bindir}/dravik)
  file(READ ${dravik_desktop_entry} dravik_entry_text)
  string(REPLACE "\nExec=dravik\n" "\nExec=${dravik_desktop_exec}\n"
    dravik_package_entry "${dravik_entry_text}")
  if(dravik_package_entry STREQUAL dravik_entry_text)
    message(FATAL_ERROR "${dravik_desktop_entry} has no line Exec=dravik to give a full path")
  endif()
  set(dravik_desktop_entry ${PROJECT_BINARY_DIR}/${dravik_app_id}.desktop)
  file(WRITE ${dravik_desktop_entry} "${dravik_package_entry}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${dravik_desktop}/${dravik_app_id}.desktop)
endif()
install(FILES ${dravik_desktop_entry} DESTINATION share/applications)
install(FILES ${dravik_desktop}/${dravik_app_id}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${dravik_desktop}/dravik.6 DESTINATION share/man/man6)

foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/dravik-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${dravik_app_id}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/dravik.svg
  DESTINATION share/icons/hicolor/scalable/apps RENAME ${dravik_app_id}.svg)

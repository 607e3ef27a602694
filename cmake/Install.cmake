# What `cmake --install` puts under the prefix: the program, its data folder, and what the
# desktop needs to list, show and document it.
if(NOT TARGET dravik)
  return()
endif()

set(dravik_app_id org.ostrel.Dravik)
set(dravik_desktop ${PROJECT_SOURCE_DIR}/resources/desktop)

# A Debian package puts the game in games/ and compresses its manual page (cmake/Package.cmake).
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

install(FILES ${dravik_desktop}/${dravik_app_id}.desktop DESTINATION share/applications)
install(FILES ${dravik_desktop}/${dravik_app_id}.metainfo.xml DESTINATION share/metainfo)
if(NOT DRAVIK_DEBIAN_LAYOUT)
  install(FILES ${dravik_desktop}/dravik.6 DESTINATION share/man/man6)
endif()

foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/dravik-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${dravik_app_id}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/dravik.svg
  DESTINATION share/icons/hicolor/scalable/apps RENAME ${dravik_app_id}.svg)

if(DRAVIK_DEBIAN_LAYOUT)
  include(${PROJECT_SOURCE_DIR}/cmake/Package.cmake)
endif()

# The Debian package, laid out as Debian's policy asks: the game in /usr/games (its data in
# /usr/share/dravik, found from there), the manual page compressed, the copyright file and the
# changelog in /usr/share/doc/dravik. `cpack -G DEB` in a build configured with
# -DDRAVIK_DEBIAN_LAYOUT=ON writes dravik_<version>_amd64.deb (tools/package does both).
set(dravik_package_dir ${PROJECT_BINARY_DIR}/package-files)
set(dravik_package_sources ${PROJECT_SOURCE_DIR}/resources/package)
set(dravik_man_page ${dravik_package_dir}/dravik.6.gz)
set(dravik_changelog ${dravik_package_dir}/changelog.gz)
# gzip -n: no name or time stamp inside, so the same sources make the same package.
add_custom_command(OUTPUT ${dravik_man_page} ${dravik_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${dravik_package_dir}
  COMMAND sh -c "gzip -9nc \"$0\" >\"$1\" && gzip -9nc \"$2\" >\"$3\""
          ${dravik_desktop}/dravik.6 ${dravik_man_page}
          ${dravik_package_sources}/changelog ${dravik_changelog}
  DEPENDS ${dravik_desktop}/dravik.6 ${dravik_package_sources}/changelog
  COMMENT "Compressing the manual page and the changelog for the package"
  VERBATIM)
add_custom_target(dravik_package_files ALL DEPENDS ${dravik_man_page} ${dravik_changelog})

install(FILES ${dravik_man_page} DESTINATION share/man/man6)
install(FILES ${dravik_changelog} ${dravik_package_sources}/copyright DESTINATION share/doc/dravik)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dravik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "move coloured balls into lines of five before the board fills up")
file(READ ${dravik_package_sources}/description.txt CPACK_PACKAGE_DESCRIPTION)
set(DRAVIK_PACKAGE_MAINTAINER "The Dravik authors <dravik@maintainers.invalid>" CACHE STRING
  "The package's Maintainer field: whoever builds and hands out the package")
set(CPACK_PACKAGE_CONTACT ${DRAVIK_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The screens are drawn with DejaVu Sans; the help page opens in the desktop's browser.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# The voice that reads the board aloud; without it the game plays on silently.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "speech-dispatcher")
include(CPack)

# The Windows program: a windowed one (no console window opens with it), linked statically (it
# needs only the system's own DLLs), with its icon, version information and manifest, and with
# the fonts fontconfig finds in fonts\ beside it (fonts.conf and DejaVu Sans).
if(NOT TARGET dravik)
  return()
endif()

# No time stamp in the program's header: two builds of one commit give the same file.
target_link_options(dravik PRIVATE -static -mwindows -Wl,--no-insert-timestamp)

# The icon from the desktop's pictures, as Explorer and the Start menu show it.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(dravik_ico ${PROJECT_BINARY_DIR}/dravik.ico)
set(dravik_ico_sizes 16 32 48 64 128 256)
set(dravik_ico_pictures "")
foreach(size IN LISTS dravik_ico_sizes)
  list(APPEND dravik_ico_pictures ${PROJECT_SOURCE_DIR}/resources/icons/dravik-${size}.png)
endforeach()
add_custom_command(OUTPUT ${dravik_ico}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/make_ico.py ${dravik_ico}
          ${dravik_ico_pictures}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/make_ico.py ${dravik_ico_pictures}
  COMMENT "Making the program's icon"
  VERBATIM)
set(DRAVIK_ICO ${dravik_ico})
set(DRAVIK_MANIFEST ${PROJECT_BINARY_DIR}/dravik.manifest)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/dravik.manifest.in ${DRAVIK_MANIFEST} @ONLY)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE dravik_copyright REGEX "^Copyright" LIMIT_COUNT 1)
string(REGEX MATCH "[0-9][0-9][0-9][0-9]" DRAVIK_COPYRIGHT_YEAR "${dravik_copyright}")
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/dravik.rc.in
  ${PROJECT_BINARY_DIR}/dravik.rc @ONLY)
add_custom_target(dravik_icon DEPENDS ${dravik_ico})
enable_language(RC)
target_sources(dravik PRIVATE ${PROJECT_BINARY_DIR}/dravik.rc)
set_property(SOURCE ${PROJECT_BINARY_DIR}/dravik.rc APPEND PROPERTY
  OBJECT_DEPENDS ${DRAVIK_MANIFEST})
add_dependencies(dravik dravik_icon)

set(DRAVIK_DEJAVU_DIR /usr/share/fonts/truetype/dejavu CACHE PATH
  "Where the DejaVu Sans fonts shipped with the Windows program are taken from")
set(dravik_windows_fonts DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSans-Oblique.ttf
  DejaVuSans-BoldOblique.ttf)
set(dravik_font_copies "")
foreach(font IN LISTS dravik_windows_fonts)
  list(APPEND dravik_font_copies ${DRAVIK_DEJAVU_DIR}/${font})
endforeach()
add_custom_target(dravik_fonts ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/windows/fonts.conf
          ${dravik_font_copies} ${PROJECT_BINARY_DIR}/fonts
  COMMENT "Copying fonts.conf and the DejaVu Sans fonts to ${PROJECT_BINARY_DIR}/fonts"
  VERBATIM)
add_dependencies(dravik dravik_fonts)

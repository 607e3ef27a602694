# The Windows program: linked statically (it needs only the system's own DLLs), with the fonts
# fontconfig finds in fonts\ beside it (fonts.conf and DejaVu Sans).
if(NOT TARGET dravik)
  return()
endif()

target_link_options(dravik PRIVATE -static)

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

# Text: faces, glyphs, DrawTextW layouts and the text calls, drawn on memory surfaces.
dravik_add_test(text_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_faces_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/text_layout_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/text_api_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/text_run_cache_test.cpp
  LIBS dravik_platform)
# Its own program: fontconfig is told where (not) to look before its first use.
dravik_add_test(text_missing_font_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_missing_font_test.cpp
  LIBS dravik_platform)

# Tests of a pop-up menu's item texts: the text after a tab in a column, after \a flush right.
dravik_add_test(ui_menu_text_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/menu_text_test.cpp
  LIBS dravik_platform)

# Tests of the command bar: its menus by pen and keyboard, picture buttons, adornments, screenshot.
dravik_add_test(ui_command_bar_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/command_bar_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/command_bar_buttons_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/command_bar_images_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_pen_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_keys_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_loop_test.cpp
  LIBS dravik_platform)

# Tests of the dialog manager, its controls and the message box, on the headless device.

dravik_add_test(ui_dialog_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dialog_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_edit_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_controls_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_modal_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_template_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_game_templates_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_screenshot_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/message_box_test.cpp
  LIBS dravik_platform dravik_test_resources)

# Its own program: fontconfig is told to find no font before its first use.
dravik_add_test(ui_dialog_no_font_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialog_no_font_test.cpp
  LIBS dravik_platform)

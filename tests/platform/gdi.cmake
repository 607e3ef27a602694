# Tests of drawing objects and operations, BMP decoding, resources and the string helpers.
include(${CMAKE_CURRENT_LIST_DIR}/../resources/test_resources.cmake)

dravik_add_test(gdi_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gdi_objects_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_blit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_shared_copy_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_bmp_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_resources_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_strings_test.cpp
  LIBS dravik_platform dravik_test_resources)

# A program that defines ProgramResources, as the game's resource script does.
dravik_add_test(gdi_program_resources_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gdi_program_resources_test.cpp
  LIBS dravik_platform)

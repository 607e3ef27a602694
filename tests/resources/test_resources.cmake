# The test module's resources (target dravik_test_resources), shared by the device-layer tests.
include_guard(GLOBAL)
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH _test_resources_tests)
cmake_path(GET _test_resources_tests PARENT_PATH _test_resources_root)
if(NOT COMMAND dravik_embed_files)
  include(${_test_resources_root}/cmake/EmbedFiles.cmake)
endif()

set(_test_pictures_dir ${PROJECT_BINARY_DIR}/tests/resources)
dravik_embed_files(
  OUTPUT ${_test_pictures_dir}/test_pictures.cpp
  HEADER ${_test_pictures_dir}/test_pictures.h
  NAMESPACE test_pictures
  FILES
    ${CMAKE_CURRENT_LIST_DIR}/picture_24.bmp
    ${CMAKE_CURRENT_LIST_DIR}/picture_8.bmp
    ${CMAKE_CURRENT_LIST_DIR}/broken.bmp
    ${CMAKE_CURRENT_LIST_DIR}/icon_32.bmp
    ${CMAKE_CURRENT_LIST_DIR}/icon_24.bmp)

add_library(dravik_test_resources STATIC
  ${CMAKE_CURRENT_LIST_DIR}/test_resources.cpp
  ${_test_pictures_dir}/test_pictures.cpp)
target_include_directories(dravik_test_resources PUBLIC ${_test_resources_root}
  PRIVATE ${_test_pictures_dir})
target_link_libraries(dravik_test_resources PUBLIC dravik_platform PRIVATE dravik_options)

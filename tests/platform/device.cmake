# The device's tests: options, replay scripts and main(), pen and keys, the data folder, programs and
# libraries, the single instance, signals, spawning, and one real SDL window under Xvfb (on
# displays of several sizes).
dravik_add_test(device_tests
  SOURCES device_options_test.cpp device_geometry_test.cpp device_data_folder_test.cpp
          device_process_test.cpp device_instance_test.cpp device_spawn_test.cpp
          device_script_test.cpp device_speaker_test.cpp device_frame_upload_test.cpp
          device_icon_test.cpp
  LIBS dravik_platform)
# The scalable icon, whose picture must be centred.
target_compile_definitions(device_tests PRIVATE
  DRAVIK_ICON_SVG="${PROJECT_SOURCE_DIR}/resources/icons/dravik.svg")

# The one key table, read with SDL's column, against the SDL back end, the scripts, --help
# and the README.
dravik_add_test(device_keys_tests SOURCES device_keys_test.cpp
  LIBS dravik_platform PkgConfig::DRAVIK_SDL2)
target_compile_definitions(device_keys_tests PRIVATE
  DRAVIK_README="${PROJECT_SOURCE_DIR}/README.md")

# Signals are blocked before any thread starts, so this one has a program of its own.
dravik_add_test(device_signal_tests SOURCES device_signal_test.cpp LIBS dravik_platform)

# The platform's main() with a stand-in game, run as a program.
add_executable(device_main_stub device_main_stub.cpp)
target_link_libraries(device_main_stub PRIVATE dravik_platform_main dravik_options)
dravik_add_test(device_main_tests SOURCES device_main_test.cpp)
target_compile_definitions(device_main_tests PRIVATE
  DEVICE_MAIN_STUB="$<TARGET_FILE:device_main_stub>")
add_dependencies(device_main_tests device_main_stub)
target_include_directories(device_main_tests PRIVATE ${PROJECT_SOURCE_DIR})
# And the real game, replayed from scripts and seeds, once it is built.
if(TARGET dravik)
  target_compile_definitions(device_main_tests PRIVATE DRAVIK_PROGRAM="$<TARGET_FILE:dravik>")
  add_dependencies(device_main_tests dravik)
endif()

# One real window, on a virtual X server. Without xvfb-run the test fails and says why.
add_executable(device_sdl_window_test device_sdl_window_test.cpp device_sdl_desktop_test.cpp
  device_sdl_scale_test.cpp device_sdl_too_large_test.cpp)
target_link_libraries(device_sdl_window_test PRIVATE dravik_sdl_test_hooks dravik_options GTest::gtest
  GTest::gtest_main)
# The window's class must be the one the desktop entry names.
target_compile_definitions(device_sdl_window_test PRIVATE
  DRAVIK_DESKTOP_ENTRY="${PROJECT_SOURCE_DIR}/resources/desktop/org.ostrel.Dravik.desktop")
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  set(device_xvfb ${XVFB_RUN} -a -s "-screen 0 1280x1024x24")
  add_test(NAME device_sdl_window COMMAND ${device_xvfb} $<TARGET_FILE:device_sdl_window_test>)
  # The renderer SDL falls back to when there is no accelerated one.
  add_test(NAME device_sdl_window_software
    COMMAND ${device_xvfb} $<TARGET_FILE:device_sdl_window_test>)
  set_tests_properties(device_sdl_window_software PROPERTIES ENVIRONMENT SDL_RENDER_DRIVER=software)
  # Desktops of other sizes: full screen on a laptop's 1366 x 768 (with both renderers), and a
  # small desktop for a --zoom that does not fit. Their tests skip on any other display.
  foreach(display laptop:1366x768 laptop_software:1366x768 small_desktop:640x480)
    string(REPLACE ":" ";" parts ${display})
    list(GET parts 0 name)
    list(GET parts 1 size)
    set(filter DeviceSdlLaptop*)
    if(name STREQUAL "small_desktop")
      set(filter DeviceSdlSmallDesktop.*)
    endif()
    add_test(NAME device_sdl_${name} COMMAND ${XVFB_RUN} -a -s "-screen 0 ${size}x24"
      $<TARGET_FILE:device_sdl_window_test> --gtest_filter=${filter})
    set_tests_properties(device_sdl_${name} PROPERTIES ENVIRONMENT DRAVIK_TEST_DISPLAY=${size})
    list(APPEND device_sdl_tests device_sdl_${name})
  endforeach()
  set_property(TEST device_sdl_laptop_software APPEND PROPERTY ENVIRONMENT
    SDL_RENDER_DRIVER=software)
  # xvfb-run -a picks a free display, but two starting at once can pick the same one.
  set_tests_properties(device_sdl_window device_sdl_window_software ${device_sdl_tests}
    PROPERTIES TIMEOUT 120 RESOURCE_LOCK xvfb)
  if(DRAVIK_SANITIZE)
    # The desktop's own libraries that SDL loads (D-Bus, the X11 video driver) leave allocations
    # behind at exit; the leak check stays on for every other test.
    set_property(TEST device_sdl_window device_sdl_window_software ${device_sdl_tests} APPEND
      PROPERTY ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
  endif()
else()
  add_test(NAME device_sdl_window COMMAND sh -c
    "echo 'xvfb-run was not found when the build was configured: install xvfb (as the README \
test command does) and configure again' >&2; exit 1")
endif()

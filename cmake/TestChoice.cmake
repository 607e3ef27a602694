# Turns DRAVIK_BUILD_TESTS and DRAVIK_BUILD_BENCH (ON, OFF or AUTO) into ON or OFF for this
# configuration and says which, with why, so that a missing library never passes unnoticed.

# dravik_choose(VARIABLE WHAT FOUND LIBRARIES): VARIABLE as ON or OFF, with a line saying so.
function(dravik_choose variable what found libraries)
  string(TOUPPER "${${variable}}" choice)
  if(choice STREQUAL "AUTO")
    if(found)
      set(on ON)
      message(STATUS "Dravik: ${what} on: ${libraries} found (-D${variable}=OFF leaves it out)")
    else()
      set(on OFF)
      message(STATUS "Dravik: ${what} off: ${libraries} not found (-D${variable}=ON "
        "asks for it; tools/install-deps installs them)")
    endif()
  elseif(${variable})
    set(on ON)
    message(STATUS "Dravik: ${what} on (-D${variable}=${${variable}})")
  else()
    set(on OFF)
    message(STATUS "Dravik: ${what} off (-D${variable}=${${variable}})")
  endif()
  set(${variable} ${on} PARENT_SCOPE)
endfunction()

set(dravik_found_gtest OFF)
set(dravik_found_benchmark OFF)
if(DRAVIK_BUILD_TESTS STREQUAL "AUTO" OR DRAVIK_BUILD_BENCH STREQUAL "AUTO")
  find_package(GTest QUIET)
  if(GTest_FOUND)
    set(dravik_found_gtest ON)
  endif()
endif()
if(DRAVIK_BUILD_BENCH STREQUAL "AUTO")
  find_package(benchmark QUIET)
  # The game's benchmarks share the test suite's game session and GoogleTest.
  if(benchmark_FOUND AND GTest_FOUND)
    set(dravik_found_benchmark ON)
  endif()
endif()
dravik_choose(DRAVIK_BUILD_TESTS "the test suite" "${dravik_found_gtest}" "GoogleTest")
dravik_choose(DRAVIK_BUILD_BENCH "the benchmarks" "${dravik_found_benchmark}"
  "Google Benchmark and GoogleTest")

# The drawing calls of a paint, each alone: fill, copy, keyed copy, a new bitmap.
add_executable(platform_blit_bench ${CMAKE_CURRENT_LIST_DIR}/blit_bench.cpp)
target_link_libraries(platform_blit_bench PRIVATE dravik_platform dravik_options
  benchmark::benchmark_main)

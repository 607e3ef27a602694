# The processor time an idle SDL window uses over ten seconds (expected near zero). It needs a
# display: tools/bench runs it under xvfb-run, and so does
# `cmake --build <dir> --target run_bench_platform_idle`.
add_executable(platform_idle_bench ${CMAKE_CURRENT_LIST_DIR}/idle_bench.cpp)
target_link_libraries(platform_idle_bench PRIVATE dravik_platform dravik_options
  benchmark::benchmark)
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_custom_target(run_bench_platform_idle
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:platform_idle_bench>
    DEPENDS platform_idle_bench USES_TERMINAL)
endif()

# The processor time an idle SDL window uses over ten seconds (expected near zero). It needs a
# display: `cmake --build <dir> --target run_bench_platform_idle` runs it under xvfb-run.
add_executable(bench_platform_idle ${CMAKE_CURRENT_LIST_DIR}/idle_bench.cpp)
target_link_libraries(bench_platform_idle PRIVATE dravik_platform dravik_options
  benchmark::benchmark)
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_custom_target(run_bench_platform_idle
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:bench_platform_idle>
    DEPENDS bench_platform_idle USES_TERMINAL)
endif()

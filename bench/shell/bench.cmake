velmora_add_bench(bench_startup UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp)
# The start-up is measured with the tests' recording messages installed, so no box waits for a click.
target_link_libraries(bench_startup PRIVATE velmora_uitestsupport)

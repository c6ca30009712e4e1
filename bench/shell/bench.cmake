velmora_add_bench(bench_startup UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp)

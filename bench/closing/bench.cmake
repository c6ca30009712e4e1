velmora_add_bench(bench_closing SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_closing.cpp)

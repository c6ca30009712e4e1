velmora_add_bench(bench_bulk_insert SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_bulk_insert.cpp)

velmora_add_bench(bench_voucherbook SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_voucherbook.cpp)

velmora_add_bench(bench_transport SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_transport.cpp)

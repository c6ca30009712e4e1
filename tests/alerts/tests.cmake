set(_d ${CMAKE_CURRENT_LIST_DIR})
velmora_add_test(tst_alertbook SOURCES ${_d}/tst_alertbook.cpp)

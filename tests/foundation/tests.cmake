velmora_add_test(tst_fieldservices UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fieldservices.cpp)

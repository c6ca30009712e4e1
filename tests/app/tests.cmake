velmora_add_test(tst_menuwiring UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_menuwiring.cpp)
target_include_directories(tst_menuwiring PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../users)

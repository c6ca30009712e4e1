velmora_add_test(tst_vouchersearch UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_vouchersearch.cpp)
velmora_add_test(tst_mainwindow UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mainwindow.cpp)
velmora_add_test(tst_splashscreen UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_splashscreen.cpp)

velmora_add_test(tst_useraccounts SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_useraccounts.cpp)
velmora_add_test(tst_logon UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_logon.cpp)
velmora_add_test(tst_userwindows UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_userwindows.cpp)

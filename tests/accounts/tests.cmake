velmora_add_test(tst_partybook SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_partybook.cpp)
velmora_add_test(tst_voucherbook SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_voucherbook.cpp)
velmora_add_test(tst_frmjournalvoucher UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmjournalvoucher.cpp)
velmora_add_test(tst_partywindows UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_partywindows.cpp)

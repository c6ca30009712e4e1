set(_d ${CMAKE_CURRENT_LIST_DIR})
velmora_add_test(tst_selectionformula SOURCES ${_d}/tst_selectionformula.cpp)
velmora_add_test(tst_reports SOURCES ${_d}/tst_reports.cpp)
velmora_add_test(tst_reportwindows UI SOURCES ${_d}/tst_reportwindows.cpp)

set(_d ${CMAKE_CURRENT_LIST_DIR})
velmora_add_test(tst_backup SOURCES ${_d}/tst_backup.cpp)
target_compile_definitions(tst_backup PRIVATE VELMORA_ADMIN="$<TARGET_FILE:velmora-admin>")
add_dependencies(tst_backup velmora-admin)

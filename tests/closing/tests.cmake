set(_d ${CMAKE_CURRENT_LIST_DIR})
# The child that the kill tests run end-year processing and the removal of data in.
add_executable(closing_child ${_d}/closing_child.cpp)
target_link_libraries(closing_child PRIVATE velmora_core)
velmora_add_test(tst_closing SOURCES ${_d}/tst_closing.cpp)
target_compile_definitions(tst_closing PRIVATE CLOSING_CHILD="$<TARGET_FILE:closing_child>")
add_dependencies(tst_closing closing_child)

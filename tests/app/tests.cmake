velmora_add_test(tst_menuwiring UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_menuwiring.cpp)
velmora_add_test(tst_includeboundaries SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_includeboundaries.cpp)
get_target_property(_widget_dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
get_target_property(_print_dirs Qt6::PrintSupport INTERFACE_INCLUDE_DIRECTORIES)
set(_module_dirs ${_widget_dirs} ${_print_dirs})
list(FILTER _module_dirs INCLUDE REGEX "/Qt(Widgets|PrintSupport)$")
string(JOIN ":" _module_dirs ${_module_dirs})
target_compile_definitions(tst_includeboundaries PRIVATE VELMORA_SOURCE_LIST="${CMAKE_BINARY_DIR}/velmora-sources.txt"
  VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}/src" VELMORA_WIDGET_HEADER_DIRS="${_module_dirs}")

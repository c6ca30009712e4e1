set(_d ${CMAKE_CURRENT_LIST_DIR})
list(APPEND VELMORA_CORE_SOURCES
  ${_d}/AlertBook.cpp ${_d}/AlertBook.h
  ${_d}/AlertGridModel.cpp ${_d}/AlertGridModel.h
)

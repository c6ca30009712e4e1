set(_d ${CMAKE_CURRENT_LIST_DIR})
list(APPEND VELMORA_CORE_SOURCES
  ${_d}/ClosingBook.cpp ${_d}/ClosingBook.h
  ${_d}/ClosingWork.cpp ${_d}/ClosingWork.h
  ${_d}/EndYearProcess.cpp ${_d}/EndYearProcess.h
  ${_d}/DataRemoval.cpp ${_d}/DataRemoval.h
)

set(_d ${CMAKE_CURRENT_LIST_DIR})
list(APPEND VELMORA_CORE_SOURCES
  ${_d}/BackupArchive.cpp ${_d}/BackupArchive.h
  ${_d}/BackupRestore.cpp ${_d}/BackupRestore.h
)

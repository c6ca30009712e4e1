set(_d ${CMAKE_CURRENT_LIST_DIR})
list(APPEND VELMORA_CORE_SOURCES
  ${_d}/UserStore.cpp ${_d}/UserStore.h
  ${_d}/UserAccounts.cpp ${_d}/UserAccounts.h
  ${_d}/UserRights.cpp ${_d}/UserRights.h
  ${_d}/NewAccountYear.cpp ${_d}/NewAccountYear.h
)
list(APPEND VELMORA_UI_SOURCES
  ${_d}/frmLogOn.cpp ${_d}/frmLogOn.h
  ${_d}/frmUser.cpp ${_d}/frmUser.h
  ${_d}/frmUserRights.cpp ${_d}/frmUserRights.h
  ${_d}/frmIdentification.cpp ${_d}/frmIdentification.h
  ${_d}/ApplyUserRights.cpp ${_d}/ApplyUserRights.h
)

set(_d ${CMAKE_CURRENT_LIST_DIR})
list(APPEND VELMORA_CORE_SOURCES
  ${_d}/VoucherSearch.cpp ${_d}/VoucherSearch.h
)
list(APPEND VELMORA_UI_SOURCES
  ${_d}/frmMDIVelmora.cpp ${_d}/frmMDIVelmora.h
  ${_d}/SidePanel.cpp ${_d}/SidePanel.h
  ${_d}/frmAboutVelmoraSoft.cpp ${_d}/frmAboutVelmoraSoft.h
  ${_d}/frmSearch.cpp ${_d}/frmSearch.h
  ${_d}/SearchResultModel.cpp ${_d}/SearchResultModel.h
)

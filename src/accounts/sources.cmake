set(_d ${CMAKE_CURRENT_LIST_DIR})
list(APPEND VELMORA_CORE_SOURCES
  ${_d}/PartyBook.cpp ${_d}/PartyBook.h
  ${_d}/VoucherHeader.h ${_d}/VoucherType.cpp ${_d}/VoucherType.h
  ${_d}/VoucherScratch.cpp ${_d}/VoucherScratch.h
  ${_d}/VoucherBook.cpp ${_d}/VoucherBook.h
  ${_d}/VoucherEntry.cpp ${_d}/VoucherEntry.h
)
list(APPEND VELMORA_UI_SOURCES
  ${_d}/PartyListModel.cpp ${_d}/PartyListModel.h
  ${_d}/PartyForm.cpp ${_d}/PartyForm.h
  ${_d}/frmPartyInfo.cpp ${_d}/frmPartyInfo.h
  ${_d}/frmModPartyInfo.cpp ${_d}/frmModPartyInfo.h
  ${_d}/VoucherLineModel.cpp ${_d}/VoucherLineModel.h
  ${_d}/FoundVoucherModel.cpp ${_d}/FoundVoucherModel.h
  ${_d}/frmJournalVoucher.cpp ${_d}/frmJournalVoucher.h
)

set(_d ${CMAKE_CURRENT_LIST_DIR})
list(APPEND VELMORA_CORE_SOURCES
  ${_d}/TransportAmount.cpp ${_d}/TransportAmount.h
  ${_d}/TariffBook.cpp ${_d}/TariffBook.h
  ${_d}/TariffGridModel.cpp ${_d}/TariffGridModel.h
  ${_d}/BookingBook.cpp ${_d}/BookingBook.h
  ${_d}/BookingGridModel.cpp ${_d}/BookingGridModel.h
  ${_d}/TripBook.cpp ${_d}/TripBook.h
  ${_d}/TripGridModel.cpp ${_d}/TripGridModel.h
  ${_d}/CareOfList.cpp ${_d}/CareOfList.h
  ${_d}/CareOfGridModel.cpp ${_d}/CareOfGridModel.h
)

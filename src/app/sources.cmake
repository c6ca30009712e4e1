# The program's start-up sequence and the menu wiring; main.cpp itself belongs to the executable.
set(_d ${CMAKE_CURRENT_LIST_DIR})
list(APPEND VELMORA_UI_SOURCES
  ${_d}/Program.cpp ${_d}/Program.h
  ${_d}/MenuWiring.cpp ${_d}/MenuWiring.h
)

# The kill suite: stress_kill runs a worker and kills it at random moments, checking the book after each
# kill; tst_killsuite is its short run in the test command.
set(_d ${CMAKE_CURRENT_LIST_DIR})
add_library(velmora_stress STATIC ${_d}/StressWorker.cpp ${_d}/StressWorker.h ${_d}/BookCheck.cpp ${_d}/BookCheck.h)
target_link_libraries(velmora_stress PUBLIC velmora_core)
target_include_directories(velmora_stress PUBLIC ${_d})
add_executable(stress_kill ${_d}/stress_kill.cpp)
target_link_libraries(stress_kill PRIVATE velmora_stress)
velmora_add_test(tst_killsuite SOURCES ${_d}/tst_killsuite.cpp)
target_link_libraries(tst_killsuite PRIVATE velmora_stress)
target_compile_definitions(tst_killsuite PRIVATE STRESS_KILL="$<TARGET_FILE:stress_kill>")
add_dependencies(tst_killsuite stress_kill)

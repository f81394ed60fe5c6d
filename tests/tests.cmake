# Test executables, grouped like the code.
# The layering test: every #include line of the program against its layers (tools/check_layers.py).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME Layers.IncludesFollowTheLayers
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_layers.py ${CMAKE_SOURCE_DIR})
pk_test(test_core tests/platform/test_clock.cpp tests/platform/test_random.cpp LIBS pk_core)
pk_test(test_shared_state tests/state/test_shared_state.cpp LIBS pk_state)
# Each module's tests are listed in its own file.
foreach(part text files gfx io resources drill sdl records records2 numbers1 numbers2)
  include(${CMAKE_CURRENT_LIST_DIR}/${part}.cmake OPTIONAL)
endforeach()
pk_test(test_settings tests/main/test_settings.cpp LIBS pk_settings)
pk_test(test_program tests/main/test_program.cpp LIBS pk_main)
target_compile_definitions(test_program PRIVATE PK_WAVE_DIR="${CMAKE_BINARY_DIR}/share/pomorika/box")
add_dependencies(test_program pk_waves)
pk_test(test_contents tests/main/test_contents.cpp LIBS pk_main)
pk_test(test_learning_loop tests/main/test_learning_loop.cpp tests/drill_common/Testu.cpp LIBS pk_main)
target_compile_definitions(test_learning_loop PRIVATE PK_SHARE_DIR="${CMAKE_BINARY_DIR}/share")

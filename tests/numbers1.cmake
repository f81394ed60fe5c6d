# The number units of grade 1 (SU7, SU10, BAN1, SU100, IKUTU1), each run through the dispatch as
# the learning loop runs it; and the five from the contents menu to a saved record. Drive C of the
# unit tests is the build's share folder, so the sounds play the wave files the build made.
pk_test(test_units_numbers1 tests/units/numbers1/test_SU10.cpp tests/units/numbers1/test_BAN1.cpp
  tests/units/numbers1/test_IKUTU1.cpp tests/units/numbers1/test_SU100.cpp LIBS pk_main pk_units_numbers)
target_compile_definitions(test_units_numbers1 PRIVATE PK_SHARE_DIR="${CMAKE_BINARY_DIR}/share")
add_dependencies(test_units_numbers1 pk_waves)
pk_test(test_numbers1_program tests/units/numbers1/test_numbers1_program.cpp
  LIBS pk_main pk_units_numbers)
target_compile_definitions(test_numbers1_program PRIVATE
  PK_WAVE_DIR="${CMAKE_BINARY_DIR}/share/pomorika/box")
add_dependencies(test_numbers1_program pk_waves)

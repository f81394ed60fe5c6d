# The number units of grades 2 to 4 (SU1000, SU10000, SU3, SU4, GAISU4) and their shared kanji
# numerals and pictures, run through the dispatch as the learning loop runs them.
pk_test(test_units_numbers2 tests/units/numbers2/test_kanji_numerals.cpp
  tests/units/numbers2/test_su1000.cpp tests/units/numbers2/test_su10000.cpp
  tests/units/numbers2/test_su3.cpp tests/units/numbers2/test_su4.cpp
  tests/units/numbers2/test_gaisu4.cpp tests/units/numbers2/test_slots.cpp LIBS pk_main)
target_compile_definitions(test_units_numbers2 PRIVATE PK_SHARE_DIR="${CMAKE_BINARY_DIR}/share")
add_dependencies(test_units_numbers2 pk_waves)

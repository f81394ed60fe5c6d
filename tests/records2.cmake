# The class record screen and learning log, the name list, grid and times-table records, the set
# roulette and the name change: on their own, and in the learning loop.
pk_test(test_records2 tests/records2/test_class_record.cpp tests/records2/test_name_list.cpp
  tests/records2/test_grid_records.cpp tests/records2/test_times_table.cpp
  LIBS pk_records)
pk_test(test_records2_scenarios tests/records2/test_records2_scenarios.cpp
  tests/records2/TestGrid.cpp tests/drill_common/Testu.cpp LIBS pk_main)
target_compile_definitions(test_records2_scenarios PRIVATE PK_REPLAY="$<TARGET_FILE:pk-replay>")
add_dependencies(test_records2_scenarios pk-replay)

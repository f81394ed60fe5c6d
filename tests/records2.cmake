# The class record screen and learning log, the name list, grid and times-table records, the set
# roulette and the name change: on their own, and in the learning loop.
pk_test(test_records2 tests/records2/test_class_record.cpp tests/records2/test_name_list.cpp
  tests/records2/test_grid_records.cpp tests/records2/test_times_table.cpp
  LIBS pk_records)

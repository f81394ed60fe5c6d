# The learner record files, the run results and their screens.
pk_test(test_records tests/records/test_record_files.cpp tests/records/test_run_results.cpp
  LIBS pk_records)

# The shared drill routines, and the model unit TESTU that shows how a unit is written (it runs
# through the dispatch, in the tests only).
pk_test(test_drill_routines tests/drill_common/test_fields.cpp tests/drill_common/test_feedback.cpp
  tests/drill_common/test_frames.cpp LIBS pk_drill)

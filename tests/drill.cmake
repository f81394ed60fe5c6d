# The shared drill routines, and the model unit TESTU that shows how a unit is written (it runs
# through the dispatch, in the tests only). Drive C of the tests is the build's share folder, so
# the sounds play the wave files the build made.
pk_test(test_drill_routines tests/drill_common/test_fields.cpp tests/drill_common/test_feedback.cpp
  tests/drill_common/test_frames.cpp LIBS pk_drill)
pk_test(test_unit_TESTU tests/drill_common/test_unit_TESTU.cpp tests/drill_common/Testu.cpp
  LIBS pk_main)
foreach(t test_drill_routines test_unit_TESTU)
  target_compile_definitions(${t} PRIVATE PK_SHARE_DIR="${CMAKE_BINARY_DIR}/share")
  add_dependencies(${t} pk_waves)
endforeach()

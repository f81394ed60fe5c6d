# Keys, mouse and pauses; the input dialog; the media commands; pk-replay.
pk_test(test_events tests/platform/test_events.cpp LIBS pk_io)
pk_test(test_input_box tests/platform/test_input_box.cpp LIBS pk_io)
pk_test(test_sound tests/platform/test_sound.cpp LIBS pk_io)
pk_test(test_replay tests/platform/test_replay.cpp)
target_compile_definitions(test_replay PRIVATE PK_REPLAY="$<TARGET_FILE:pk-replay-demo>"
  PK_REPLAY_DATA="${CMAKE_SOURCE_DIR}/tests/data/replay")
add_dependencies(test_replay pk-replay-demo)

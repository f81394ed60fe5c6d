# The desktop backend: key translation, events, window, input method and audio on the offscreen
# driver; the printer's PDF; help and print jobs handed over without a shell; the real window
# under Xvfb.
pk_test(test_printer tests/platform/test_printer.cpp LIBS pk_print)
if(TARGET pk_sdl)
  pk_test(test_sdl_keys tests/platform/test_sdl_keys.cpp LIBS pk_sdl)
  # The X servers of these tests are started one at a time: two starting at once can race for
  # one display number.
  add_executable(test_xvfb_smoke tests/platform/test_xvfb_smoke.cpp)
  target_link_libraries(test_xvfb_smoke PRIVATE pk_sdl PkgConfig::X11 GTest::gtest GTest::gtest_main)
  gtest_discover_tests(test_xvfb_smoke DISCOVERY_TIMEOUT 60 PROPERTIES RESOURCE_LOCK xvfb
    ENVIRONMENT "PK_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  # A real input method (Mozc under IBus and under Fcitx 5) composing into the program's window.
  add_executable(test_real_ime tests/platform/test_real_ime.cpp)
  target_link_libraries(test_real_ime PRIVATE pk_main pk_sdl PkgConfig::X11 GTest::gtest)
  gtest_discover_tests(test_real_ime DISCOVERY_TIMEOUT 60 PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 120)
endif()

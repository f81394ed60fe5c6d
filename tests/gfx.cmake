# The painter, fonts, bitmaps and the window's screen operations.
pk_test(test_painter tests/platform/test_painter.cpp LIBS pk_gfx)
pk_test(test_screen tests/platform/test_screen.cpp LIBS pk_gfx)
pk_test(test_font tests/platform/test_font.cpp LIBS pk_gfx)
pk_test(test_bitmap tests/platform/test_bitmap.cpp LIBS pk_gfx)

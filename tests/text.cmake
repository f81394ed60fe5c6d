# Text, number and table functions of the platform layer.
pk_test(test_text tests/platform/test_text.cpp LIBS pk_text)
pk_test(test_numbers tests/platform/test_numbers.cpp LIBS pk_text)
pk_test(test_tables tests/platform/test_tables.cpp LIBS pk_text)

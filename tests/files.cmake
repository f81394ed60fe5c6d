# The file layer: DOS paths over host folders, and files under numbers.
pk_test(test_dos_path tests/platform/test_dos_path.cpp LIBS pk_files)
pk_test(test_files tests/platform/test_files.cpp LIBS pk_files)

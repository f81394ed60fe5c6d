# The program's own data files, checked where the build puts them (share/pomorika/).
pk_test(test_resource_files tests/resources/test_waves.cpp tests/resources/test_help.cpp)
target_compile_definitions(test_resource_files PRIVATE
  PK_SHARE_DIR="${CMAKE_BINARY_DIR}/share/pomorika")
add_dependencies(test_resource_files pk_waves pk_help)
pk_test(test_pictures tests/resources/test_pictures.cpp LIBS pk_gfx)
target_compile_definitions(test_pictures PRIVATE
  PK_SOURCE_RESOURCES="${CMAKE_SOURCE_DIR}/resources" PK_DRAWN_DIR="${CMAKE_BINARY_DIR}/pictures"
  PK_BUILD_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(test_pictures pk_pictures)

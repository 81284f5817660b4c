# The picture reader's fuzz target (scripts/fuzz-pictures.sh).
add_executable(picture_fuzz ${CMAKE_SOURCE_DIR}/fuzz/picture_fuzz.cpp)
target_link_libraries(picture_fuzz PRIVATE zotprog)
target_link_options(picture_fuzz PRIVATE -fsanitize=fuzzer)

# The picture reader's fuzz target (scripts/fuzz-pictures.sh). Its in-memory
# file layer is linked ahead of the program library and stands in for it.
add_executable(picture_fuzz ${CMAKE_SOURCE_DIR}/fuzz/picture_fuzz.cpp
                            ${CMAKE_SOURCE_DIR}/fuzz/memory_files.cpp
                            $<TARGET_OBJECTS:zotdatadir_a>)
target_link_libraries(picture_fuzz PRIVATE zotprog)
target_link_options(picture_fuzz PRIVATE -fsanitize=fuzzer)

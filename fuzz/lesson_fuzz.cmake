# The lesson interpreter's fuzz target (scripts/fuzz-lessons.sh), over the
# same in-memory file layer as the picture reader's.
add_executable(lesson_fuzz ${CMAKE_SOURCE_DIR}/fuzz/lesson_fuzz.cpp
                           ${CMAKE_SOURCE_DIR}/fuzz/memory_files.cpp
                           $<TARGET_OBJECTS:zotdatadir_a>)
target_link_libraries(lesson_fuzz PRIVATE zotprog)
target_link_options(lesson_fuzz PRIVATE -fsanitize=fuzzer)

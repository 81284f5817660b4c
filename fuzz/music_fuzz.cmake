# The music loader's and player's fuzz target (scripts/fuzz-music.sh), over
# the same in-memory file layer as the picture reader's.
add_executable(music_fuzz ${CMAKE_SOURCE_DIR}/fuzz/music_fuzz.cpp
                          ${CMAKE_SOURCE_DIR}/fuzz/memory_files.cpp
                          $<TARGET_OBJECTS:zotdatadir_a>)
target_link_libraries(music_fuzz PRIVATE zotprog)
target_link_options(music_fuzz PRIVATE -fsanitize=fuzzer)

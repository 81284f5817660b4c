# The picture author tool (a host program) and its format code, which the
# tests use too.
add_library(zotpicformat STATIC ${CMAKE_SOURCE_DIR}/tools/zot-pic/picformat.cpp
                                ${CMAKE_SOURCE_DIR}/tools/zot-pic/pngio.cpp)
target_include_directories(zotpicformat PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zotpicformat PUBLIC PNG::PNG)

add_executable(zot-pic ${CMAKE_SOURCE_DIR}/tools/zot-pic/main.cpp)
target_link_libraries(zot-pic PRIVATE zotpicformat)

# Review aid: every picture drawn at its place on its screen, as screenshots.
add_executable(zot-gallery ${CMAKE_SOURCE_DIR}/tools/picture-gallery/gallery.cpp
                           $<TARGET_OBJECTS:zotdatadir_a>)
target_link_libraries(zot-gallery PRIVATE zotheadless)

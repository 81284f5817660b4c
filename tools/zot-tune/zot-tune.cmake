# The tune author tool: the notation's compiler (a library the tests use
# too) and zot-tune, which also plays tunes on the virtual PC.
add_library(zottunec STATIC ${CMAKE_SOURCE_DIR}/tools/zot-tune/tunec.cpp)
target_include_directories(zottunec PUBLIC ${CMAKE_SOURCE_DIR})

add_executable(zot-tune ${CMAKE_SOURCE_DIR}/tools/zot-tune/main.cpp $<TARGET_OBJECTS:zotdatadir_a>)
target_link_libraries(zot-tune PRIVATE zottunec zotheadless)
if(ZOT_WINDOW)
  target_link_libraries(zot-tune PRIVATE SDL2::SDL2)
  target_compile_definitions(zot-tune PRIVATE ZOT_HAVE_WINDOW=1)
endif()

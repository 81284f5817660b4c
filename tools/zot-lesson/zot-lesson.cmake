# zot-lesson: the lesson checker and the automatic student, built from the
# program's own lesson code and the virtual PC.
add_executable(zot-lesson ${CMAKE_SOURCE_DIR}/tools/zot-lesson/main.cpp
                          ${CMAKE_SOURCE_DIR}/tools/zot-lesson/lessondir.cpp
                          ${CMAKE_SOURCE_DIR}/tools/zot-lesson/check.cpp
                          ${CMAKE_SOURCE_DIR}/tools/zot-lesson/play.cpp
                          ${CMAKE_SOURCE_DIR}/tools/zot-lesson/doubts.cpp
                          $<TARGET_OBJECTS:zotdatadir_a>)
target_link_libraries(zot-lesson PRIVATE zotprog)

# zot-report: the teacher's report from session records. A host tool: it
# reads the record files and needs nothing of the program.
add_library(zotreport STATIC ${CMAKE_SOURCE_DIR}/tools/zot-report/records.cpp
                             ${CMAKE_SOURCE_DIR}/tools/zot-report/output.cpp)
target_include_directories(zotreport PUBLIC ${CMAKE_SOURCE_DIR})
add_executable(zot-report ${CMAKE_SOURCE_DIR}/tools/zot-report/main.cpp)
target_link_libraries(zot-report PRIVATE zotreport)

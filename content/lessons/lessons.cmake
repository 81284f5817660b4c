# Lesson scripts: content/lessons/NAME.lesson becomes the data file NAME,
# with each "^@" (the end of a value in a repeated problem's value groups)
# turned into the NUL byte that the program reads.
file(GLOB ZOT_LESSON_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/lessons/*.lesson)
set(ZOT_LESSON_FILES)
foreach(source ${ZOT_LESSON_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  set(output ${CMAKE_BINARY_DIR}/data/${name})
  add_custom_command(
    OUTPUT ${output}
    COMMAND sh -c "sed 's/\\^@/\\x00/g' \"$0\" > \"$1\"" ${source} ${output}
    DEPENDS ${source}
    COMMENT "Lesson script ${name}"
    VERBATIM)
  list(APPEND ZOT_LESSON_FILES ${output})
endforeach()
add_custom_target(zot-lessons ALL DEPENDS ${ZOT_LESSON_FILES})
add_dependencies(zot zot-lessons)

# The names pages' files: each line of content/names/NAME.txt is one entry
# of the data file NAME, ended by a NUL; the last line is "|".
foreach(name names names2)
  set(source ${CMAKE_SOURCE_DIR}/content/names/${name}.txt)
  set(output ${CMAKE_BINARY_DIR}/data/${name})
  add_custom_command(
    OUTPUT ${output}
    COMMAND sh -c "tr '\\n' '\\000' < \"$0\" > \"$1\"" ${source} ${output}
    DEPENDS ${source}
    COMMENT "Names file ${name}"
    VERBATIM)
  list(APPEND ZOT_NAMES_FILES ${output})
endforeach()
add_custom_target(zot-names ALL DEPENDS ${ZOT_NAMES_FILES})
add_dependencies(zot zot-names)

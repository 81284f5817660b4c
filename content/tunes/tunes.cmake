# Every tune under content/tunes becomes its two music files in the data
# directory (NAME.ib for the speaker, NAME.jr for the sound chip), through
# zot-tune compile.
file(GLOB ZOT_TUNE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/tunes/*.tune)
set(ZOT_TUNE_FILES "")
foreach(source ${ZOT_TUNE_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  set(output ${CMAKE_BINARY_DIR}/data/${name})
  add_custom_command(
    OUTPUT ${output}.ib ${output}.jr
    COMMAND zot-tune compile ${source} ${output}
    DEPENDS zot-tune ${source}
    COMMENT "Tune ${name}"
    VERBATIM)
  list(APPEND ZOT_TUNE_FILES ${output}.ib ${output}.jr)
endforeach()
add_custom_target(zot-tunes ALL DEPENDS ${ZOT_TUNE_FILES})
add_dependencies(zot zot-tunes)

# Every PNG under content/pictures becomes a picture file of the same name in
# the data directory, through zot-pic encode.
file(GLOB ZOT_PICTURE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/pictures/*.png)
set(ZOT_PICTURE_FILES "")
foreach(source ${ZOT_PICTURE_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  set(output ${CMAKE_BINARY_DIR}/data/${name})
  add_custom_command(
    OUTPUT ${output}
    COMMAND zot-pic encode ${source} ${output}
    DEPENDS zot-pic ${source}
    COMMENT "Picture ${name}"
    VERBATIM)
  list(APPEND ZOT_PICTURE_FILES ${output})
endforeach()
add_custom_target(zot-pictures ALL DEPENDS ${ZOT_PICTURE_FILES})
add_dependencies(zot zot-pictures)
add_dependencies(zot-c zot-pictures)

# The WebAssembly build (configured with emcmake): the same program and
# virtual PC, with the hand-over on fibers, the headless runner for node
# (zot.js) and the web page (site/). No window and no PNG library. The tools
# that make the font and the data directory run on the build machine: a
# native build of this tree in host/ (or ZOT_HOST_BUILD) makes them.
set(ZOT_HOST_BUILD ""
    CACHE PATH "A configured native build of this tree to make the font and data in (default: host/)")
find_program(ZOT_HOST_CMAKE NAMES cmake REQUIRED)
find_program(ZOT_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
# The native zot depends on every data file (and on the font tool), so
# building it makes the data directory whole.
set(ZOT_HOST_TARGETS zot)
if(ZOT_HOST_BUILD)
  set(ZOT_HOST_DIR ${ZOT_HOST_BUILD})
  add_custom_target(
    zothost
    COMMAND ${ZOT_HOST_CMAKE} --build ${ZOT_HOST_DIR} --target ${ZOT_HOST_TARGETS}
    BYPRODUCTS ${ZOT_HOST_DIR}/font/rom_font.cpp
    VERBATIM)
else()
  set(ZOT_HOST_DIR ${CMAKE_BINARY_DIR}/host)
  include(ExternalProject)
  ExternalProject_Add(
    zothost
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${ZOT_HOST_DIR}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=${ZOT_HOST_CXX} -DZOT_WINDOW=OFF
               -DZOT_BENCH=OFF
    BUILD_COMMAND ${ZOT_HOST_CMAKE} --build ${ZOT_HOST_DIR} --target ${ZOT_HOST_TARGETS}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${ZOT_HOST_DIR}/font/rom_font.cpp)
endif()
set(ZOT_FONT_SOURCE ${ZOT_HOST_DIR}/font/rom_font.cpp)
set_source_files_properties(${ZOT_FONT_SOURCE} PROPERTIES GENERATED ON)
set(ZOT_HOST_DATA ${ZOT_HOST_DIR}/data)

# Debian's emscripten finds its node modules (acorn) only through NODE_PATH.
if(EXISTS /usr/share/nodejs)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=/usr/share/nodejs")
endif()

# Exceptions end the program (-fexceptions: JavaScript-based, which the
# Asyncify pass handles); fibers need Asyncify.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sASYNCIFY -sALLOW_MEMORY_GROWTH=1)

file(GLOB ZOT_PC_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/pc/*.cpp)
add_library(zotpc STATIC ${ZOT_PC_SOURCES} ${ZOT_FONT_SOURCE})
add_dependencies(zotpc zothost)
target_include_directories(zotpc PUBLIC ${CMAKE_SOURCE_DIR})

file(GLOB ZOT_PROGRAM_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/flow/*.cpp ${CMAKE_SOURCE_DIR}/lessons/*.cpp ${CMAKE_SOURCE_DIR}/calc/*.cpp
     ${CMAKE_SOURCE_DIR}/screen/*.cpp ${CMAKE_SOURCE_DIR}/memory/*.cpp
     ${CMAKE_SOURCE_DIR}/files/*.cpp ${CMAKE_SOURCE_DIR}/machine/*.cpp
     ${CMAKE_SOURCE_DIR}/record/*.cpp)
set(ZOT_PROGRAM_FLAGS -include ${CMAKE_SOURCE_DIR}/machine/hostban.h)
add_library(zotprog STATIC ${ZOT_PROGRAM_SOURCES})
target_compile_definitions(zotprog PRIVATE ZOT_DATA_DRIVE='A')
target_compile_options(zotprog PRIVATE ${ZOT_PROGRAM_FLAGS})
target_link_libraries(zotprog PUBLIC zotpc)

# The headless runner and the launcher's options; screenshots are left out.
file(GLOB ZOT_HEADLESS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/frontends/headless/*.cpp)
list(REMOVE_ITEM ZOT_HEADLESS_SOURCES ${CMAKE_SOURCE_DIR}/frontends/headless/png.cpp)
add_library(zotheadless STATIC ${ZOT_HEADLESS_SOURCES} ${CMAKE_SOURCE_DIR}/frontends/web/no_png.cpp
                               ${CMAKE_SOURCE_DIR}/frontends/launcher/options.cpp)
target_link_libraries(zotheadless PUBLIC zotprog)

# No terminal under node: the launcher runs headless only.
add_library(zotterminal STATIC ${CMAKE_SOURCE_DIR}/frontends/web/no_terminal.cpp)
target_link_libraries(zotterminal PUBLIC zotheadless)

# The fiber instrumentation only where a park can happen: a probe of a
# target, linked without it (its functions named, and with the table calls
# through which a fiber starts), is read by parks.js, which lists the
# functions that can be on the stack when a fiber parks; the target is then
# instrumented in those alone. Call it once the target's sources, libraries
# and link options are set.
find_program(ZOT_WASM_DIS NAMES wasm-dis REQUIRED)
find_program(ZOT_NODE NAMES node nodejs REQUIRED)
function(zot_instrument_parks_only target)
  set(probe ${target}-probe)
  get_target_property(sources ${target} SOURCES)
  get_target_property(libraries ${target} LINK_LIBRARIES)
  get_target_property(options ${target} LINK_OPTIONS)
  add_executable(${probe} ${sources})
  target_link_libraries(${probe} PRIVATE ${libraries})
  get_target_property(made_first ${target} MANUALLY_ADDED_DEPENDENCIES)
  if(made_first)
    add_dependencies(${probe} ${made_first})
  endif()
  target_link_options(${probe} PRIVATE ${options} -sASYNCIFY=0 -sDYNCALLS=1 --profiling-funcs)
  set_target_properties(${probe} PROPERTIES SUFFIX ".js")
  set(list ${CMAKE_BINARY_DIR}/${target}-parks.txt)
  add_custom_command(
    OUTPUT ${list}
    COMMAND ${ZOT_WASM_DIS} $<TARGET_FILE_DIR:${probe}>/${probe}.wasm -o ${CMAKE_BINARY_DIR}/${probe}.wat
    COMMAND ${ZOT_NODE} ${CMAKE_SOURCE_DIR}/frontends/web/parks.js ${CMAKE_BINARY_DIR}/${probe}.wat
            ${list}
    DEPENDS ${probe} ${CMAKE_SOURCE_DIR}/frontends/web/parks.js
    COMMENT "The functions of ${target} that can be on the stack when a fiber parks"
    VERBATIM)
  add_custom_target(${target}-parks DEPENDS ${list})
  target_link_options(${target} PRIVATE -sASYNCIFY_ONLY=@${list})
  set_target_properties(${target} PROPERTIES LINK_DEPENDS ${list})
  add_dependencies(${target} ${target}-parks)
endfunction()

# zot.js: the launcher for node, on the host's files. Its main is renamed so
# that the exit status outlives the fibers' unwinding (see node_main.cpp).
add_executable(zot ${CMAKE_SOURCE_DIR}/frontends/launcher/main.cpp
                   ${CMAKE_SOURCE_DIR}/frontends/web/node_main.cpp)
set_source_files_properties(${CMAKE_SOURCE_DIR}/frontends/launcher/main.cpp
                            PROPERTIES COMPILE_DEFINITIONS main=zot_launcher_main
                                       COMPILE_OPTIONS -Wno-missing-declarations)
target_link_libraries(zot PRIVATE zotheadless zotterminal)
target_link_options(zot PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
set_target_properties(zot PROPERTIES SUFFIX ".js")
zot_instrument_parks_only(zot)

# The page: the exported C API over the program, as tallywise.js +
# tallywise.wasm inside play.html and beside it, with the lesson scripts and
# the files the title does not need in lessons.pack beside them (fetched once
# the program runs), and the same in one file (index.html, the module and the
# lessons inside) that also works opened from disk.
set(ZOT_SITE ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${ZOT_SITE})
# The files the program reads before its title waits for a key (the menu
# pictures it keeps in memory, the title and its tune: flow/startup.cpp) come
# inside the module, as a pack in its data; the rest follows in the lesson
# pack while the title shows.
set(ZOT_TITLE_FILES math intro learn solve quit updw numb age dist coin mixt title zotopen.ib
                    zotopen.jr)
set(ZOT_START_PACK ${CMAKE_BINARY_DIR}/start.pack)
set(ZOT_LESSON_PACK ${ZOT_SITE}/lessons.pack)
add_custom_target(
  zot-web-data
  COMMAND ${ZOT_NODE} ${CMAKE_SOURCE_DIR}/frontends/web/pack.js ${ZOT_HOST_DATA} ${ZOT_START_PACK}
          ${ZOT_LESSON_PACK} ${ZOT_TITLE_FILES}
  COMMAND ${ZOT_NODE} ${CMAKE_SOURCE_DIR}/frontends/web/embed.js ${CMAKE_BINARY_DIR}/start_pack.cpp
          ${ZOT_START_PACK}
  BYPRODUCTS ${ZOT_LESSON_PACK} ${ZOT_START_PACK} ${CMAKE_BINARY_DIR}/start_pack.cpp
  COMMENT "The lesson pack and the data the page starts with"
  VERBATIM)
add_dependencies(zot-web-data zothost)
set(ZOT_WEB_EXPORTS
    _zw_start _zw_add_files _zw_error _zw_run _zw_running _zw_key _zw_break _zw_frame_new _zw_frame _zw_sound
    _zw_sound_data _zw_sound_count _zw_sound_take _zw_screen_text _zw_next_disk _zw_disk_state
    _zw_printer_size _zw_printer_data _zw_record_keep _zw_record_size _zw_record_data _zw_console _zw_rate _zw_timer_hz _malloc _free)
string(JOIN "," ZOT_WEB_EXPORT_LIST ${ZOT_WEB_EXPORTS})
set_source_files_properties(${CMAKE_BINARY_DIR}/start_pack.cpp PROPERTIES GENERATED ON)
add_executable(tallywise ${CMAKE_SOURCE_DIR}/frontends/web/api.cpp
                         ${CMAKE_SOURCE_DIR}/frontends/web/keymap.cpp
                         ${CMAKE_SOURCE_DIR}/frontends/web/pack.cpp
                         ${CMAKE_BINARY_DIR}/start_pack.cpp)
target_link_libraries(tallywise PRIVATE zotheadless)
target_link_options(
  tallywise PRIVATE
  -sMODULARIZE=1 -sEXPORT_NAME=createTallywise -sENVIRONMENT=web -sEXIT_RUNTIME=0
  # The page's files are in the virtual PC's memory store: no JavaScript
  # file system to load and start.
  -sFILESYSTEM=0
  -sEXPORTED_FUNCTIONS=${ZOT_WEB_EXPORT_LIST}
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8)
set_target_properties(tallywise PROPERTIES SUFFIX ".js")
add_dependencies(tallywise zot-web-data)
zot_instrument_parks_only(tallywise)

# play.html holds tallywise.js and the page's script inline and fetches
# tallywise.wasm and lessons.pack beside it; index.html holds all of them.
set(ZOT_WEB_PAGE ${CMAKE_SOURCE_DIR}/frontends/web/page.html)
set(ZOT_WEB_SCRIPT ${CMAKE_SOURCE_DIR}/frontends/web/page.js)
add_custom_command(
  OUTPUT ${ZOT_SITE}/play.html ${ZOT_SITE}/index.html ${ZOT_SITE}/tallywise.wasm
  COMMAND ${ZOT_NODE} ${CMAKE_SOURCE_DIR}/frontends/web/pages.js ${ZOT_WEB_PAGE} ${ZOT_WEB_SCRIPT}
          ${CMAKE_BINARY_DIR}/tallywise.js ${ZOT_LESSON_PACK} ${ZOT_SITE}
  DEPENDS ${ZOT_WEB_PAGE} ${ZOT_WEB_SCRIPT} ${CMAKE_SOURCE_DIR}/frontends/web/pages.js
          tallywise ${CMAKE_BINARY_DIR}/tallywise.js ${ZOT_LESSON_PACK} zot-web-data
  COMMENT "The page and its single-file variant"
  VERBATIM)
add_custom_target(zot-site ALL DEPENDS ${ZOT_SITE}/play.html ${ZOT_SITE}/index.html
                                       ${ZOT_SITE}/tallywise.wasm zot-web-data)

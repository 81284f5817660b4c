# The ROM character shapes for the codes 0 to 127, converted at build time from
# a public-domain console font: sets ZOT_FONT_SOURCE to the generated source.
set(ZOT_FONT_PSF "/usr/share/consolefonts/Lat15-VGA8.psf.gz"
    CACHE FILEPATH "8 x 8 console font (gzip-compressed PSF) for the ROM character shapes")
if(NOT EXISTS "${ZOT_FONT_PSF}")
  message(FATAL_ERROR
          "Font ${ZOT_FONT_PSF} not found: install the Debian package console-setup-linux "
          "(or set ZOT_FONT_PSF to another 8 x 8 PSF font with a Unicode table).")
endif()

add_executable(fontconv ${CMAKE_SOURCE_DIR}/tools/fontconv/fontconv.cpp)

set(ZOT_FONT_DIR "${CMAKE_BINARY_DIR}/font")
file(MAKE_DIRECTORY "${ZOT_FONT_DIR}")
add_custom_command(
  OUTPUT "${ZOT_FONT_DIR}/rom_font.psf"
  COMMAND sh -c "gzip -dc \"$1\" > \"$2\"" sh "${ZOT_FONT_PSF}" "${ZOT_FONT_DIR}/rom_font.psf"
  DEPENDS "${ZOT_FONT_PSF}"
  COMMENT "Unpacking the console font"
  VERBATIM)
add_custom_command(
  OUTPUT "${ZOT_FONT_DIR}/rom_font.cpp"
  COMMAND fontconv "${ZOT_FONT_DIR}/rom_font.psf" "${ZOT_FONT_DIR}/rom_font.cpp"
  DEPENDS fontconv "${ZOT_FONT_DIR}/rom_font.psf"
  COMMENT "Converting the console font into the ROM character shapes"
  VERBATIM)
set(ZOT_FONT_SOURCE "${ZOT_FONT_DIR}/rom_font.cpp")

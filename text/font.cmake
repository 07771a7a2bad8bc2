# The font: text/glyphs.txt holds the glyph pictures; talmo2-fontc compiles
# them into the tables of text/font.h at build time. The generator compiles
# the parser directly, so it needs none of the libraries it helps to build.
add_executable(talmo2-fontc
  ${CMAKE_SOURCE_DIR}/text/fontc/fontc.cpp
  ${CMAKE_SOURCE_DIR}/text/font_file.cpp)

set(TALMO2_FONT_DATA ${CMAKE_BINARY_DIR}/generated/font_data.cpp)
add_custom_command(
  OUTPUT ${TALMO2_FONT_DATA}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND talmo2-fontc ${CMAKE_SOURCE_DIR}/text/glyphs.txt ${TALMO2_FONT_DATA}
  DEPENDS talmo2-fontc ${CMAKE_SOURCE_DIR}/text/glyphs.txt
  COMMENT "Compiling the font pictures"
  VERBATIM)
list(APPEND TALMO2_GENERATED_SOURCES ${TALMO2_FONT_DATA})

// Build step: compiles the glyph pictures of text/glyphs.txt into the font
// tables fontBitmap and fontWidth.
//   talmo2-fontc <glyphs.txt> <font_data.cpp>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "text/font_file.h"

// Returns 0 on success, 2 for a wrong number of arguments and 1 when reading, parsing or writing
// fails, so a build can stop on any nonzero value.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <glyphs.txt> <font_data.cpp>\n", argv[0]);
    return 2;
  }
  // Binary mode hands the bytes over unchanged; ParseFontFile drops carriage returns itself.
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", argv[1]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  const talmo::FontFileResult font = talmo::ParseFontFile(text.str());
  if (!font.ok) {
    // file:line: form, so that editors jump to the faulty picture
    std::fprintf(stderr, "%s:%d: %s\n", argv[1], font.line, font.message.c_str());
    return 1;
  }

  // The output is built in memory, after parsing has succeeded, so a faulty picture leaves an
  // existing output file untouched.
  std::ostringstream out;
  out << "// Generated from text/glyphs.txt by talmo2-fontc; edit the pictures there.\n"
         "#include \"text/font.h\"\n\nnamespace talmo {\n\n"
         "const uint16_t fontBitmap[kGlyphCount][kGlyphRows] = {\n";
  char buf[16];
  for (int g = 0; g < talmo::kGlyphCount; ++g) {
    out << "    {";
    for (int r = 0; r < talmo::kGlyphRows; ++r) {
      std::snprintf(buf, sizeof buf, "0x%04X", font.tables.bitmap[g][r]);
      out << (r ? ", " : "") << buf;
    }
    // The trailing comment gives the character as a code point, which keeps it in plain ASCII and
    // shows blanks and controls too.
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(talmo::GlyphCharacter(g)));
    out << "},  // " << g << " " << buf << "\n";
  }
  out << "};\n\nconst uint8_t fontWidth[kGlyphCount] = {";
  // Starts a new line every 16 widths. The cast to int matters: a uint8_t would be written as a
  // character.
  for (int g = 0; g < talmo::kGlyphCount; ++g)
    out << (g % 16 ? " " : "\n    ") << static_cast<int>(font.tables.width[g]) << ",";
  out << "\n};\n\n}  // namespace talmo\n";

  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file << out.str();
  if (!file) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return 1;
  }
  return 0;
}

/*
 * Turns the text form of the font into bitmap and width tables, and names the character that
 * belongs to each glyph number. ParseFontFile first splits the text into lines, then takes one
 * block at a time: a header, checked against GlyphCharacter, and the rows below it. It stops at
 * the first fault and returns its line and message. Whether glyphs are missing is checked only
 * after the last block, since blocks may come in any order.
 */
#include "text/font_file.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "platform/cp866.h"

namespace talmo {

namespace {

// Glyphs 256..357, the signs the markup reaches beyond CP866. 259 is the
// system's own letter-like sign, drawn as a stigma; 323 is the spare sign,
// drawn as the partial-derivative sign.
constexpr std::string_view kExtraCharacters =
    "∞ΑΒϚΔΕΦΓΗΙΘΚΛΜΝΟΠΞΡΣΤΨ√ΩΧΥΖĈĜĤĴŜŬ"
    "αβςδεφγηιθκλμνοπξρστψϑωχυζĉĝĥĵŝŭ"
    "Ø°∂≤≠≥¬ҒЄІЇҚҢӨЎҲҺҮҰӘғєіїқңөўҳһүұә´↑↕↓";

// Covers the control characters, the space, DEL and the no-break space U+00A0.
bool Invisible(char32_t c) { return c <= 0x20 || (c >= 0x7F && c <= 0xA0); }

// The header's character: one UTF-8 character, or U+ and 4 to 6 hex digits.
bool ReadCharacter(std::string_view s, char32_t& out) {
  // A lone "U" is too short for this branch and is read as an ordinary character.
  if (s.size() > 2 && s[0] == 'U' && s[1] == '+') {
    unsigned value = 0;
    const auto r = std::from_chars(s.data() + 2, s.data() + s.size(), value, 16);
    // The length of 6 to 8 counts the "U+", leaving 4 to 6 digits. The end pointer must reach the
    // end of the string, so "U+00G1" is refused.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.size() < 6 || s.size() > 8) return false;
    out = value;
    return true;
  }
  size_t i = 0;
  out = DecodeUtf8(s, i);
  // Requiring i to stand at the end refuses a second character or a trailing blank.
  return out != 0xFFFFFFFF && i == s.size();
}

// Any line that is not blank, a comment or a header is taken for a row, so
// that a stray character is reported as such.
bool IsRowLine(std::string_view s) {
  // A digit opens a header, which is why it can never start a row.
  return !s.empty() && !s.starts_with("//") && !(s[0] >= '0' && s[0] <= '9');
}

struct Failure {
  int line;
  std::string message;
};

}  // namespace

char32_t GlyphCharacter(int glyph) {
  if (glyph < 0 || glyph >= kGlyphCount) return 0;
  if (glyph == 9) return U'○';
  if (glyph == 10) return U'◙';
  if (glyph < 256) return Cp866ToUnicode(static_cast<uint8_t>(glyph));
  // UTF-8 characters differ in length, so the string is decoded from its start up to the glyph
  // wanted: 258 takes three steps, over ∞ and Α to Β.
  size_t i = 0;
  char32_t c = 0;
  for (int g = 256; g <= glyph; ++g) c = DecodeUtf8(kExtraCharacters, i);
  return c;
}

std::string GlyphCharacterText(char32_t character) {
  if (!Invisible(character)) {
    std::string s;
    AppendUtf8(s, character);
    return s;
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(character));
  return buf;
}

FontFileResult ParseFontFile(std::string_view text) {
  FontFileResult result;
  // The entries are views into text, so nothing is copied, and line numbers in messages are the
  // index plus 1.
  std::vector<std::string_view> lines;
  // a final line end closes the last line rather than opening an empty one
  if (text.ends_with('\n')) text.remove_suffix(1);
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  // Line of each glyph's header; 0 means not seen yet, which works because lines count from 1.
  std::array<int, kGlyphCount> definedAt{};
  // Fills in the fault and returns a copy of result. Tables read before the fault stay in it, so
  // callers must look at ok first.
  auto fail = [&](int line, const std::string& what) {
    result.ok = false;
    result.line = line;
    result.message = "line " + std::to_string(line) + ": " + what;
    return result;
  };

  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const int lineNo = static_cast<int>(i) + 1;
    if (line.empty() || line.starts_with("//")) continue;
    // A complete block skips its own rows below, so a row met here is a thirteenth one or has no
    // header.
    if (IsRowLine(line)) return fail(lineNo, "a row outside any glyph (more than 12 rows above?)");

    const size_t space = line.find(' ');
    int glyph = -1;
    const auto r = std::from_chars(line.data(), line.data() + (space == std::string_view::npos ? line.size() : space), glyph);
    // The number must run right up to the first space: "12a x" stops early at the "a" and is
    // refused, as is a number too large for int.
    if (space == std::string_view::npos || r.ec != std::errc() || r.ptr != line.data() + space)
      return fail(lineNo, "expected a glyph header \"<number> <character>\"");
    if (glyph < 0 || glyph >= kGlyphCount)
      return fail(lineNo, "glyph number " + std::to_string(glyph) + " is outside 0.." + std::to_string(kGlyphCount - 1));
    if (definedAt[glyph] != 0)
      return fail(lineNo, "glyph " + std::to_string(glyph) + " is drawn twice (first at line " +
                              std::to_string(definedAt[glyph]) + ")");
    definedAt[glyph] = lineNo;
    char32_t shown = 0;
    if (!ReadCharacter(line.substr(space + 1), shown))
      return fail(lineNo, "glyph " + std::to_string(glyph) + ": the character must be one character or U+hex");
    // The character is redundant with the number and serves as a check that a picture stands under
    // the right number.
    const char32_t expected = GlyphCharacter(glyph);
    if (shown != expected)
      return fail(lineNo, "glyph " + std::to_string(glyph) + " shows " + GlyphCharacterText(expected) + ", not " +
                              GlyphCharacterText(shown));

    size_t width = 0;
    for (int row = 0; row < kGlyphRows; ++row) {
      const size_t at = i + 1 + row;
      const int rowNo = static_cast<int>(at) + 1;
      // A blank line, comment or new header inside a block ends it early, and so does the end of
      // the file.
      if (at >= lines.size() || !IsRowLine(lines[at]))
        return fail(rowNo, "glyph " + std::to_string(glyph) + " has " + std::to_string(row) + " rows, not " +
                               std::to_string(kGlyphRows));
      const std::string_view pixels = lines[at];
      const size_t bad = pixels.find_first_not_of("#.");
      if (bad != std::string_view::npos)
        return fail(rowNo, "glyph " + std::to_string(glyph) + ": bad character '" + std::string(1, pixels[bad]) +
                               "' in a row (only '#' and '.')");
      // The first row fixes the width that the other eleven must match.
      if (row == 0) {
        width = pixels.size();
        if (width < kMinGlyphWidth || width > kMaxGlyphWidth)
          return fail(rowNo, "glyph " + std::to_string(glyph) + " is " + std::to_string(width) + " pixels wide, not " +
                                 std::to_string(kMinGlyphWidth) + " to " + std::to_string(kMaxGlyphWidth));
      } else if (pixels.size() != width) {
        return fail(rowNo, "glyph " + std::to_string(glyph) + ": a row of " + std::to_string(pixels.size()) +
                               " pixels in a glyph " + std::to_string(width) + " wide");
      }
      // Each pixel shifts the earlier ones left, so the leftmost ends in bit width - 1: "#.#.."
      // gives binary 10100, or 0x14. The widest row, 13 pixels, fits in 16 bits.
      uint16_t bits = 0;
      for (const char p : pixels) bits = static_cast<uint16_t>((bits << 1) | (p == '#'));
      result.tables.bitmap[glyph][row] = bits;
    }
    result.tables.width[glyph] = static_cast<uint8_t>(width);
    // Skips the 12 rows; the loop's own increment then steps past the header.
    i += kGlyphRows;
  }
  for (int g = 0; g < kGlyphCount; ++g)
    if (definedAt[g] == 0) return fail(static_cast<int>(lines.size()), "glyph " + std::to_string(g) + " is missing");
  result.ok = true;
  result.line = 0;
  return result;
}

}  // namespace talmo

// The font's readable form, text/glyphs.txt: one block per glyph, a header
// line "<number> <character>" and 12 rows of '#' (ink) and '.' as long as the
// glyph is wide. The character is written as itself or as U+hex when it has
// no visible form. Lines starting with "//" and blank lines between blocks are
// ignored. The build compiles the file into fontBitmap and fontWidth.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/font.h"

namespace talmo {

constexpr int kMinGlyphWidth = 5;
constexpr int kMaxGlyphWidth = 13;

struct FontTables {
  std::array<std::array<uint16_t, kGlyphRows>, kGlyphCount> bitmap{};
  std::array<uint8_t, kGlyphCount> width{};
};

struct FontFileResult {
  bool ok = false;
  FontTables tables;
  int line = 0;         // 1-based line of the first fault
  std::string message;  // "line N: what is wrong"
};

// Reads the whole file; every glyph 0..357 must be present exactly once and
// show the character GlyphCharacter() names for its number.
FontFileResult ParseFontFile(std::string_view text);

// The character glyph `glyph` shows (the CP866 character for 0..255, with the
// pictures of the tab and line-end bytes; the markup's extra signs above), or
// 0 for the blank glyph 0.
char32_t GlyphCharacter(int glyph);

// The header notation of a character: itself in UTF-8, or U+hex for the
// blanks and control characters.
std::string GlyphCharacterText(char32_t character);

}  // namespace talmo

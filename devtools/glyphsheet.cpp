// Draws all 358 glyphs of the font as a labelled sheet, with sample lines of
// Russian, Greek and the extra signs, and box drawing set edge to edge, so
// that the font can be checked by eye after its pictures are edited.
//   talmo2-glyphsheet <sheet.png> [--scale N]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp866.h"
#include "platform/png.h"
#include "text/font.h"
#include "text/font_file.h"

namespace {

// Each cell holds the label at its top and the glyph 13 pixels below, so a 12-row glyph ends at
// row 25 of 30 and leaves 5 rows clear before the next label.
constexpr int kColumns = 16;
constexpr int kCellWidth = 32;
constexpr int kCellHeight = 30;
constexpr int kMargin = 8;
constexpr uint32_t kPaper = 0xFFFFFF, kInk = 0x000000, kLabel = 0x4060A0, kBox = 0xDCE6F5;

struct Sheet {
  int width, height;
  std::vector<uint32_t> pixels;
  // Clips pixel by pixel against width and height, so a line too long for the sheet is cut at the
  // edge. It does not check the vector's size: pixels must already hold width * height entries.
  void Fill(int x, int y, int w, int h, uint32_t colour) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (i >= 0 && j >= 0 && i < width && j < height) pixels[j * width + i] = colour;
  }
  // Returns the glyph's width, the advance.
  int Glyph(int glyph, int x, int y, uint32_t colour) {
    const int w = talmo::fontWidth[glyph];
    // A row's bits are right-aligned: the leftmost column is bit w - 1, so a glyph 8 wide tests
    // bit 7 first and bit 0 last. Clear bits paint nothing and leave the background showing.
    for (int r = 0; r < talmo::kGlyphRows; ++r)
      for (int c = 0; c < w; ++c)
        if (talmo::fontBitmap[glyph][r] >> (w - 1 - c) & 1) Fill(x + c, y + r, 1, 1, colour);
    return w;
  }
  void Text(std::string_view utf8, int x, int y, uint32_t colour) {
    // The loop has no increment of its own; DecodeUtf8 moves i on.
    for (size_t i = 0; i < utf8.size();) {
      const char32_t c = talmo::DecodeUtf8(utf8, i);
      // The search starts at 1, so glyph 0 is never chosen here, and the first match wins. A
      // character without a glyph is dropped and takes no width.
      for (int g = 1; g < talmo::kGlyphCount; ++g)
        if (talmo::GlyphCharacter(g) == c) {
          x += Glyph(g, x, y, colour);
          break;
        }
    }
  }
};

constexpr std::string_view kSamples[] = {
    "Съешь же ещё этих мягких французских булок, да выпей чаю.",
    "СЪЕШЬ ЖЕ ЕЩЁ ЭТИХ МЯГКИХ ФРАНЦУЗСКИХ БУЛОК, ДА ВЫПЕЙ ЧАЮ!",
    "The quick brown fox jumps over the lazy dog. 0123456789",
    "αβγδεζηθικλμνξοπρστυφχψω ϑς ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ",
    "ĈĜĤĴŜŬ ĉĝĥĵŝŭ Ø 90° a≤b≠c≥d ¬√∞ ´ №5 ¤ ■ ÷ ±",
    "ҒЄІЇҚҢӨЎҲҺҮҰӘ ғєіїқңөўҳһүұә",
    "Вы уверены? Угловая скорость ω1z = 2 с-1, v = 0.5 м/с",
};

// Set row on row with no gap, so that the strokes must meet across cells.
constexpr std::string_view kBoxes[] = {
    "╔══╦══╗┌──┬──┐╒═╤═╕╓─╥─╖░░▒▒▓▓██",
    "║  ║  ║│  │  ││ │ │║ ║ ║░░▒▒▓▓██",
    "╠══╬══╣├──┼──┤╞═╪═╡╟─╫─╢▀▀▄▄▌▐▌▐",
    "╚══╩══╝└──┴──┘╘═╧═╛╙─╨─╜▄▄▀▀▐▌▐▌",
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <sheet.png> [--scale N]\n", argv[0]);
    return 2;
  }
  int scale = 1;
  for (int i = 2; i < argc; ++i)
    if (std::string(argv[i]) == "--scale" && i + 1 < argc) scale = std::atoi(argv[++i]);
  // Also catches a value that is not a number, for which atoi gives 0.
  if (scale < 1 || scale > 16) {
    std::fprintf(stderr, "scale must be 1 to 16\n");
    return 2;
  }

  // Rounds up so that a part-filled last row counts: 358 glyphs give 373 / 16 = 23 rows.
  const int rows = (talmo::kGlyphCount + kColumns - 1) / kColumns;
  const int samplesTop = kMargin + rows * kCellHeight + kMargin;
  const int boxesTop = samplesTop + static_cast<int>(std::size(kSamples)) * 16 + kMargin;
  Sheet sheet{kMargin * 2 + kColumns * kCellWidth,
              boxesTop + static_cast<int>(std::size(kBoxes)) * talmo::kGlyphRows + kMargin, {}};
  // Must come before any drawing, as the sheet is created with no pixels.
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, kPaper);

  for (int g = 0; g < talmo::kGlyphCount; ++g) {
    const int x = kMargin + (g % kColumns) * kCellWidth;
    const int y = kMargin + (g / kColumns) * kCellHeight;
    sheet.Text(std::to_string(g), x, y, kLabel);
    // the box shows the glyph's width and its 12 rows
    sheet.Fill(x, y + 13, talmo::fontWidth[g], talmo::kGlyphRows, kBox);
    // Drawn after the box, which would otherwise paint over it.
    sheet.Glyph(g, x, y + 13, kInk);
  }
  for (size_t i = 0; i < std::size(kSamples); ++i)
    sheet.Text(kSamples[i], kMargin, samplesTop + static_cast<int>(i) * 16, kInk);
  for (size_t i = 0; i < std::size(kBoxes); ++i)
    sheet.Text(kBoxes[i], kMargin, boxesTop + static_cast<int>(i) * talmo::kGlyphRows, kInk);

  std::vector<uint32_t> scaled(sheet.pixels.size() * scale * scale);
  const int w = sheet.width * scale;
  // Each source pixel becomes a scale by scale square: at scale 3, columns 0 to 2 all read source
  // column 0.
  for (int y = 0; y < sheet.height * scale; ++y)
    for (int x = 0; x < w; ++x) scaled[static_cast<size_t>(y) * w + x] = sheet.pixels[(y / scale) * sheet.width + x / scale];
  if (!talmo::WritePng(argv[1], w, sheet.height * scale, scaled.data())) {
    std::fprintf(stderr, "%s: cannot write\n", argv[1]);
    return 1;
  }
  return 0;
}

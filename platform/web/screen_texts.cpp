#include "platform/web/screen_texts.h"

#include <algorithm>
#include <cstdlib>

namespace talmo {

namespace {

// The rows of a line's strip that its glyphs fill from the capitals' tops to
// just above the base line (row 14): the tall letters and accents of the
// next line of a text, 11 or 13 rows below, and the descenders of the line
// above stay out of them.
constexpr int kBodyTop = 8;
constexpr int kBodyRows = 6;
// Nearly every glyph is 8 pixels wide, a few Latin ones narrower: a line
// covers at least this much a character, so that its fingerprint holds its
// own glyphs and not its neighbour's.
constexpr int kLeastCharWidth = 7;
// Lines whose strips start this close stand on one row of the screen: a
// newer one over an older one replaces it.
constexpr int kSameRow = 6;

int CharacterCount(std::string_view utf8) {
  int n = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

struct Box {
  int x1, x2, y1, y2;  // half-open
};

// The body rows of the strip at y from x1 (inclusive) to x2, on the screen.
Box Body(const VideoMemory& video, int x1, int x2, int y) {
  Box b{std::max(x1, 0), std::min(x2, video.width()), std::max(y + kBodyTop, 0),
        std::min(y + kBodyTop + kBodyRows, video.height())};
  b.x2 = std::max(b.x2, b.x1);
  b.y2 = std::max(b.y2, b.y1);
  return b;
}

// The first column from x whose body rows are not all the colour they start
// with there, or -1.
int FirstInk(const VideoMemory& video, int page, int x, int y) {
  const Box b = Body(video, x, video.width(), y);
  if (b.x1 == b.x2 || b.y1 == b.y2) return -1;
  const int paper = video.pixel(page, b.x1, b.y1);
  for (int cx = b.x1; cx < b.x2; ++cx)
    for (int cy = b.y1; cy < b.y2; ++cy)
      if (video.pixel(page, cx, cy) != paper) return cx;
  return -1;
}

}  // namespace

uint64_t ScreenTexts::Fingerprint(const VideoMemory& video, const Line& line) {
  const Box b = Body(video, line.x, line.x + line.width, line.y);
  uint64_t h = 14695981039346656037ull;  // FNV-1a over the colours
  for (int y = b.y1; y < b.y2; ++y)
    for (int x = b.x1; x < b.x2; ++x) {
      h ^= static_cast<uint64_t>(video.pixel(line.page, x, y));
      h *= 1099511628211ull;
    }
  return h;
}

void ScreenTexts::Note(const VideoMemory& video, int page, int x, int y, std::string_view utf8) {
  const size_t first = utf8.find_first_not_of(' ');
  if (first == std::string_view::npos) return;
  const std::string_view shown = utf8.substr(first, utf8.find_last_not_of(' ') + 1 - first);
  // Past leading blanks (a tab among them may be wide) the glyphs begin at
  // the first ink.
  if (first > 0) {
    x = FirstInk(video, page, x, y);
    if (x < 0) return;
  }
  Line line{page, x, y, std::max(1, CharacterCount(shown) * kLeastCharWidth), std::string(shown), 0};
  line.fingerprint = Fingerprint(video, line);
  // A newer line over an older one's glyphs takes its place.
  std::erase_if(lines_, [&](const Line& l) {
    return l.page == page && std::abs(l.y - y) < kSameRow && l.x < x + line.width && x < l.x + l.width;
  });
  if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin());
  lines_.push_back(std::move(line));
}

std::vector<ShownLine> ScreenTexts::Shown(const VideoMemory& video, int visualPage) const {
  std::vector<const Line*> shown;
  for (const Line& l : lines_)
    if (l.page == visualPage && Fingerprint(video, l) == l.fingerprint) shown.push_back(&l);
  std::stable_sort(shown.begin(), shown.end(), [](const Line* a, const Line* b) { return a->y < b->y; });
  // Rows by their first line's strip, each read from left to right.
  for (size_t row = 0; row < shown.size();) {
    size_t end = row + 1;
    while (end < shown.size() && shown[end]->y - shown[row]->y < kSameRow) ++end;
    std::stable_sort(shown.begin() + static_cast<long>(row), shown.begin() + static_cast<long>(end),
                     [](const Line* a, const Line* b) { return a->x < b->x; });
    row = end;
  }
  std::vector<ShownLine> texts;
  texts.reserve(shown.size());
  for (const Line* l : shown) texts.push_back({l->x, l->y, l->text});
  return texts;
}

}  // namespace talmo

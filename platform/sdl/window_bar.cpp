#include "platform/sdl/window_bar.h"

#include <algorithm>

#include "platform/video_memory.h"

namespace talmo {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// The program's panel colours: the fill of its panels (colour 6 as start-up
// sets it), black letters, the lit and the shadowed edges (14 and 8), and the
// message boxes' ink (1) for a note. On the Hercules adapter the panels are
// white with black letters and edges.
struct BarColours {
  uint32_t fill, ink, light, shadow, note;
};
BarColours ColoursFor(bool mono) {
  if (mono) return {0xFFFFFFFFu, kOpaque, kOpaque, kOpaque, kOpaque};
  return {kOpaque | EgaColourToRgb(6), kOpaque | EgaColourToRgb(0), kOpaque | EgaColourToRgb(62),
          kOpaque | EgaColourToRgb(56), kOpaque | EgaColourToRgb(1)};
}

constexpr int kMargin = 4;  // left and right of the entries
constexpr int kPad = 6;     // between an entry's box and its label
constexpr int kGap = 4;     // between two boxes, with the groove in it
// The top rows of the label cells: one line in the middle, or two.
constexpr int kSingleTop = (kBarRows - kLabelRows) / 2;
constexpr int kLineTops[2] = {2, 16};

// Between two entries of a group: touching labels a pixel apart, or a blank.
int Space(BarItem::Next next) { return next == BarItem::Next::kBlank ? 8 : next == BarItem::Next::kTouching ? 2 : 0; }

}  // namespace

WindowBar::WindowBar(int width, bool mono, LabelPainter painter)
    : width_(std::max(width, 1)), mono_(mono), painter_(painter),
      pixels_(static_cast<size_t>(width_) * kBarRows, 0) {}

// A painter that gives less ink than the width it names paints nothing.
int WindowBar::PaintInk(std::string_view cp866, std::vector<uint8_t>& ink) const {
  const int w = painter_ && !cp866.empty() ? painter_(cp866, ink) : 0;
  if (w <= 0 || ink.size() < static_cast<size_t>(w) * kLabelRows) return 0;
  return w;
}

void WindowBar::SetEntries(const std::vector<BarItem>& items) {
  bool same = items.size() == entries_.size();
  for (size_t i = 0; same && i < items.size(); ++i) same = items[i] == entries_[i].item;
  if (same) return;
  entries_.clear();
  for (const BarItem& item : items) {
    Entry e;
    e.item = item;
    e.inkWidth = PaintInk(item.cp866, e.ink);
    entries_.push_back(std::move(e));
  }
  hover_ = -1;
  Lay();
  dirty_ = true;
}

void WindowBar::SetNote(std::string_view cp866) {
  if (note_ == cp866) return;
  note_ = cp866;
  noteWidth_ = PaintInk(note_, noteInk_);
  dirty_ = true;
}

void WindowBar::SetHover(int entry) {
  if (entry < 0 || entry >= static_cast<int>(entries_.size()) || !entries_[entry].shown) entry = -1;
  if (entry == hover_) return;
  hover_ = entry;
  dirty_ = true;
}

int WindowBar::EntryAt(int x, int y) const {
  if (showsNote()) return -1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const BarBox& b = entries_[i].box;
    if (entries_[i].shown && x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2) return static_cast<int>(i);
  }
  return -1;
}

BarBox WindowBar::EntryBox(int entry) const {
  if (entry < 0 || entry >= static_cast<int>(entries_.size()) || !entries_[entry].shown) return {};
  return entries_[entry].box;
}

std::string_view WindowBar::label(int entry) const {
  if (entry < 0 || entry >= static_cast<int>(entries_.size())) return {};
  return entries_[entry].item.cp866;
}

// Group by group, line by line from the left; a group wider than a whole
// line is cut at the strip's right margin. An entry's box reaches halfway
// to its neighbours in the group, and to the group's ends.
void WindowBar::Lay() {
  const int right = width_ - kMargin;
  const size_t n = entries_.size();
  std::vector<int> lineOf(n, -1);
  std::vector<int> labelX(n, 0);
  int line = 0, x = kMargin;
  for (size_t first = 0; first < n && line <= 1;) {
    size_t last = first;
    while (last + 1 < n && entries_[last].item.next != BarItem::Next::kGroove) ++last;
    int w = 2 * kPad;
    for (size_t i = first; i <= last; ++i) w += entries_[i].inkWidth + (i < last ? Space(entries_[i].item.next) : 0);
    if (x > kMargin && x + w > right) {
      ++line;
      x = kMargin;
    }
    if (line > 1) break;
    const int end = std::min(x + w, right);
    int at = x + kPad;
    for (size_t i = first; i <= last; ++i) {
      lineOf[i] = line;
      labelX[i] = at;
      const int space = i < last ? Space(entries_[i].item.next) : 0;
      entries_[i].box.x1 = i == first ? x : entries_[i - 1].box.x2 + 1;
      entries_[i].box.x2 = i == last ? end - 1 : std::min(at + entries_[i].inkWidth + space / 2, end) - 1;
      at += entries_[i].inkWidth + space;
    }
    x += w + kGap;
    first = last + 1;
  }
  const bool twoLines = line >= 1;
  for (size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    e.shown = lineOf[i] >= 0 && e.box.x2 >= e.box.x1;
    e.labelX = labelX[i];
    if (!e.shown) {
      e.box = {};
      continue;
    }
    const int top = twoLines ? kLineTops[lineOf[i]] : kSingleTop;
    e.box.y1 = top - 1;
    e.box.y2 = top + kLabelRows;
  }
}

void WindowBar::Fill(const BarBox& b, uint32_t colour) {
  for (int y = std::max(b.y1, 0); y <= std::min(b.y2, kBarRows - 1); ++y)
    for (int x = std::max(b.x1, 0); x <= std::min(b.x2, width_ - 1); ++x)
      pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

// The label's ink at strip pixel x on the cell rows from `top`, cut before
// strip pixel `end` and at the strip's edges.
void WindowBar::Stamp(int x, int top, const std::vector<uint8_t>& ink, int inkWidth, uint32_t colour, int end) {
  end = std::min(end, width_);
  for (int r = 0; r < kLabelRows; ++r)
    for (int c = 0; c < inkWidth; ++c)
      if (ink[static_cast<size_t>(r) * inkWidth + c] && x + c >= 0 && x + c < end)
        pixels_[static_cast<size_t>(top + r) * width_ + x + c] = colour;
}

void WindowBar::Paint() {
  const BarColours c = ColoursFor(mono_);
  const int last = width_ - 1;
  Fill({0, 0, last, kBarRows - 1}, c.fill);
  Fill({0, 0, last, 0}, c.light);
  Fill({0, kBarRows - 1, last, kBarRows - 1}, c.shadow);
  if (showsNote()) {
    Stamp(std::max((width_ - noteWidth_) / 2, kMargin), kSingleTop, noteInk_, noteWidth_, c.note, width_ - kMargin);
    return;
  }
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (!e.shown) continue;
    const BarBox& b = e.box;
    if (static_cast<int>(i) == hover_) {
      Fill({b.x1, b.y1, b.x2, b.y1}, c.light);
      Fill({b.x1, b.y1, b.x1, b.y2}, c.light);
      Fill({b.x1, b.y2, b.x2, b.y2}, c.shadow);
      Fill({b.x2, b.y1, b.x2, b.y2}, c.shadow);
    }
    // The groove after a group that has a neighbour on its right.
    if (e.item.next == BarItem::Next::kGroove && i + 1 < entries_.size() && entries_[i + 1].shown &&
        entries_[i + 1].box.y1 == b.y1) {
      const int g = b.x2 + kGap / 2;
      Fill({g, b.y1 + 2, g, b.y2 - 2}, c.shadow);
      if (!mono_) Fill({g + 1, b.y1 + 2, g + 1, b.y2 - 2}, c.light);
    }
    Stamp(e.labelX, b.y1 + 1, e.ink, e.inkWidth, c.ink, width_ - kMargin - kPad);
  }
}

const std::vector<uint32_t>& WindowBar::pixels() {
  if (dirty_) {
    Paint();
    dirty_ = false;
    repainted_ = true;
  }
  return pixels_;
}

bool WindowBar::TakeRepainted() {
  const bool r = repainted_;
  repainted_ = false;
  return r;
}

}  // namespace talmo

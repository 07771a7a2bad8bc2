// The window's key bar: the strip under the picture that names the keys of
// the present wait, drawn at the adapter's resolution in the program's own
// font and panel colours, so that the window scales it by the same whole
// factors as the picture. Its entries are buttons: a click on one is its key.
// Plain pixels, no SDL: the window turns the strip into a texture.
//
// The strip is kBarRows rows high and as wide as the picture: a lit top edge,
// room for two lines of entries (a formula line's keys need more than one
// line's width), a shadowed bottom edge. Entries flow left to right in
// groups (the four arrows and their word stand together, grooves part the
// groups) and onto the second line; a group that finds no room on either is
// not shown (its keys still work). All of them in one line stand in the
// middle of the strip's height. A note ("picture saved") stands in the
// entries' place for a moment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talmo {

// Paints a CP866 label in the program's font (start-up installs the text
// layer's painter): width x kLabelRows bytes into `ink`, 1 for ink, and
// returns the width.
constexpr int kLabelRows = 12;
using LabelPainter = int (*)(std::string_view cp866, std::vector<uint8_t>& ink);

constexpr int kBarRows = 30;

// One entry: its label, and what stands between it and the next entry.
struct BarItem {
  enum class Next : uint8_t { kGroove, kTouching, kBlank };
  std::string cp866;
  Next next = Next::kGroove;
  bool operator==(const BarItem&) const = default;
};

struct BarBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // inclusive, strip pixels
  bool operator==(const BarBox&) const = default;
};

class WindowBar {
 public:
  WindowBar(int width, bool mono, LabelPainter painter);

  int width() const { return width_; }
  // The entries in the order they stand; the same ones as before change
  // nothing, others leave no entry raised.
  void SetEntries(const std::vector<BarItem>& items);
  // The note in place of the entries; an empty one shows the entries again.
  void SetNote(std::string_view cp866);
  bool showsNote() const { return !note_.empty(); }
  std::string_view note() const { return note_; }
  // The entry under the pointer is drawn raised; -1 for none.
  void SetHover(int entry);
  int hover() const { return hover_; }

  // The entry whose box holds strip pixel (x, y), or -1 (also while a note
  // is shown).
  int EntryAt(int x, int y) const;
  // Where entry i stands; an empty box (all zero) for one not shown.
  BarBox EntryBox(int entry) const;
  // Entry i's label; empty for no such entry.
  std::string_view label(int entry) const;

  // The strip's pixels, 0xFFRRGGBB, width() x kBarRows, row by row; painted
  // anew only after a change. `Repainted` tells whether the last call to
  // pixels() had to (and clears that).
  const std::vector<uint32_t>& pixels();
  bool TakeRepainted();

 private:
  struct Entry {
    BarItem item;
    std::vector<uint8_t> ink;
    int inkWidth = 0;
    BarBox box;
    int labelX = 0;
    bool shown = false;
  };
  int PaintInk(std::string_view cp866, std::vector<uint8_t>& ink) const;
  void Lay();
  void Paint();
  void Fill(const BarBox& b, uint32_t colour);
  void Stamp(int x, int top, const std::vector<uint8_t>& ink, int inkWidth, uint32_t colour, int end);

  int width_;
  bool mono_;
  LabelPainter painter_;
  std::vector<Entry> entries_;
  std::string note_;
  std::vector<uint8_t> noteInk_;
  int noteWidth_ = 0;
  int hover_ = -1;
  bool dirty_ = true;
  bool repainted_ = false;
  std::vector<uint32_t> pixels_;
};

}  // namespace talmo

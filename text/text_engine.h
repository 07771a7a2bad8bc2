// The text engine: one pass over a marked-up CP866 text that draws it line by
// line at a pen position, or only measures it, or draws it while recording
// where every character landed (for the formula editor's cursor). Lines end
// only at line-end bytes; spacing is whatever the text's gap escapes make it.
//
// Markup: "^" escapes (colours n b v t r p f a N B V T R P F A = 0..15, d/D
// the starting colour, decimal gaps in pixels, Esperanto and extra Cyrillic
// letters, signs) and "#" escapes (Greek letters, the root sign, underline,
// strike line and overline, lowered/base/raised positions); tab = 32 pixels
// of gap plus a blank.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace talmo {

struct TextWindow {
  int16_t left = 0, top = 0, right = 634, bottom = 349;
};

// Where every line after the first begins (left) and what BlitStrip may put
// on the screen. Start-up value: 0, 0, maxX - 5, maxY.
const TextWindow& textWindow();
// Distance between consecutive lines, 13 at start.
int16_t lineHeight();

// The stretch of a line that drawing puts on the screen, in pixels from the
// line's start: only glyphs lying wholly inside [from, to) are drawn, moved
// left by `from`, and decorations are cut to it; positions, widths and
// records stay those of the whole line.
constexpr int16_t kWholeLine = 32767;
struct TextView {
  int16_t from = 0, to = kWholeLine;
};

// Where mode -1 records every character of a line, for the formula editor's
// cursor: at most capacity - 1 entries for characters, then the end entry.
// charIndex: the byte the entry stands for; charX: its x from the line's
// start; charFlags: the vertical position (0 raised, 5 base, 10 lowered),
// plus 64 for an entry that stands for a markup escape drawing nothing.
// charCount: the number of the end entry.
constexpr int kMaxCharRecords = 159;
constexpr uint8_t kEscapeFlag = 64;
struct DrawRecord {
  explicit DrawRecord(int capacity = kMaxCharRecords + 1)
      : charIndex(Entries(capacity)), charX(Entries(capacity)), charFlags(Entries(capacity)) {}
  int capacity() const { return static_cast<int>(charIndex.size()); }

  std::vector<uint16_t> charIndex;
  std::vector<int16_t> charX;
  std::vector<uint8_t> charFlags;
  int16_t charCount = 0;

 private:
  static size_t Entries(int capacity) { return static_cast<size_t>(std::max(capacity, 1)); }
};

// What the formula editor asks of a pass over its edited line; every other
// text is drawn with the defaults.
struct EditorDrawing {
  // The editor scrolls a long line through its box with it.
  TextView view;
  // On around one drawing of the edited line: "#<", "#=" and "#>" then draw
  // the arrows ↓ ↕ ↑ and change no position.
  bool arrowMode = false;
  // Mode -1 records into it; without one, mode -1 only draws.
  DrawRecord* record = nullptr;
};

constexpr int kPrintBufferSize = 140;
// What PrintTextAt formatted last.
const char* printBuffer();

void SetTextWindow(int left, int top, int right, int bottom);
void SetLineHeight(int height);

enum DrawTextMode : int { kRecordText = -1, kDrawText = 0, kMeasureText = 1 };

// Draws (mode 0), measures (mode > 0) or draws and records (mode -1) `text`
// with the pen at (x, y), y the top of the 22-row line strip (the base line
// is y + 14). Returns the width of the last line. Afterwards x = start of the
// last line + its width (the caller's x for a one-line text, else the
// window's left edge) and y has moved down by lineHeight per line end.
int16_t DrawText(int16_t& x, int16_t& y, const char* text, int mode, const EditorDrawing& editor = {});

// What a text shows, as plain UTF-8: every glyph it draws, as the character
// that glyph shows, in the order the pass draws them, so that subscripts and
// superscripts stand in place in reading order ("#w#<1z#=" is "ω1z"), and
// with the line's spaces as a reader sees them: between two visible
// characters a run of blanks and tabs, or hand-set gaps of 2 pixels or more,
// is one blank ("Обучающая^6система" is "Обучающая система", "#w^2r" is
// "ω r"), except that gaps alone leave nothing before . , : ; ! ? ) ] and
// after ( [ and the root sign ("уверены^3?" is "уверены?"); narrower gaps
// leave nothing ("соот^1ветст^1ву^1ющие"); blanks before the first visible
// character and after the last stay as they are, gaps there leave nothing.
// Colours, positions and line decorations leave nothing, except that a root
// shows its sign "√"; lines are separated by "\n". Spells the arrows of
// arrow mode as drawing draws them.
//
// The same spelling of each line reaches the host while the text is drawn
// (modes 0 and -1; measuring spells nothing): Host::NoteText gets the line's
// screen position and its text. A scripted run's log writes it as
//   text X Y: <the line as PlainText spells it>
// with X, Y the line's left end and the top of its 22-row strip (the base
// line is Y + 14); lines that show no glyph are not noted.
std::string PlainText(const char* text, const EditorDrawing& editor = {});

// What a text shows as HTML: PlainText's characters and spaces, HTML's
// special characters escaped, subscripts in <sub> and superscripts in <sup>,
// underlines, strike lines, overlines and the bar of a root as the spans'
// text decorations, and lines separated by "<br>\n".
std::string HtmlText(const char* text);

// The x a measuring pass from x = 0 ends at: a one-line text's width, else
// the window's left edge plus the last line's width.
int16_t TextWidth(const char* text, const EditorDrawing& editor = {});

// Draws from (x, y) and leaves the graphics pen at the pen position reached;
// an empty text neither draws nor moves the pen.
void DrawTextAt(int x, int y, const char* text);

// Formats with printf conventions into the print buffer (cut at 139 bytes),
// then DrawTextAt.
void PrintTextAt(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Scoped changes of the text window and the line height.
class TextWindowGuard {
 public:
  TextWindowGuard() : saved_(textWindow()) {}
  TextWindowGuard(int left, int top, int right, int bottom) : TextWindowGuard() {
    SetTextWindow(left, top, right, bottom);
  }
  ~TextWindowGuard() { SetTextWindow(saved_.left, saved_.top, saved_.right, saved_.bottom); }
  TextWindowGuard(const TextWindowGuard&) = delete;
  TextWindowGuard& operator=(const TextWindowGuard&) = delete;

 private:
  TextWindow saved_;
};

class LineHeightGuard {
 public:
  LineHeightGuard() : saved_(lineHeight()) {}
  explicit LineHeightGuard(int height) : LineHeightGuard() { SetLineHeight(height); }
  ~LineHeightGuard() { SetLineHeight(saved_); }
  LineHeightGuard(const LineHeightGuard&) = delete;
  LineHeightGuard& operator=(const LineHeightGuard&) = delete;

 private:
  int16_t saved_;
};

}  // namespace talmo

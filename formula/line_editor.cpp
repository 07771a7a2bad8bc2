#include "formula/line_editor.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/memory.h"
#include "formula/formula_state.h"
#include "text/direct_video.h"
#include "text/draw_state.h"
#include "text/text_engine.h"
#include "ui/keyboard.h"

namespace talmo {

namespace {

// A position for every symbol of the longest line, and the end position, so
// that every symbol can be reached and deleted one by one.
constexpr int kRecordEntries = kLineLimit + 1;
constexpr int kCursorWidth = 8;
// A line wider than its box scrolls through it by whole symbols; a mark in
// the box's margin shows where symbols are cut off.
constexpr int kMarkWidth = 8;
constexpr char kMarkLeft[] = "\x11";   // ◄
constexpr char kMarkRight[] = "\x10";  // ►
// Typing stops here: the insertion point must stay below this index.
constexpr int kInsertLimit = kLineLimit - 1;

enum class Prefix { kNone, kGreek, kSymbol, kStyle };

constexpr uint8_t kScanF3 = 61, kScanF4 = 62, kScanF5 = 63;

bool IsLatinLetter(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool TakesGreekPrefix(uint8_t c) {
  return IsLatinLetter(c) || c == '\t' || std::strchr("@#-_~^<=>!/", c) != nullptr;
}

// Г Е И Й К Н О У Х Ъ Ы Ь Э г е и й к н о у х ъ ы ь э in CP866.
bool IsExtraCyrillicBase(uint8_t c) {
  static constexpr uint8_t kLetters[] = {131, 133, 136, 137, 138, 141, 142, 147, 149,
                                         154, 155, 156, 157, 163, 165, 168, 169, 170,
                                         173, 174, 227, 229, 234, 235, 236, 237};
  for (const uint8_t l : kLetters)
    if (l == c) return true;
  return false;
}

bool TakesSymbolPrefix(uint8_t c) {
  return (c != 0 && std::strchr("CGHJOSUcghjosu<=>!/", c) != nullptr) || IsExtraCyrillicBase(c);
}

bool TakesStylePrefix(uint8_t c) { return c != 0 && std::strchr("VABDFNPRTabdfnprtv", c) != nullptr; }

bool IsLevelCode(const char* p) { return p[0] == '#' && (p[1] == '<' || p[1] == '=' || p[1] == '>'); }

class LineEditor {
 public:
  LineEditor(int16_t left, int16_t top, int16_t right, int16_t bottom, char* line)
      : left_(left),
        top_(top),
        right_(right),
        bottom_(bottom),
        originX_(static_cast<int16_t>(left + 8)),
        originY_(static_cast<int16_t>(top + (bottom - top - 22) / 2)),
        room_(right - originX_ + 1),
        line_(line) {}
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  int Run() {
    cursor_ = kLineLimit;  // the end position, once the line is laid out
    Redraw();
    DrawCursor();
    for (;;) {
      uint8_t ascii = 0, scan = 0;
      ReadKey(ascii, scan, DescribeLineWait(left_, top_, right_, bottom_));
      if (ascii == key::kEnter) return Finish(kEditEnter);
      if (ascii == key::kEsc) return Finish(kEditEsc);
      if (ascii == 0) {
        if (scan == key::kF1) return Finish(kEditHelp);
        ExtendedKey(scan);
      } else {
        CharacterKey(ascii);
      }
    }
  }

 private:
  int Finish(int result) {
    DrawCursor();
    return result;
  }

  int Length() const { return static_cast<int>(std::strlen(line_)); }

  void Redraw() {
    Layout();
    if (cursor_ > end_) cursor_ = end_;
    ChooseView();
    Show();
  }

  // Draws the line and records where its symbols landed; only the stretch
  // `view` reaches the screen.
  void DrawRecorded(const TextView& view) {
    int16_t x = originX_, y = originY_;
    DrawText(x, y, line_, kRecordText, EditorDrawing{view, arrowMode_, &record_});
  }

  // The positions of the whole line, with nothing drawn.
  void Layout() {
    DrawRecorded(TextView{0, 0});
    end_ = std::clamp<int>(record_.charCount, 0, kRecordEntries - 1);
  }

  // The right end of what the cursor's position shows: the cursor bar, or
  // the symbol there when it is wider.
  int SymbolRight(int position) const {
    const int width = position < end_ ? x_[position + 1] - x_[position] : 0;
    return x_[position] + std::max(kCursorWidth, width);
  }
  // Room for the text while the line scrolls: the right margin holds a mark.
  int ScrollRoom() const { return room_ - kMarkWidth; }
  int ViewFrom() const { return scrolling_ ? x_[first_] : 0; }

  // A line that fits the box stands still; a longer one is shown from the
  // symbol `first_` on, which moves only as far as the cursor needs, and no
  // further back than the end of the line allows.
  void ChooseView() {
    scrolling_ = x_[end_] + kCursorWidth > room_;
    if (!scrolling_) {
      first_ = 0;
      return;
    }
    const int room = ScrollRoom();
    const int cursorRight = SymbolRight(cursor_);
    int first = std::clamp(first_, 0, cursor_);
    while (first < cursor_ && cursorRight > x_[first] + room) ++first;
    while (first > 0 && x_[end_] + kCursorWidth <= x_[first - 1] + room && cursorRight <= x_[first - 1] + room)
      --first;
    first_ = first;
  }

  void Show() {
    FillBoxFast(left_, top_, right_, bottom_, 0);
    const int from = ViewFrom();
    DrawRecorded(TextView{static_cast<int16_t>(from),
                          static_cast<int16_t>(scrolling_ ? from + ScrollRoom() : kWholeLine)});
    if (!scrolling_) return;
    int16_t y = originY_;
    if (from > 0) {
      int16_t x = left_;
      DrawText(x, y, kMarkLeft, kDrawText);
    }
    if (x_[end_] > from + ScrollRoom()) {
      int16_t x = static_cast<int16_t>(right_ - kMarkWidth + 1);
      DrawText(x, y, kMarkRight, kDrawText);
    }
  }

  // XOR: a second drawing takes it away. Broken over a pseudo-character.
  void DrawCursor() {
    WriteModeGuard xorMode(kXorMode);
    const int x = originX_ + x_[cursor_] - ViewFrom();
    const uint8_t flags = flags_[cursor_];
    const int y = originY_ + 13 + (flags & ~kEscapeFlag);
    for (int row = y; row <= y + 1; ++row) {
      if (flags & kEscapeFlag) {
        DrawHLineFast(x, x + 2, row);
        DrawHLineFast(x + 5, x + 7, row);
      } else {
        DrawHLineFast(x, x + 7, row);
      }
    }
  }

  void ExtendedKey(uint8_t scan) {
    switch (scan) {
      case kScanF3: prefix_ = Prefix::kGreek; return;
      case kScanF4: prefix_ = Prefix::kSymbol; return;
      case kScanF5: prefix_ = Prefix::kStyle; return;
      case key::kHome: MoveCursor(0); return;
      case key::kEnd: MoveCursor(end_); return;
      case key::kLeft:
        if (cursor_ > 0) MoveCursor(cursor_ - 1);
        return;
      case key::kRight:
        if (cursor_ < end_) MoveCursor(cursor_ + 1);
        return;
      case key::kUp:
      case key::kDown:
        prefix_ = Prefix::kNone;
        ChangeLevel(scan == key::kUp);
        return;
      case key::kDelete:
        prefix_ = Prefix::kNone;
        if (cursor_ < end_) {
          DrawCursor();
          DeleteAt(cursor_);
          Redraw();
          DrawCursor();
        }
        return;
      default:
        return;
    }
  }

  void CharacterKey(uint8_t c) {
    if (c == key::kBackspace) {
      prefix_ = Prefix::kNone;
      if (cursor_ > 0) {
        DrawCursor();
        --cursor_;
        DeleteAt(cursor_);
        Redraw();
        DrawCursor();
      }
      return;
    }
    if (c == key::kCtrlEnter) {
      ShowPseudoCharacters();
      return;
    }
    Insert(c);
  }

  void MoveCursor(int position) {
    DrawCursor();
    cursor_ = position;
    const int shown = first_;
    ChooseView();
    if (first_ != shown) Show();
    DrawCursor();
  }

  void DeleteAt(int position) {
    const int from = index_[position];
    const int to = index_[position + 1];
    std::memmove(line_ + from, line_ + to, Length() - to + 1);
  }

  // Writes `code` at `at`, shifting the rest right; the line never grows
  // beyond kLineLimit characters, so its end gives way.
  bool InsertCode(int at, const char* code, int n) {
    if (at >= kInsertLimit) return false;
    const int original = Length();
    int length = original;
    if (original >= kInsertLimit) length = original - 1;
    if (n == 2 && original == kLineLimit) length = original - 2;
    line_[length] = 0;
    std::memmove(line_ + at + n, line_ + at, length - at + 1);
    std::memcpy(line_ + at, code, n);
    return true;
  }

  void Insert(uint8_t c) {
    char code[2] = {static_cast<char>(c), 0};
    int n = 1;
    const bool withPrefix = (prefix_ == Prefix::kGreek && TakesGreekPrefix(c)) ||
                            (prefix_ == Prefix::kSymbol && TakesSymbolPrefix(c)) ||
                            (prefix_ == Prefix::kStyle && TakesStylePrefix(c));
    if (withPrefix) {
      code[0] = prefix_ == Prefix::kGreek ? '#' : '^';
      code[1] = static_cast<char>(c);
      n = 2;
    }
    // A refused character still uses up the prefix.
    prefix_ = Prefix::kNone;
    DrawCursor();
    if (InsertCode(index_[cursor_], code, n)) ++cursor_;
    Redraw();
    DrawCursor();
  }

  // Up and Down write the level code that moves from the cursor's level one
  // step; right after another level code they rewrite that one.
  void ChangeLevel(bool up) {
    const int level = flags_[cursor_] & ~kEscapeFlag;
    const char* code;
    if (up) {
      code = level - 5 > 0 ? "#=" : "#>";
    } else {
      code = level + 5 < 10 ? "#=" : "#<";
    }
    DrawCursor();
    if (cursor_ > 0 && IsLevelCode(line_ + index_[cursor_ - 1])) {
      --cursor_;
      std::memcpy(line_ + index_[cursor_], code, 2);
      ++cursor_;
    } else if (InsertCode(index_[cursor_], code, 2)) {
      ++cursor_;
    }
    Redraw();
    DrawCursor();
  }

  // The arrows are wider than nothing: the line is laid out and scrolled
  // anew for them, around the cursor's position. The cursor goes first: on
  // a subscript of a low box it stands below the box, where the box's
  // clearing would not take it away.
  void ShowPseudoCharacters() {
    DrawCursor();
    arrowMode_ = true;
    Layout();
    ChooseView();
    Show();
    arrowMode_ = false;
    uint8_t ascii = 0, scan = 0;
    ReadKey(ascii, scan, KeyWaitOf(WaitKind::kAnyKey, {.escape = true}));
    prefix_ = Prefix::kNone;
    Redraw();
    DrawCursor();
  }

  const int16_t left_, top_, right_, bottom_;
  const int16_t originX_, originY_;
  const int room_;  // pixels from the text origin to the box's right edge
  char* line_;
  // Where the last drawing put every symbol of the line; x_ and the others
  // name its tables.
  DrawRecord record_{kRecordEntries};
  const std::vector<uint16_t>& index_ = record_.charIndex;
  const std::vector<int16_t>& x_ = record_.charX;
  const std::vector<uint8_t>& flags_ = record_.charFlags;
  bool arrowMode_ = false;  // the level codes shown as arrows
  int cursor_ = 0;
  int end_ = 0;    // the end position of the line as last laid out
  int first_ = 0;  // the first position on view while the line scrolls
  bool scrolling_ = false;
  Prefix prefix_ = Prefix::kNone;
};

// The first line of `text`: up to the NUL, a line feed that does not follow
// an unpaired "#", or 363 characters.
void CopyFirstLine(const char* text, char* line) {
  int n = 0;
  bool unpairedHash = false;
  if (text) {
    for (; n < kLineLimit && text[n]; ++n) {
      if (text[n] == '\n' && !unpairedHash) break;
      unpairedHash = text[n] == '#' && !unpairedHash;
      line[n] = text[n];
    }
  }
  line[n] = 0;
}

}  // namespace

LineWaitScope::LineWaitScope(WaitKind kind, const WaitKeys& keys) : saved_(formulaState().lineWait) {
  formulaState().lineWait = {kind, keys};
}

LineWaitScope::~LineWaitScope() { formulaState().lineWait = saved_; }

void SetLineWaitKeys(const WaitKeys& keys) { formulaState().lineWait.keys = keys; }

KeyWait DescribeLineWait(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  const LineWaitNote& note = formulaState().lineWait;
  KeyWait wait = KeyWaitOf(note.kind, note.keys);
  wait.greek = note.kind == WaitKind::kFormulaLine;
  wait.line = {left, top, right, bottom, 0};
  return wait;
}

EditLineResult EditLine(int16_t left, int16_t top, int16_t right, int16_t bottom,
                        const char* initialText) {
  char* const line = scratchText();
  TextWindowGuard window(left, top, right, bottom);
  ColourGuard colour(15);
  FillBoxFast(left, top, right, bottom, 0);
  CopyFirstLine(initialText, line);
  EditLineResult result;
  result.result = LineEditor(left, top, right, bottom, line).Run();
  result.text = line;
  return result;
}

}  // namespace talmo

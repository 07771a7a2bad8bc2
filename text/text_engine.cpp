#include "text/text_engine.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/cp866.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "text/draw_state.h"
#include "text/font.h"
#include "text/font_file.h"
#include "text/line_strip.h"
#include "text/text_state.h"

namespace talmo {

namespace {

enum Position { kBase, kLowered, kRaised };
// Strip row of the glyph cell's top, and the record flag, per position.
constexpr int kCellRow[3] = {5, 10, 0};
constexpr uint8_t kPositionFlag[3] = {5, 10, 0};

enum DecorationKind { kRootBar, kStrikeLine, kUnderline, kOverline };
// Row of each decoration's line below the top of its cell.
constexpr int kDecorationRow[4] = {0, 6, 12, 0};

constexpr int kRadicalGlyph = 278;
constexpr int kArrowUpGlyph = 355, kArrowBothGlyph = 356, kArrowDownGlyph = 357;
constexpr int kTabGap = 32;
constexpr int kMaxGap = 32767;
// The narrowest hand-set gap that stands between words or between the
// factors of a formula ("#w^2r"); "^1" spaces the letters of a word out.
constexpr int kWordGap = 2;

// Marks that a hand-set gap only sets off from the word before them, and
// marks that one only sets off from what follows.
bool IsClosingMark(int glyph) {
  switch (glyph) {
    case '.': case ',': case ':': case ';': case '!': case '?': case ')': case ']': return true;
    default: return false;
  }
}
bool IsOpeningMark(int glyph) { return glyph == '(' || glyph == '[' || glyph == kRadicalGlyph; }

// The colour letters after "^": n b v t r p f a N B V T R P F A = 0..15.
int ColourOfLetter(uint8_t b) {
  static constexpr char kLetters[] = "nbvtrpfaNBVTRPFA";
  for (int c = 0; c < 16; ++c)
    if (kLetters[c] == b) return c;
  return -1;
}

// The glyph a "^" escape draws, or -1 if the byte is no such escape.
int CaretGlyph(uint8_t b) {
  static constexpr char kEsperanto[] = "CGHJSUcghjsu";
  for (int k = 0; k < 12; ++k)
    if (kEsperanto[k] == b) return k < 6 ? 283 + k : 315 + k - 6;
  switch (b) {
    case 'O': return 321;
    case 'o': return 322;
    case '<': return 324;
    case '=': return 325;
    case '>': return 326;
    case '!': return 327;
    case '/': return 354;
  }
  // Г Е И Й К Н О У Х Ъ Ы Ь Э, then г е и й к н о у х ъ ы ь э (CP866).
  static constexpr uint8_t kCyrillic[26] = {131, 133, 136, 137, 138, 141, 142, 147, 149,
                                            154, 155, 156, 157, 163, 165, 168, 169, 170,
                                            173, 174, 227, 229, 234, 235, 236, 237};
  for (int k = 0; k < 26; ++k)
    if (kCyrillic[k] == b) return 328 + k;
  return -1;
}

bool IsLatinLetter(uint8_t b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

struct Decoration {
  bool open = false;
  int startX = 0;
  int colour = 0;
  int row = 0;
};

// One pass of the markup interpreter over a text.
class TextPass {
 public:
  // `plain`, if given, receives what the text shows (see PlainText), and
  // `html` the same as HTML (see HtmlText).
  TextPass(int16_t& x, int16_t& y, const char* text, int mode, const EditorDrawing& editor,
           std::string* plain = nullptr, std::string* html = nullptr)
      : x_(x), y_(y), text_(reinterpret_cast<const uint8_t*>(text)), plain_(plain), html_(html),
        textState_(textState()), strip_(textState().strip), view_(editor.view),
        arrowMode_(editor.arrowMode) {
    const DrawState& s = textState_.draw;
    mono_ = display().monoDisplay;
    startColour_ = RemapColour(s.currentColour) & 15;
    colour_ = startColour_;
    ink_ = mono_ ? MonoColour(startColour_, s.monoMask) : startColour_;
    recording_ = mode == kRecordText && editor.record != nullptr;
    if (recording_) {
      DrawRecord& r = *editor.record;
      record_ = &r;
      charIndex_ = r.charIndex.data();
      charX_ = r.charX.data();
      charFlags_ = r.charFlags.data();
      recordCapacity_ = r.capacity();
    }
    composing_ = mode <= 0;
    noting_ = composing_ && machine().host && host().NotesTexts();
    spelling_ = noting_ || plain_ || html_;
  }

  int16_t Run() {
    if (composing_) ClearStrip();
    ResetLine();
    int i = 0;
    for (; text_[i]; ++i) {
      Record(i);
      Interpret(text_[i]);
    }
    if (AnyDecorationOpen()) AddGap();
    const int width = rightmost_;
    if (recording_) {
      const int e = std::min(entries_, recordCapacity_ - 1);
      charIndex_[e] = static_cast<uint16_t>(i);
      charX_[e] = static_cast<int16_t>(width);
      charFlags_[e] = kPositionFlag[position_];
      record_->charCount = static_cast<int16_t>(e);
    }
    LineShown(Blit(width));
    x_ = static_cast<int16_t>(x_ + width);
    return static_cast<int16_t>(width);
  }

 private:
  void ResetLine() {
    xo_ = rightmost_ = gap_ = scriptStart_ = 0;
    position_ = kBase;
    caret_ = hash_ = number_ = false;
    for (Decoration& d : decorations_) d = Decoration{};
    recordOn_ = true;
    escapeEntry_ = -1;
    gapBefore_ = 0;
    lastVisible_ = -1;
    heldBlanks_.clear();
    pieces_.clear();
    heldLooks_ = 0;
  }

  void Record(int index) {
    entryOfByte_ = -1;
    if (!recording_ || !recordOn_ || entries_ >= recordCapacity_ - 1) return;
    charIndex_[entries_] = static_cast<uint16_t>(index);
    charX_[entries_] = static_cast<int16_t>(xo_);
    charFlags_[entries_] = kPositionFlag[position_];
    entryOfByte_ = entries_++;
  }

  void MoveTo(int x) {
    xo_ = x;
    rightmost_ = std::max(rightmost_, xo_);
  }
  void AddGap() {
    MoveTo(xo_ + gap_);
    gapBefore_ += gap_;
    gap_ = 0;
  }

  void StartEscape() {
    recordOn_ = false;
    escapeEntry_ = entryOfByte_;
  }
  void EndEscapes() { caret_ = hash_ = number_ = false; }

  void DrawGlyph(int glyph) {
    AddGap();
    if (xo_ >= view_.from && xo_ + fontWidth[glyph] <= view_.to) {
      if (composing_) ComposeGlyph(strip_, glyph, xo_ - view_.from, kCellRow[position_], colour_);
      if (spelling_) Spell(glyph);
    }
    gapBefore_ = 0;
    MoveTo(xo_ + fontWidth[glyph]);
    EndEscapes();
    recordOn_ = true;
  }

  // The spelling of a line reads as its words: blanks before its first
  // visible character stay as they are; between two visible characters a run
  // of blanks, or hand-set gaps of kWordGap pixels or more, is one blank;
  // narrower gaps (the "^1" that spaces out the letters of a justified word)
  // are nothing, and so are gaps that only set a punctuation mark off from
  // its word or a bracket or root sign off from what it encloses
  // ("уверены^3?" is "уверены?", "(^2R" is "(R"). Blanks after the last
  // visible character are held and kept as they are at the line's end.
  void Spell(int glyph) {
    if (glyph == ' ') {
      if (lastVisible_ < 0) Spelled(" ", Looks());
      else heldBlanks_ += ' ';
      return;
    }
    if (lastVisible_ >= 0 && (!heldBlanks_.empty() || (gapBefore_ >= kWordGap && !IsClosingMark(glyph) &&
                                                       !IsOpeningMark(lastVisible_))))
      Spelled(" ", Between(heldLooks_, Looks()));
    heldBlanks_.clear();
    std::string character;
    AppendUtf8(character, GlyphCharacter(glyph));
    Spelled(character, Looks());
    lastVisible_ = glyph;
    heldLooks_ = Looks();
  }

  // How a spelled character looks in HTML: its position (0 base, 1 lowered,
  // 2 raised) and, from bit 2 on, the decorations open over it.
  int Looks() const {
    int looks = position_ == kLowered ? 1 : position_ == kRaised ? 2 : 0;
    for (int kind = 0; kind < 4; ++kind)
      if (decorations_[kind].open) looks |= 4 << kind;
    return looks;
  }
  // A blank between two characters has the decorations of both, and their
  // position where they share it (else the base line's).
  static int Between(int before, int after) {
    return (before & after & ~3) | ((before & 3) == (after & 3) ? before & 3 : 0);
  }
  void Spelled(const std::string& piece, int looks) {
    spelled_ += piece;
    if (html_) pieces_.push_back({piece, looks});
  }

  // The line's pieces as HTML, each run of one look in its tags.
  void SpellHtml() {
    static constexpr const char* kDecoration[4] = {"overline", "line-through", "underline", "overline"};
    for (size_t i = 0; i < pieces_.size();) {
      const int looks = pieces_[i].looks;
      std::string run;
      for (; i < pieces_.size() && pieces_[i].looks == looks; ++i) {
        for (char c : pieces_[i].text) {
          switch (c) {
            case '&': run += "&amp;"; break;
            case '<': run += "&lt;"; break;
            case '>': run += "&gt;"; break;
            case '"': run += "&quot;"; break;
            case '\'': run += "&#39;"; break;
            default: run += c;
          }
        }
      }
      std::string open, close;
      for (int kind = 0; kind < 4; ++kind) {
        if (!(looks & (4 << kind))) continue;
        open += std::string("<span style=\"text-decoration:") + kDecoration[kind] + "\">";
        close = "</span>" + close;
      }
      if ((looks & 3) == 1) run = "<sub>" + run + "</sub>";
      if ((looks & 3) == 2) run = "<sup>" + run + "</sup>";
      *html_ += open + run + close;
    }
    pieces_.clear();
  }

  // An escape that draws nothing and is not a gap: its entry is marked.
  void QuietEscape() {
    EndEscapes();
    if (escapeEntry_ >= 0) charFlags_[escapeEntry_] |= kEscapeFlag;
    recordOn_ = true;
  }

  void Interpret(uint8_t b) {
    if (number_ && b >= '0' && b <= '9') {
      gap_ = std::min(gap_ * 10 + (b - '0'), kMaxGap);
      return;
    }
    number_ = false;
    if (caret_) return InterpretCaret(b);
    if (hash_) return InterpretHash(b);
    switch (b) {
      case '^':
        caret_ = true;
        StartEscape();
        break;
      case '#':
        hash_ = true;
        StartEscape();
        break;
      case '\t':
        gap_ = std::min(gap_ + kTabGap, kMaxGap);
        DrawGlyph(' ');
        break;
      case '\n':
        EndLine();
        break;
      default:
        DrawGlyph(b);
    }
  }

  void InterpretCaret(uint8_t b) {
    if (b >= '0' && b <= '9') {
      caret_ = false;
      number_ = true;
      gap_ = b - '0';
      return;
    }
    if (const int c = ColourOfLetter(b); c >= 0) {
      if (!mono_) colour_ = RemapColour(c) & 15;
      return QuietEscape();
    }
    if (b == 'd' || b == 'D') {
      colour_ = startColour_;
      return QuietEscape();
    }
    if (b == '#') {
      caret_ = false;
      hash_ = true;
      return;
    }
    if (b == '^') return;
    // Unlike "#", a "^" cannot make a tab or a line end draw its picture:
    // the "^" is dropped and the byte keeps its meaning.
    if (b == '\t' || b == '\n') {
      caret_ = false;
      return Interpret(b);
    }
    const int glyph = CaretGlyph(b);
    DrawGlyph(glyph >= 0 ? glyph : b);
  }

  void InterpretHash(uint8_t b) {
    switch (b) {
      case 'V': return ToggleDecoration(kRootBar);
      case '-': return ToggleDecoration(kStrikeLine);
      case '_': return ToggleDecoration(kUnderline);
      case '~': return ToggleDecoration(kOverline);
      case '<': return arrowMode_ ? DrawGlyph(kArrowDownGlyph) : ChangePosition(kLowered);
      case '=': return arrowMode_ ? DrawGlyph(kArrowBothGlyph) : ChangePosition(kBase);
      case '>': return arrowMode_ ? DrawGlyph(kArrowUpGlyph) : ChangePosition(kRaised);
    }
    DrawGlyph(IsLatinLetter(b) || b == '@' ? b + 192 : b);
  }

  void ChangePosition(Position target) {
    if (position_ == kBase) {
      AddGap();
      if (target != kBase) scriptStart_ = xo_;
    } else {
      // Between the scripts, or back to base: the scripts share their start,
      // and base continues after the wider of them.
      gap_ = 0;
      xo_ = scriptStart_;
      if (target == kBase) xo_ = rightmost_;
    }
    position_ = target;
    QuietEscape();
    if (escapeEntry_ >= 0) {
      charX_[escapeEntry_] = static_cast<int16_t>(xo_);
      charFlags_[escapeEntry_] = kPositionFlag[position_] | kEscapeFlag;
    }
  }

  bool AnyDecorationOpen() const {
    return std::any_of(std::begin(decorations_), std::end(decorations_),
                       [](const Decoration& d) { return d.open; });
  }

  void ToggleDecoration(DecorationKind kind) {
    if (decorations_[kind].open) {
      AddGap();
      for (Decoration& d : decorations_) {
        if (d.open && composing_) ComposeInView(d.startX, xo_, d.row, d.colour);
        d.open = false;
      }
      return QuietEscape();
    }
    Decoration& d = decorations_[kind];
    d.colour = colour_;
    d.row = kCellRow[position_] + kDecorationRow[kind];
    if (kind == kRootBar) {
      DrawGlyph(kRadicalGlyph);
    } else {
      AddGap();
      QuietEscape();
    }
    d.startX = xo_;
    d.open = true;
  }

  void ComposeInView(int x1, int x2, int row, int colour) {
    x1 = std::max<int>(x1, view_.from);
    x2 = std::min<int>(x2, view_.to);
    if (x1 < x2) ComposeStripLine(strip_, x1 - view_.from, x2 - view_.from, row, colour);
  }

  // What of the line's `width` lies in view; whether any of it reached the
  // screen.
  bool Blit(int width) {
    width = std::min<int>(width, view_.to) - view_.from;
    return width > 0 && composing_ && BlitStrip(x_, y_, width, ink_);
  }

  // What the finished line shows goes to PlainText, and to the host's record
  // when the line reached the screen (not when it lay outside the text
  // window); the host learns where the line lies, as BlitStrip puts it.
  void LineShown(bool onScreen) {
    if (!heldBlanks_.empty()) Spelled(heldBlanks_, heldLooks_);
    heldBlanks_.clear();
    if (html_) SpellHtml();
    if (noting_ && onScreen && !spelled_.empty())
      host().NoteText(std::max<int>(x_, textState_.textWindow.left), y_, spelled_);
    if (plain_) *plain_ += spelled_;
    spelled_.clear();
  }

  void EndLine() {
    AddGap();
    LineShown(Blit(rightmost_));
    if (plain_) *plain_ += '\n';
    if (html_) *html_ += "<br>\n";
    x_ = textState_.textWindow.left;
    y_ = static_cast<int16_t>(y_ + textState_.lineHeight);
    if (composing_) ClearStrip();
    ResetLine();
  }

  int16_t& x_;
  int16_t& y_;
  const uint8_t* text_;
  std::string* plain_;
  std::string* html_;
  const TextState& textState_;
  LineStrip& strip_;
  const TextView view_;
  const bool arrowMode_;
  bool mono_ = false;
  bool composing_ = false;
  int startColour_ = 0, colour_ = 0, ink_ = 0;
  bool noting_ = false, spelling_ = false;
  std::string spelled_;  // the characters of the line so far
  int gapBefore_ = 0;        // pixels of gaps since the last glyph
  int lastVisible_ = -1;     // the line's last glyph spelled other than a blank
  std::string heldBlanks_;   // blanks spelled since then
  int heldLooks_ = 0;        // how that last character looked
  struct Piece {
    std::string text;
    int looks;
  };
  std::vector<Piece> pieces_;  // the line spelled, for HTML

  int xo_ = 0, rightmost_ = 0, gap_ = 0, scriptStart_ = 0;
  Position position_ = kBase;
  bool caret_ = false, hash_ = false, number_ = false;
  Decoration decorations_[4];

  bool recording_ = false;
  DrawRecord* record_ = nullptr;
  uint16_t* charIndex_ = nullptr;
  int16_t* charX_ = nullptr;
  uint8_t* charFlags_ = nullptr;
  int recordCapacity_ = 1;
  bool recordOn_ = true;
  int entries_ = 0;
  int entryOfByte_ = -1;  // the entry made for the byte being read
  int escapeEntry_ = -1;  // the entry of the byte that started the escape
};

}  // namespace

void SetTextWindow(int left, int top, int right, int bottom) {
  textState().textWindow = TextWindow{static_cast<int16_t>(left), static_cast<int16_t>(top),
                                      static_cast<int16_t>(right), static_cast<int16_t>(bottom)};
}

void SetLineHeight(int height) { textState().lineHeight = static_cast<int16_t>(height); }

int16_t DrawText(int16_t& x, int16_t& y, const char* text, int mode, const EditorDrawing& editor) {
  if (!text) text = "";
  return TextPass(x, y, text, mode, editor).Run();
}

std::string PlainText(const char* text, const EditorDrawing& editor) {
  std::string plain;
  int16_t x = 0, y = 0;
  TextPass(x, y, text ? text : "", kMeasureText, editor, &plain).Run();
  return plain;
}

std::string HtmlText(const char* text) {
  std::string html;
  int16_t x = 0, y = 0;
  TextPass(x, y, text ? text : "", kMeasureText, {}, nullptr, &html).Run();
  return html;
}

int16_t TextWidth(const char* text, const EditorDrawing& editor) {
  int16_t x = 0, y = 0;
  DrawText(x, y, text, kMeasureText, editor);
  return x;
}

void DrawTextAt(int x, int y, const char* text) {
  if (!text || !*text) return;
  int16_t px = static_cast<int16_t>(x), py = static_cast<int16_t>(y);
  DrawText(px, py, text, kDrawText);
  gfx().MoveTo(px, py);
}

void PrintTextAt(int x, int y, const char* format, ...) {
  va_list args;
  va_start(args, format);
  char* const buffer = textState().printBuffer.data();
  std::vsnprintf(buffer, kPrintBufferSize, format, args);
  va_end(args);
  DrawTextAt(x, y, buffer);
}

}  // namespace talmo

/*
 * Asks for a number until one parses and lies within the bounds, then returns it. EnterNumber
 * loops over editing, parsing and the range check, and carries the typed text from round to round
 * so that a mistake can be corrected in place. NumberMessage keeps at most one message on screen
 * during this and clears it when the function returns.
 */
#include <string>

#include "formula/line_editor.h"
#include "formula/number_entry.h"
#include "platform/cp866.h"
#include "platform/display.h"
#include "text/text_engine.h"
#include "ui/boxes.h"
#include "ui/colour_roles.h"
#include "ui/help_entry.h"

namespace talmo {

namespace {

// The message now on screen; kNone also means that buffer_ holds nothing that still has to be put
// back.
enum class Shown { kNone, kSyntax, kRange };

// The message above the parameter screen; removing it puts back what it
// covered.
class NumberMessage {
 public:
  explicit NumberMessage(NumberMessageBox box) : box_(box) {}
  // Remove reads the saved picture, so it must run before the buffer is freed.
  ~NumberMessage() {
    Remove();
    FreeSaveBuffer(buffer_);
  }

  void Show(Shown which, const char* text) {
    // Only the kind is compared, not the text; this is enough because one call of EnterNumber has
    // a single text for each kind.
    if (shown_ == which) return;
    // The old message must go first: buffer_ and x1_ serve one box at a time, and both are
    // overwritten below.
    Remove();
    const int w = TextWidth(text);
    const int centre = display().centreX;
    // A negative box_.left centres the box on its text: with centre 320, maxX 639 and w 200 it
    // spans 200 … 439.
    x1_ = box_.left >= 0 ? box_.left : centre - w / 2 - 20;
    const int x2 = box_.left >= 0 ? box_.right : display().maxX - x1_;
    const int textX = which == Shown::kRange ? centre - w / 2 + 2 : centre - w / 2 - 2;
    ShowMessageBox({{x1_, 20, x2, 54}, textX, 27, text, {FrameStyle::kDouble, 0, 10, 0}}, buffer_);
    shown_ = which;
  }

  void Remove() {
    if (shown_ == Shown::kNone) return;
    RestoreUnder(x1_, 20, buffer_);
    shown_ = Shown::kNone;
  }

 private:
  NumberMessageBox box_;
  Shown shown_ = Shown::kNone;
  int x1_ = 0;
  ImageBuffer* buffer_ = nullptr;
};

}  // namespace

double EnterNumber(const Rect& panel, NumberKind kind, double least, double greatest,
                   NumberMessageBox messageBox) {
  const int16_t left = static_cast<int16_t>(panel.x1), top = static_cast<int16_t>(panel.y1);
  const int16_t right = static_cast<int16_t>(panel.x2), bottom = static_cast<int16_t>(panel.y2);
  DrawInputPanel({{left, top, right, bottom}, left + 22, top + 3, "Вводите значение^2:"_cp866,
                  {FrameStyle::kRoundedButton, 0, colourRoles().panelColour, 0}},
                 {left + 22, top + 23, right - 22, bottom - 11}, true);
  const char* const syntaxMessage = kind == NumberKind::kInteger
                                        ? "Ошибка в записи целого числа"_cp866
                                        : "Ошибка в записи вещественного числа"_cp866;
  NumberMessage message(messageBox);
  std::string text;
  for (;;) {
    EditLineResult edited = EditLine(static_cast<int16_t>(left + 22), static_cast<int16_t>(top + 23),
                                     static_cast<int16_t>(right - 22),
                                     static_cast<int16_t>(bottom - 11), text.c_str());
    // Kept before the F1 check, so that the line comes back unchanged after the help.
    text = std::move(edited.text);
    if (edited.result == kEditHelp) {
      OpenHelpSystem();
      // The parameter screens' own edges come back, whatever the help
      // was opened over.
      colourRoles().lightColour = colourRoles().accentColour;
      continue;
    }
    bool ok;
    double value;
    if (kind == NumberKind::kInteger) {
      const ParsedInteger parsed = ParseInteger(text.c_str());
      ok = parsed.ok;
      value = parsed.value;
    } else {
      const ParsedReal parsed = ParseReal(text.c_str());
      ok = parsed.ok;
      value = parsed.value;
    }
    if (!ok) {
      message.Show(Shown::kSyntax, syntaxMessage);
    } else if (value < least || value > greatest) {
      // Both bounds are themselves allowed values.
      message.Show(Shown::kRange, "Значение вне допустимого диапазона"_cp866);
    } else {
      return value;
    }
  }
}

}  // namespace talmo

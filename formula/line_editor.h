// The one-line editor through which the user types everything: formulas,
// numbers, names. The line is kept in marked-up form (a Greek letter is
// "#" + letter, a subscript "#<" … "#=", the degree sign "^o") and shown
// with the real symbols while it is typed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/key_wait.h"
#include "ui/keyboard.h"

namespace talmo {

// EditLine's results.
constexpr int kEditEnter = 0;
constexpr int kEditEsc = 1;
constexpr int kEditHelp = -1;  // F1

// The longest line: the 364-byte scratch block less its NUL.
constexpr int kLineLimit = 363;

struct EditLineResult {
  int result = kEditEnter;
  std::string text;  // the edited line, for every result
};

// Edits `initialText` (its first line only) in the box, whose frame the
// caller has drawn, until Enter, Esc or F1. A line wider than the box scrolls
// through it by whole symbols, so that the cursor is always inside; ◄ and ►
// in the box's side margins show where symbols are cut off. The line stays
// drawn without the cursor; the colour and the text window are as they were.
EditLineResult EditLine(int16_t left, int16_t top, int16_t right, int16_t bottom,
                        const char* initialText);

// What the line being typed is, as the host is told it: a formula, a number
// or a name, and the keys its caller serves (F1, Esc where it leads back).
struct LineWaitNote {
  WaitKind kind = WaitKind::kFormulaLine;
  WaitKeys keys;
};

// While the guard lives, the lines EditLine edits are described so.
class LineWaitScope {
 public:
  LineWaitScope(WaitKind kind, const WaitKeys& keys);
  ~LineWaitScope();
  LineWaitScope(const LineWaitScope&) = delete;
  LineWaitScope& operator=(const LineWaitScope&) = delete;

 private:
  LineWaitNote saved_;
};

// The line's keys change while it stands (a key its caller learns to serve
// on the way); the scope in force puts its own back when it ends.
void SetLineWaitKeys(const WaitKeys& keys);

// The wait of a line typed in the box: the note's kind and keys, F3's Greek
// letters in a formula, and the box.
KeyWait DescribeLineWait(int16_t left, int16_t top, int16_t right, int16_t bottom);

}  // namespace talmo

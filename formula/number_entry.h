// Plain numbers for the parameter screens: the strict syntax of an integer
// and of a real number, and the dialog that insists on an acceptable value.
#pragma once

#include <cstdint>

#include "ui/field.h"

namespace talmo {

struct ParsedInteger {
  bool ok = false;
  int16_t value = 0;  // 0 unless ok
};

struct ParsedReal {
  bool ok = false;
  double value = 0;  // 0 unless ok
};

// An optional "-" and digits, nothing else; the magnitude at most 32767.
ParsedInteger ParseInteger(const char* text);
// An optional "-", digits, and optionally "." and digits; nothing else. A
// typed "-0" is held as 0.
ParsedReal ParseReal(const char* text);

enum class NumberKind { kInteger, kReal };

// Where the syntax and range messages stand (y 20 to 54): by default in a
// box fitted to each message; a screen that needs one fixed box for both
// gives its left and right edges.
struct NumberMessageBox {
  int left = -1, right = -1;
};

// Asks for one value in the field's panel and insists until it is typed
// correctly and lies in [least, greatest]. Esc counts as Enter; F1 opens the
// help system and comes back to the same text.
double EnterNumber(const Rect& panel, NumberKind kind, double least, double greatest,
                   NumberMessageBox messageBox = {});

}  // namespace talmo

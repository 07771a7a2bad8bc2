// "КАЛЬКУЛЯТОР": works out a number while the user fills in a parameter
// screen. It asks for an expression in the formula language over π, the
// degree and the manipulator's quantities r1..r3, φ1..φ3, vMx, vMy, and
// shows its value with five decimals. It is drawn over the caller's field,
// which the caller redraws when it closes.
#pragma once

#include "platform/cp866.h"
#include "ui/menu.h"

namespace talmo {

// A result that is no finite number (the root of a negative number, the
// logarithm of zero, an overflow) is never shown as the C library's "inf" or
// "nan": a dash stands in place of the number, and this remark on the line
// below. The dash is five struck blanks, as the system draws its dashes.
constexpr const char* kNoNumberDash = "#-     #-";
constexpr const char* kNoSolutionRemark = "нет решения при этих данных"_cp866;
// The remark's line stands this much below the number's: two pixels closer
// than a line distance, so that its descenders clear the frame of a box
// made for one line of text.
constexpr int kNoSolutionRemarkDrop = 11;

// Runs the calculator in the caller's field (x1, y1)-(x2, y2) until the
// user chooses "Завершить вычисления". Value slots 10 up to the number of
// names of the shared variable table hold what they held before; the names
// themselves are not touched.
void OpenCalculator(int x1, int y1, int x2, int y2);

// The calculator's menu for a field w wide and h high: the titled panel and
// the two buttons side by side.
void BuildCalculatorMenu(MenuDescriptor& menu, int w, int h);

}  // namespace talmo

// The compiler of expressions («r#<1#=cos#f#<1#=») and formulas
// («#w#<1z#= = #w#<3z#=r#<3#=cos#f#<3#=») into postfix code for
// EvaluateCode. Variables are looked up in a variable table; constants go
// into free slots of the value table and are pushed by slot, like variables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formula/variables.h"
#include "ui/field.h"

namespace talmo {

// A line's code has at most this many words.
constexpr int kMaxCodeWords = 364;

// The compiler's result numbers; the dialogs act on them and
// ComposeCompileMessage words them.
enum CompileStatus : int {
  kCompiled = 0,
  kSyntaxError = 1,
  kBracketMissing = 2,
  kEscPressed = 4,
  kNoValueYet = 5,
  kF1Pressed = 6,
  kNotAFormula = 8,  // raised by the control-formula dialog, not here
  kCodeTooLong = 9,
  kTooManyConstants = 10,
  kUnknownVariable = 11,
  kRedefinition = 12,
};

struct CompileResult {
  int status = kCompiled;
  std::vector<int16_t> code;  // only on success
  std::string errorName;      // for 5, 11 and 12: the name the message names
};

struct CompileLineResult : CompileResult {
  std::string editedText;  // the line as the user left it, for every status
};

// Compiles one line as the editor hands it back (at most 363 characters
// before its NUL). On success nextSlot moves past the line's constants and a
// formula's target gets its value mark; on failure nextSlot is unchanged,
// while constants already stored stay in their slots. Constants go into
// slots nextSlot … min(slotLimit, kValueSlots) − 1. Entries beyond index 63
// of `variables` are never looked at.
CompileResult CompileText(const char* text, VariableTable& variables, int lastVariable,
                          ValueTable& values, int& nextSlot, int slotLimit);

// Lets the user edit `initialText` with EditLine in the edit line `line`,
// then compiles it: Esc gives status 4 and F1 status 6, with nothing
// compiled.
CompileLineResult CompileLine(const Rect& line, const char* initialText, VariableTable& variables,
                              int lastVariable, ValueTable& values, int& nextSlot, int slotLimit);

// Expression mode serves the calculator and the training questions, formula
// mode the control formulas; they differ in the endings of the messages.
enum class CompileMode { kExpression, kFormula };

// The Russian message for a compile status (numbers outside 1 … 12 are
// worded as 3); for 5, 11 and 12 `errorName` follows between quote marks.
std::string ComposeCompileMessage(int status, CompileMode mode, const std::string& errorName);

}  // namespace talmo

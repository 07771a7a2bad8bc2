/*
 * Turns one line of text into postfix words by recursive descent, and words a failure in Russian.
 * CompileText builds a Compiler for the line; Run reads the first token, and the grammar methods
 * then share one token of look-ahead, emitting operands as value-table indices and an operation
 * after its operands. An error at any depth is thrown and caught in CompileText, so the caller's
 * nextSlot and the target's value mark change only after the whole line has compiled.
 * ComposeCompileMessage needs just the status and the name from the result.
 */
#include "formula/compiler.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "formula/evaluator.h"
#include "platform/cp866.h"

namespace talmo {

namespace {

// Nesting through brackets and function arguments costs at least one
// character per level, so no line the editor can hold (363 characters)
// comes near this; it only keeps longer texts off the end of the stack.
constexpr int kMaxNesting = kMaxCodeWords;

struct FunctionName {
  const char* name;
  int16_t word;
};

// No name is a prefix of another, so the first match is the only one.
constexpr FunctionName kFunctionNames[] = {
    {"abs", kAbs},   {"arcsin", kArcsin}, {"arccos", kArccos}, {"arctg", kArctg},
    {"cos", kCos},   {"ch", kCh},         {"exp", kExp},       {"ln", kLn},
    {"lg", kLg},     {"log", kLn},        {"sin", kSin},       {"sh", kSh},
    {"sqrt", kSqrt}, {"tg", kTg},         {"th", kTh},         {"up", kUp},
};

enum class TokenKind {
  kEnd,
  kNumber,
  kVariable,
  kFunction,
  kPlus,
  kMinus,
  kStar,
  kSlash,
  kOpen,
  kClose,
  kEquals,
  kLevel,  // "#=" outside a subscript
  kBad,
};

struct Token {
  TokenKind kind = TokenKind::kEnd;
  int variable = 0;     // kVariable: the table index
  int16_t function = 0; // kFunction: the operation word
  double number = 0;    // kNumber
};

// Thrown to leave the recursion from any depth. The name for the message stays in the compiler's
// errorName_, which outlives the throw because CompileText declares the compiler outside its try
// block.
struct CompileFailure {
  int status;
};

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// The markup's Latin-letter class, which takes in "@" (written "#@" it is ∞).
bool IsLatinLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '@';
}
bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }

class Compiler {
 public:
  // A null text is compiled as an empty line, which ends in kSyntaxError. Both limits are cut to
  // the table sizes here, so the lookups and stores further down need no second check against
  // them.
  Compiler(const char* text, VariableTable& variables, int lastVariable, ValueTable& values,
           int nextSlot, int slotLimit)
      : text_(reinterpret_cast<const unsigned char*>(text ? text : "")),
        variables_(variables),
        lastVariable_(std::min(lastVariable, kMaxVariables - 1)),
        values_(values),
        slot_(nextSlot),
        slotLimit_(std::min(slotLimit, kValueSlots)) {}

  // Every grammar method starts with token_ on its own first token and leaves it on the first
  // token it can't use. In «a)» the expression stops at the bracket, and the check for kEnd turns
  // that leftover into a syntax error.
  void Run() {
    ReadToken();
    Line();
    if (token_.kind != TokenKind::kEnd) Fail(kSyntaxError);
  }

  std::vector<int16_t> Code() const { return {code_.begin(), code_.begin() + length_}; }
  // Only Line emits kAssign, and as its last word, so the final word alone tells a formula from an
  // expression.
  bool IsFormula() const { return length_ > 0 && code_[length_ - 1] == kAssign; }
  int target() const { return target_; }
  int slot() const { return slot_; }
  const std::string& errorName() const { return errorName_; }

 private:
  [[noreturn]] void Fail(int status) { throw CompileFailure{status}; }
  [[noreturn]] void FailNaming(int status, std::string name) {
    errorName_ = std::move(name);
    throw CompileFailure{status};
  }

  // Operands are indices from 0 up and operations are negative words; EvaluateCode tells them
  // apart by sign. The length is tested before the write, so code_ can't overflow.
  void Emit(int w) {
    if (length_ == kMaxCodeWords) Fail(kCodeTooLong);
    code_[length_++] = static_cast<int16_t>(w);
  }

  void Line() {
    // The variable is already in token_ and pos_ stands behind it, so the peek sees what follows
    // the name. The "#=" that closes a subscript went with the name and isn't taken for this "=".
    if (token_.kind == TokenKind::kVariable && NextNonBlank() == '=') {
      const VariableEntry& entry = variables_.entries[token_.variable];
      // A target must not have a value yet, and it gets its mark only after compilation. So
      // «x=x+1» fails too: the x on the right is reported with kNoValueYet.
      if (HasValue(entry)) FailNaming(kRedefinition, entry.name);
      target_ = token_.variable;
      ReadToken();
      // The target goes first so that kAssign finds it just below the value: «a=b+c» becomes a, b,
      // c, kAdd, kAssign.
      Emit(target_);
      ReadToken();
      Expression();
      Emit(kAssign);
    } else {
      Expression();
    }
  }

  // A leading "-" negates the first term only: «-a*b» is −(a·b), «-a+b» is
  // (−a)+b.
  void Expression() {
    // One sign is accepted, and only at the start of an expression. «a+-b» and «--a» fail in
    // Primary; «a+(-b)» compiles.
    bool negate = false;
    if (token_.kind == TokenKind::kPlus) {
      ReadToken();
    } else if (token_.kind == TokenKind::kMinus) {
      negate = true;
      ReadToken();
    }
    Term();
    if (negate) Emit(kNegate);
    while (token_.kind == TokenKind::kPlus || token_.kind == TokenKind::kMinus) {
      // The operation is kept in a local because ReadToken overwrites token_. Emitting it straight
      // after its right operand groups to the left: «a-b-c» gives a, b, kSubtract, c, kSubtract.
      const int16_t word = token_.kind == TokenKind::kPlus ? kAdd : kSubtract;
      ReadToken();
      Term();
      Emit(word);
    }
  }

  void Term() {
    Product();
    while (token_.kind == TokenKind::kStar || token_.kind == TokenKind::kSlash) {
      const int16_t word = token_.kind == TokenKind::kStar ? kMultiply : kDivide;
      ReadToken();
      Product();
      Emit(word);
    }
  }

  // Juxtaposition binds tighter than "*" and "/": «a/2b» is a/(2b).
  void Product() {
    Primary();
    // A sign can't start a further factor, so «a-b» stays a subtraction. «2(a+b)» gives 2, a, b,
    // kAdd, kMultiply, and two numbers parted by a blank are multiplied as well.
    while (token_.kind == TokenKind::kOpen || token_.kind == TokenKind::kVariable ||
           token_.kind == TokenKind::kFunction || token_.kind == TokenKind::kNumber) {
      Primary();
      Emit(kMultiply);
    }
  }

  void Primary() {
    switch (token_.kind) {
      case TokenKind::kOpen:
        Nest();
        ReadToken();
        Expression();
        if (token_.kind != TokenKind::kClose) Fail(kBracketMissing);
        ReadToken();
        // The depth is given back only on success; after a failure the whole compiler is
        // discarded.
        --depth_;
        return;
      case TokenKind::kVariable: {
        const VariableEntry& entry = variables_.entries[token_.variable];
        if (!HasValue(entry)) FailNaming(kNoValueYet, entry.name);
        Emit(token_.variable);
        ReadToken();
        return;
      }
      case TokenKind::kNumber:
        EmitConstant();
        ReadToken();
        return;
      case TokenKind::kFunction: {
        // The argument is a number, a number times a variable («sin 2#f»,
        // «cos30^o»), or one primary («sin cos x» is sin(cos x)).
        Nest();
        const int16_t word = token_.function;
        ReadToken();
        // At most one variable joins a leading number: «sin 2a b» is sin(2a)·b, and «sin 2(a)» is
        // sin(2)·a, since Product multiplies whatever is left. A sign needs brackets, as in
        // «sin(-a)».
        if (token_.kind == TokenKind::kNumber) {
          EmitConstant();
          ReadToken();
          if (token_.kind == TokenKind::kVariable) {
            Primary();
            Emit(kMultiply);
          }
        } else {
          Primary();
        }
        Emit(word);
        --depth_;
        return;
      }
      default:
        Fail(kSyntaxError);
    }
  }

  void Nest() {
    // Too deep a nesting is reported with the same status as too much code, so the user sees one
    // message for both.
    if (++depth_ > kMaxNesting) Fail(kCodeTooLong);
  }

  // Each constant in the text takes a slot of its own, even when its value repeats. With slot_ at
  // 100 and slotLimit_ at 102, two constants fit and the third fails. slot_ is a private copy that
  // CompileText hands back on success.
  void EmitConstant() {
    if (slot_ < 0 || slot_ >= slotLimit_) Fail(kTooManyConstants);
    values_[slot_] = token_.number;
    Emit(slot_);
    ++slot_;
  }

  unsigned char NextNonBlank() const {
    int p = pos_;
    while (IsBlank(text_[p])) ++p;
    return text_[p];
  }

  void ReadToken() {
    while (IsBlank(text_[pos_])) ++pos_;
    const unsigned char c = text_[pos_];
    // The second character is read only when the first isn't the NUL, which keeps the look-ahead
    // inside the text.
    const unsigned char next = c == 0 ? 0 : text_[pos_ + 1];
    switch (c) {
      case 0: token_.kind = TokenKind::kEnd; return;
      case '+': Operator(TokenKind::kPlus); return;
      case '-': Operator(TokenKind::kMinus); return;
      case '*': Operator(TokenKind::kStar); return;
      case '/': Operator(TokenKind::kSlash); return;
      case '(': Operator(TokenKind::kOpen); return;
      case ')': Operator(TokenKind::kClose); return;
      case '=': Operator(TokenKind::kEquals); return;
      case '#':
        if (IsLatinLetter(next)) {
          Identifier(2);
        } else if (next == '=') {
          pos_ += 2;
          token_.kind = TokenKind::kLevel;
        } else {
          // A bad token leaves pos_ where it is. That can't loop, because no grammar method
          // accepts kBad: it ends as kSyntaxError, or as kBracketMissing where a closing bracket
          // was due.
          token_.kind = TokenKind::kBad;
        }
        return;
      case '^':
        if (next == 'o') {
          Identifier(2);
        } else {
          token_.kind = TokenKind::kBad;
        }
        return;
      default:
        break;
    }
    if (IsDigit(c)) {
      Number();
    } else if (IsLatinLetter(c)) {
      Identifier(1);
    } else {
      token_.kind = TokenKind::kBad;
    }
  }

  void Operator(TokenKind kind) {
    token_.kind = kind;
    ++pos_;
  }

  // Digits, optionally "." and at least one digit; no exponent, so the
  // conversion sees only the number's own characters.
  void Number() {
    // A point without a digit behind it isn't taken: «2.» reads as 2 and then a bad token. «2e3»
    // reads as the number 2, the name e and the number 3.
    const int start = pos_;
    while (IsDigit(text_[pos_])) ++pos_;
    if (text_[pos_] == '.' && IsDigit(text_[pos_ + 1])) {
      ++pos_;
      while (IsDigit(text_[pos_])) ++pos_;
    }
    const std::string digits(reinterpret_cast<const char*>(text_) + start, pos_ - start);
    token_.kind = TokenKind::kNumber;
    token_.number = std::strtod(digits.c_str(), nullptr);
  }

  // `symbolLength` is 1 for a Latin letter, 2 for "#" + letter or "^o".
  void Identifier(int symbolLength) {
    const int start = pos_;
    const int symbolEnd = pos_ + symbolLength;
    const bool subscripted = text_[symbolEnd] == '#' && text_[symbolEnd + 1] == '<';
    // Function names win over variables, so «ch» is the function and a product of c and h needs a
    // blank, «c h». A subscript rules the function out: «s#<1#=» is looked up as a variable.
    if (symbolLength == 1 && !subscripted) {
      for (const FunctionName& f : kFunctionNames) {
        const size_t n = std::strlen(f.name);
        if (std::strncmp(reinterpret_cast<const char*>(text_) + pos_, f.name, n) == 0) {
          token_.kind = TokenKind::kFunction;
          token_.function = f.word;
          pos_ += static_cast<int>(n);
          return;
        }
      }
    }
    int nameEnd = symbolEnd;
    pos_ = symbolEnd;
    if (subscripted) {
      // The scan starts behind "#<" and steps over "#" and its code together, so the second
      // character of a pair can't be mistaken for the start of a closing mark. A "#" right before
      // the NUL advances by one, which lets the loop stop at the NUL.
      int p = symbolEnd + 2;
      for (;;) {
        const unsigned char c = text_[p];
        if (c == 0) break;
        if (c == '#') {
          const unsigned char code = text_[p + 1];
          if (code == '=' || code == '>') break;
          p += code == 0 ? 1 : 2;
        } else {
          ++p;
        }
      }
      nameEnd = p;
      // A subscript closed by "#=" leaves the reading after it; one stopped
      // by "#>" leaves the "#>" to be read as a bad token.
      pos_ = text_[p] == '#' && text_[p + 1] == '=' ? p + 2 : p;
      while (nameEnd > symbolEnd + 2 && text_[nameEnd - 1] == ' ') --nameEnd;
    }
    // The name is compared without its closing mark and trailing blanks, so «r#<1 #=» and an
    // unclosed «r#<1» both give the base «r#<1» and match the entry «r#<1#=».
    const std::string_view base(reinterpret_cast<const char*>(text_) + start, nameEnd - start);
    const std::string_view closing = subscripted ? "#=" : "";
    for (int i = 0; i <= lastVariable_; ++i) {
      const char* name = variables_.entries[i].name;
      if (!name) continue;
      const std::string_view entry(name);
      // The sizes must agree as well; the prefix and suffix tests alone would let an entry with
      // extra characters between them through.
      if (entry.size() == base.size() + closing.size() && entry.starts_with(base) &&
          entry.ends_with(closing)) {
        token_.kind = TokenKind::kVariable;
        token_.variable = i;
        return;
      }
    }
    std::string built(base);
    built += closing;
    FailNaming(kUnknownVariable, std::move(built));
  }

  const unsigned char* text_;
  VariableTable& variables_;
  const int lastVariable_;
  ValueTable& values_;
  int slot_;
  const int slotLimit_;
  int pos_ = 0;
  Token token_;
  // Left uninitialised; only the first length_ words hold code.
  std::array<int16_t, kMaxCodeWords> code_;
  int length_ = 0;
  int target_ = -1;
  int depth_ = 0;
  std::string errorName_;
};

}  // namespace

CompileResult CompileText(const char* text, VariableTable& variables, int lastVariable,
                          ValueTable& values, int& nextSlot, int slotLimit) {
  Compiler compiler(text, variables, lastVariable, values, nextSlot, slotLimit);
  CompileResult result;
  try {
    compiler.Run();
  } catch (const CompileFailure& failure) {
    result.status = failure.status;
    result.errorName = compiler.errorName();
    return result;
  }
  // The mark is set only now, so a formula that failed leaves its target free to be defined again.
  if (compiler.IsFormula()) SetHasValue(variables.entries[compiler.target()], true);
  result.code = compiler.Code();
  nextSlot = compiler.slot();
  return result;
}

namespace {

// Indexed by status. The texts for 1, 9 and 10 end in a blank and those for 5, 11 and 12 in an
// open quote mark, for ComposeCompileMessage to complete.
const char* const kCompileMessages[13] = {
    "",
    "Синтаксическая ошибка в "_cp866,
    "Закрывающая скобка не обнаружена в ожидаемом месте"_cp866,
    "...",
    "Нажата клавиша ESC во время ввода"_cp866,
    "Еще не определено значение переменной \""_cp866,
    "Нажата клавиша F1 во время ввода"_cp866,
    "",
    "Формула должна иметь вид : < переменная > = < выражение >"_cp866,
    "Слишком длинное выражение в правой части "_cp866,
    "Слишком много констант в "_cp866,
    "Неизвестная переменная : \""_cp866,
    "Попытка переопределить переменную \""_cp866,
};

}  // namespace

std::string ComposeCompileMessage(int status, CompileMode mode, const std::string& errorName) {
  if (status < 1 || status > 12) status = 3;
  std::string message = kCompileMessages[status];
  const bool formula = mode == CompileMode::kFormula;
  switch (status) {
    case kSyntaxError:
    case kTooManyConstants:
      // The noun takes the prepositional case after «в» here, but the genitive after «части» for
      // kCodeTooLong, hence two pairs of endings.
      message += formula ? "формуле"_cp866 : "выражении"_cp866;
      break;
    case kCodeTooLong:
      message += formula ? "формулы"_cp866 : "выражения"_cp866;
      break;
    case kNoValueYet:
    case kUnknownVariable:
    case kRedefinition:
      message += errorName;
      message += '"';
      break;
    default:
      break;
  }
  return message;
}

}  // namespace talmo

// libFuzzer target: the bytes are a line for the compiler (whose code is then
// evaluated) and, read as 16-bit words, code for the evaluator.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "formula/formula_state.h"
#include "formula/variables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmo;
  static const char* const names[] = {"#p", "^o", "r#<1#=", "#f#<1#=", "v#<Mx#=", "x", "v"};
  ResetFormulaState();
  VariableTable table;
  InstallVariables(table, names, 7, 6);

  const std::string line(reinterpret_cast<const char*>(data), size);
  int nextSlot = 7 + (size > 0 ? data[0] % 64 : 0);
  const CompileResult r =
      CompileText(line.c_str(), table, 6, valueTable(), nextSlot, kValueSlots);
  if (r.status == kCompiled) EvaluateCode(r.code, valueTable(), nextSlot, kValueSlots);

  std::vector<int16_t> code(size / 2);
  if (!code.empty()) std::memcpy(code.data(), data, code.size() * 2);
  EvaluateCode(code, valueTable(), size > 0 ? data[size - 1] * 2 - 100 : 0, kValueSlots);
  return 0;
}

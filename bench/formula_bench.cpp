// The compiler on the example formula of the control-formula screen. (The
// judging of a training answer is measured with the training.)
#include <benchmark/benchmark.h>

#include "formula/compiler.h"
#include "formula/formula_state.h"
#include "formula/variables.h"

namespace talmo {
namespace {

const char* const kManipulatorNames[] = {
    "#p",      "^o",      "r#<1#=",  "r#<2#=",   "r#<3#=",   "#f#<1#=",  "#f#<2#=",
    "#f#<3#=", "v#<Mx#=", "v#<My#=", "#w#<1z#=", "#w#<2z#=", "#w#<3z#=", "v#<Cx#="};

void BM_CompileExampleControlFormula(benchmark::State& state) {
  ResetFormulaState();
  VariableTable table;
  InstallVariables(table, kManipulatorNames, 14, -1);
  for (int i = 10; i < 14; ++i) SetHasValue(table.entries[i], false);
  for (auto _ : state) {
    int nextSlot = 14;
    CompileResult r = CompileText(
        "#w#<1z#==(v#<Mx#=cos#f#<2#=+v#<My#=sin#f#<2#=)/2r#<1#=sin(#f#<2#=-#f#<1#=)", table, 13,
        valueTable(), nextSlot, kValueSlots);
    benchmark::DoNotOptimize(r.code.data());
    SetHasValue(table.entries[10], false);
  }
}
BENCHMARK(BM_CompileExampleControlFormula);


}  // namespace
}  // namespace talmo

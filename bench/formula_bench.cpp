// The compiler on the example formula of the control-formula screen, and
// the judging of one training answer: ten evaluations of its code, each
// with fresh parameter values.
#include <benchmark/benchmark.h>

#include <cmath>

#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "formula/variables.h"

namespace talmo {
namespace {

const char* const kManipulatorNames[] = {
    "#p",      "^o",      "r#<1#=",  "r#<2#=",   "r#<3#=",   "#f#<1#=",  "#f#<2#=",
    "#f#<3#=", "v#<Mx#=", "v#<My#=", "#w#<1z#=", "#w#<2z#=", "#w#<3z#=", "v#<Cx#="};

void BM_CompileExampleControlFormula(benchmark::State& state) {
  ResetVariableState();
  VariableTable table;
  InstallVariables(table, kManipulatorNames, 14, -1);
  for (int i = 10; i < 14; ++i) SetHasValue(table.entries[i], false);
  for (auto _ : state) {
    int nextSlot = 14;
    CompileResult r = CompileText(
        "#w#<1z#==(v#<Mx#=cos#f#<2#=+v#<My#=sin#f#<2#=)/2r#<1#=sin(#f#<2#=-#f#<1#=)", table, 13,
        valueTable, nextSlot, kValueSlots);
    benchmark::DoNotOptimize(r.code.data());
    SetHasValue(table.entries[10], false);
  }
}
BENCHMARK(BM_CompileExampleControlFormula);

// A rod-on-sliders style answer: v_B = ω l cos φ / sin(φ + 30°).
void BM_JudgeAnswerTenEvaluations(benchmark::State& state) {
  ResetVariableState();
  const char* const names[] = {"#p", "^o", "#w", "l", "#f", "V#<B#="};
  VariableTable table;
  InstallVariables(table, names, 6, -1);
  int nextSlot = 6;
  const CompileResult r = CompileText("#wl cos#f/sin(#f+30^o)", table, 5, valueTable, nextSlot,
                                      kValueSlots);
  if (r.status != kCompiled) {
    state.SkipWithError("answer did not compile");
    return;
  }
  unsigned seed = 1;
  for (auto _ : state) {
    bool right = true;
    for (int sample = 0; sample < 10 && right; ++sample) {
      seed = seed * 1103515245u + 12345u;
      const double g = (seed >> 16) & 0x7FFF;
      valueTable[2] = 1.0 + g / 32767.0;
      valueTable[3] = 0.5 + g / 65534.0;
      valueTable[4] = 0.2 + g / 40000.0;
      const double expected =
          valueTable[2] * valueTable[3] * std::cos(valueTable[4]) / std::sin(valueTable[4] + kPi / 6);
      const int slot = EvaluateCode(r.code, valueTable, nextSlot, kValueSlots);
      const double value = slot < 0 ? 10000.0 : valueTable[slot];
      right = std::fabs(value - expected) <= 0.0001;
    }
    benchmark::DoNotOptimize(right);
  }
}
BENCHMARK(BM_JudgeAnswerTenEvaluations);

}  // namespace
}  // namespace talmo

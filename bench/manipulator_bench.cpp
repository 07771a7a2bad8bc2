// Speed of the typical calculation's motion: the whole simulation (321
// steps, the record and the progress bar) for the demonstration and for a
// student's joined formulas; one step of the animation (the frame two back
// erased, the next one drawn, as on the colour adapter's three planes); and
// one graph screen; and the report of a student's run (its five pictures
// drawn off screen and encoded, the page and the frames' CSV composed and
// both files written). Goals: the simulation under 1 ms, an animation step
// under 0.6 ms (1% of the 60 ms between frames), a graph under 5 ms, the
// report under 50 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "bench/started_program.h"
#include "formula/compiler.h"
#include "formula/variables.h"
#include "manipulator/animation.h"
#include "manipulator/graphs.h"
#include "manipulator/report.h"
#include "manipulator/simulation.h"
#include "manipulator/variant.h"
#include "platform/cp866.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "text/draw_state.h"
#include "ui/keyboard.h"

namespace talmo {
namespace {

// The demonstration as its menu item sets it up, or variant 1 with its
// correct control formulas typed and joined.
class MotionProgram {
 public:
  MotionProgram(bool mono, bool student) : program_(mono) {
    InitMotionWindow();
    InitAnimationLayout();
    SetVariantTitle("31");
    SetVariantDefaults(false);
    if (!student) return;
    VariantState& v = variantState();
    v.currentVariant = 1;
    SetVariantDefaults(false);
    ApplyVariantStructure();
    v.data.xDtau = 0;
    v.data.yDtau = 0.5;
    InitFormulaVariables();
    static const char* const kFormulas[] = {
        "#w#<3z#==v#<My#=/((2cos#f#<3#=+sin#f#<3#=)r#<3#=)",
        "v#<Cx#==v#<Mx#=-#w#<3z#=r#<3#=(cos#f#<3#=-2sin#f#<3#=)",
        "#w#<1z#==(cos(#f#<3#=-#f#<2#=)#w#<3z#=r#<3#=+v#<Cx#=cos#f#<2#=)/(sin(#f#<2#=-#f#<1#=)r#<1#=)",
        "#w#<2z#==(cos(#f#<3#=-#f#<1#=)#w#<3z#=r#<3#=+v#<Cx#=cos#f#<1#=)/(sin(#f#<1#=-#f#<2#=)r#<2#=)",
    };
    int next = slot::kFirstConstant;
    for (const char* f : kFormulas) {
      const std::string text = Utf8ToCp866(f);
      const CompileResult r = CompileText(text.c_str(), variableTable(), 13, valueTable(), next, kValueSlots);
      v.merged.mergedCode.insert(v.merged.mergedCode.end(), r.code.begin(), r.code.end());
    }
    v.merged.firstTemp = next;
  }

 private:
  StartedProgram program_;
};

void BM_SimulateMotion(benchmark::State& state) {
  MotionProgram m(false, state.range(0) != 0);
  for (auto _ : state) {
    SimulateMotion();
    benchmark::DoNotOptimize(motionRecord().m[160]);
  }
}
BENCHMARK(BM_SimulateMotion)->Arg(0)->Arg(1)->ArgName("student")->Unit(benchmark::kMicrosecond);

// One step about frame 100, with the paths of a hundred frames: frame 98
// erased and frame 100 drawn, or back again on the next step.
void BM_AnimationStep(benchmark::State& state) {
  const bool mono = state.range(0) != 0;
  MotionProgram m(mono, false);
  SimulateMotion();
  video().seq.mapMask = mono ? 0x0F : 0x07;
  ClipRectGuard clip(animationLayout().inner);
  int shown = 98, next = 100;
  DrawMotionFrame(shown, false);
  for (auto _ : state) {
    DrawMotionFrame(shown, true);
    DrawMotionFrame(next, false);
    std::swap(shown, next);
    benchmark::ClobberMemory();
  }
  video().seq.mapMask = 0x0F;
}
BENCHMARK(BM_AnimationStep)->Arg(0)->Arg(1)->ArgName("mono")->Unit(benchmark::kMicrosecond);

// The graph of ω1z: the screen cleared, axes, grid, labels, 471 columns of
// the curve and the title; the key it waits for is pushed beforehand.
void BM_GraphScreen(benchmark::State& state) {
  MotionProgram m(state.range(0) != 0, false);
  SimulateMotion();
  for (auto _ : state) {
    PushKey(' ', 0);
    PlotCurve(0, motionRecord().control[0].data(), motionRecord().computedFrames);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GraphScreen)->Arg(0)->Arg(1)->ArgName("mono")->Unit(benchmark::kMicrosecond);

// The whole report of variant 1's run, written into a folder of its own.
void BM_WriteReport(benchmark::State& state) {
  MotionProgram m(state.range(0) != 0, true);
  SimulateMotion();
  const std::filesystem::path home = std::filesystem::current_path();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("talmo2-bench-report-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  for (auto _ : state) {
    const ReportWritten written = WriteReport("bench");
    if (!written.success) state.SkipWithError("the report was not written");
    benchmark::ClobberMemory();
  }
  std::filesystem::current_path(home);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteReport)->Arg(0)->Arg(1)->ArgName("mono")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talmo

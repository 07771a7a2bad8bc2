// Speed of the rod-on-sliders and slider-crank figures against their frame
// delays (10 ms for the fastest), on both adapters. Each benchmark reports
// frames_per_delay, how many such frames fit in the module's frame delay:
// the goal is at least 100 (a frame under 1% of its delay).
//   BM_RodStripFrame: a frame 2 ... N, the swept strip cleared and the
//     mechanism drawn at the next configuration on the hidden page;
//   BM_RodFullFrame: the final frame, the whole right panel drawn with the
//     mechanism's final additions;
//   BM_RodFirstCall: the opening picture of a problem, with the frame
//     tables built, the only place where the trigonometry is done.
#include <benchmark/benchmark.h>

#include "bench/started_program.h"
#include "training/figure_framework.h"
#include "ui/drawing.h"

namespace talmo {
namespace {

constexpr FigureName kRodFigures[] = {FigureName::SliderRodA, FigureName::SliderRodB, FigureName::BentRodB,
                                      FigureName::BentRodA,   FigureName::SliderCrank, FigureName::EqualCrank};

struct RodRun {
  const FigureDriver& driver;
  int16_t variant, n;
};

RodRun Begin(const benchmark::State& state) {
  const FigureDriver& driver = FigureDriverOf(static_cast<FigureName>(state.range(0)));
  const int16_t variant = static_cast<int16_t>(state.range(1));
  return {driver, variant, FigureLastFrame(driver, variant)};
}

// The delay in seconds as a rate counter: delay x iterations / time.
void ReportShare(benchmark::State& state, const FigureDriver& driver) {
  state.counters["frames_per_delay"] =
      benchmark::Counter(driver.frameDelay / 1000.0, benchmark::Counter::kIsIterationInvariantRate);
}

void Animate(const RodRun& r) {
  StartFigureProblem();
  DrawOpeningFigure(r.driver, r.variant);
  SetActivePage(1);
  DrawProblemLayout(r.driver.layoutHeight);
  r.driver.module(r.variant, 0, r.n, figureState().figureFirstCall);
  r.driver.module(r.variant, 1, r.n, figureState().figureFirstCall);
}

// args: figure, variant, mono.
void BM_RodStripFrame(benchmark::State& state) {
  StartedProgram program(state.range(2) != 0);
  const RodRun r = Begin(state);
  Animate(r);
  int16_t frame = 2;
  for (auto _ : state) {
    r.driver.module(r.variant, frame, r.n, figureState().figureFirstCall);
    frame = frame < r.n ? static_cast<int16_t>(frame + 1) : 2;
  }
  ReportShare(state, r.driver);
  FreeFigureTables();
}

void BM_RodFullFrame(benchmark::State& state) {
  StartedProgram program(state.range(2) != 0);
  const RodRun r = Begin(state);
  Animate(r);
  for (auto _ : state) r.driver.module(r.variant, static_cast<int16_t>(r.n + 1), r.n, figureState().figureFirstCall);
  ReportShare(state, r.driver);
  FreeFigureTables();
}

void BM_RodFirstCall(benchmark::State& state) {
  StartedProgram program(state.range(2) != 0);
  const RodRun r = Begin(state);
  for (auto _ : state) {
    StartFigureProblem();
    DrawOpeningFigure(r.driver, r.variant);
  }
  ReportShare(state, r.driver);
  FreeFigureTables();
}

void RodArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"figure", "variant", "mono"});
  for (FigureName f : kRodFigures) {
    const FigureDriver& d = FigureDriverOf(f);
    for (int v = 0; v < d.variantCount; ++v)
      for (int mono = 0; mono <= 1; ++mono) b->Args({static_cast<int>(f), d.variants[v].variant, mono});
  }
}
BENCHMARK(BM_RodStripFrame)->Apply(RodArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RodFullFrame)->Apply(RodArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RodFirstCall)->Apply(RodArgs)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talmo

// Speed of the training's figures: one animation frame of a figure module
// (the given-data line and the swept strip cleared, the mechanism drawn at
// the next configuration on the hidden page), for every module that draws,
// on both adapters. A frame should cost under 1% of the module's frame delay
// (1 ms for the spools and blocks at 100 ms; 0.1 ms at the shortest, 10 ms).
#include <benchmark/benchmark.h>

#include "bench/started_program.h"
#include "training/figure_framework.h"
#include "ui/drawing.h"

namespace talmo {
namespace {

// args: figure, variant, mono.
void BM_FigureFrame(benchmark::State& state) {
  const FigureName figure = static_cast<FigureName>(state.range(0));
  const int16_t variant = static_cast<int16_t>(state.range(1));
  StartedProgram program(state.range(2) != 0);
  const FigureDriver& driver = FigureDriverOf(figure);
  const int16_t n = FigureLastFrame(driver, variant);
  StartFigureProblem();
  DrawOpeningFigure(driver, variant);
  SetActivePage(1);
  DrawProblemLayout(driver.layoutHeight);
  driver.module(variant, 0, n, figureState().figureFirstCall);
  driver.module(variant, 1, n, figureState().figureFirstCall);
  int16_t frame = 2;
  for (auto _ : state) {
    driver.module(variant, frame, n, figureState().figureFirstCall);
    frame = frame < n ? static_cast<int16_t>(frame + 1) : 2;
  }
  state.counters["delay_ms"] = driver.frameDelay;
  FreeFigureTables();
}

void FigureArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"figure", "variant", "mono"});
  for (int f = 0; f < kFigureCount; ++f) {
    const FigureDriver& d = FigureDriverOf(static_cast<FigureName>(f));
    if (!d.module) continue;
    for (int v = 0; v < d.variantCount; ++v)
      for (int mono = 0; mono <= 1; ++mono) b->Args({f, d.variants[v].variant, mono});
  }
}
BENCHMARK(BM_FigureFrame)->Apply(FigureArgs)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talmo

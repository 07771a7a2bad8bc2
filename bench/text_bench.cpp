// Speed of the text engine: measuring and drawing the longest texts of the
// program, a full page and a glyph-dense line, on both adapters. A full screen
// of text should cost well under 1% of the animation's 60 ms frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/started_program.h"
#include "platform/cp866.h"
#include "shell/main_menu.h"
#include "text/draw_state.h"
#include "text/text_engine.h"

namespace talmo {
namespace {

// The main menu's welcome text, as the main menu holds it.
std::string WelcomeText() {
  StartedProgram program(false);
  MenuDescriptor menu;
  BuildMainMenu(menu);
  return menu.entries[4].text;
}

// 24 lines of running text with the usual gaps, scripts and colours.
const std::string kFullPage = [] {
  std::string page;
  for (int i = 0; i < 24; ++i)
    page += "#>Скорость^7точки^7M^2#<1#=^9равна^7v#<M#>2#=^3=^3#w#<1z#=^2r#<1#=^9(^Rм/с^D),^7а^7угол^7#f^2<^245^o.#=\n"_cp866;
  return page;
}();

// 80 of the widest, inkiest glyphs on one line.
const std::string kDenseLine = [] {
  std::string line;
  for (int i = 0; i < 20; ++i) line += "ЖШЩ█"_cp866;
  return line;
}();

void Measure(benchmark::State& state, const std::string& text) {
  StartedProgram program(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(TextWidth(text.c_str()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void Draw(benchmark::State& state, const std::string& text) {
  StartedProgram program(state.range(0) != 0);
  SetColour(14);
  for (auto _ : state) {
    int16_t x = 10, y = 5;
    benchmark::DoNotOptimize(DrawText(x, y, text.c_str(), kDrawText));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_TextWidthWelcome(benchmark::State& state) { Measure(state, WelcomeText()); }
void BM_DrawTextWelcome(benchmark::State& state) { Draw(state, WelcomeText()); }
void BM_TextWidthFullPage(benchmark::State& state) { Measure(state, kFullPage); }
void BM_DrawTextFullPage(benchmark::State& state) { Draw(state, kFullPage); }
void BM_DrawTextDenseLine(benchmark::State& state) { Draw(state, kDenseLine); }

// Argument: 0 the EGA, 1 the Hercules adapter.
BENCHMARK(BM_TextWidthWelcome)->Arg(0)->Arg(1);
BENCHMARK(BM_DrawTextWelcome)->Arg(0)->Arg(1);
BENCHMARK(BM_TextWidthFullPage)->Arg(0)->Arg(1);
BENCHMARK(BM_DrawTextFullPage)->Arg(0)->Arg(1);
BENCHMARK(BM_DrawTextDenseLine)->Arg(0)->Arg(1);

}  // namespace
}  // namespace talmo

// Speed of the dialog toolkit: the main menu's whole screen (title panels
// with screws, the two big panels, the welcome text and three buttons) and
// one move of the highlight in RunMenu, on both adapters. The screen should
// cost under 2 ms and a highlight move under 0.2 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/started_program.h"
#include "shell/main_menu.h"
#include "ui/keyboard.h"
#include "ui/menu.h"

namespace talmo {
namespace {

// The main menu built and drawn by the shell's own code.
class MainMenuScreen {
 public:
  explicit MainMenuScreen(bool mono) : program_(mono) { BuildMainMenu(menu); }
  void DrawScreen() { DrawMainMenuScreen(menu); }
  MenuDescriptor menu;

 private:
  StartedProgram program_;
};

void BM_MainMenuScreen(benchmark::State& state) {
  MainMenuScreen m(state.range(0) != 0);
  for (auto _ : state) {
    m.DrawScreen();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MainMenuScreen)->Arg(0)->Arg(1)->ArgName("mono")->Unit(benchmark::kMicrosecond);

// One Right in RunMenu (the old button redrawn plain, the next one
// highlighted), then Tab to leave.
void BM_MenuHighlightMove(benchmark::State& state) {
  MainMenuScreen m(state.range(0) != 0);
  m.DrawScreen();
  for (auto _ : state) {
    PushKey(key::kTab, 0);
    PushKey(0, key::kRight);
    benchmark::DoNotOptimize(RunMenu(m.menu));
  }
}
BENCHMARK(BM_MenuHighlightMove)->Arg(0)->Arg(1)->ArgName("mono")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talmo

// What the key bar costs at one key wait: the wait described from the menu
// or the line (the items' rectangles on the screen), the bar's entries
// composed with the host's own, and their text joined, as a host with a bar
// does it before every key; and a click mapped to its key. The bar should
// cost under 1 ms a key wait.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/started_program.h"
#include "formula/line_editor.h"
#include "manipulator/parameters.h"
#include "manipulator/variant.h"
#include "platform/key_bar.h"
#include "platform/pointer.h"
#include "shell/main_menu.h"
#include "ui/menu.h"

namespace talmo {
namespace {

// A host's work at a wait: the entries it draws and the line it logs.
size_t ComposeBar(const KeyWait& wait) {
  const std::vector<BarEntry> entries = KeyBarEntries(wait, {true, true, true});
  return entries.size() + KeyBarText(wait).size();
}

void BM_KeyBarMainMenu(benchmark::State& state) {
  StartedProgram program(false);
  MenuDescriptor menu;
  BuildMainMenu(menu);
  DrawMainMenuScreen(menu);
  const MenuWaitScope scope(menu, WaitKind::kMenu, {.help = true});
  for (auto _ : state) benchmark::DoNotOptimize(ComposeBar(DescribeMenuWait(menu)));
}
BENCHMARK(BM_KeyBarMainMenu)->Unit(benchmark::kMicrosecond);

// The entry screen with the most fields: the manipulator's sixteen.
void BM_KeyBarParameterScreen(benchmark::State& state) {
  StartedProgram program(false);
  variantState().currentVariant = 7;
  SetVariantDefaults(false);
  ApplyVariantStructure();
  MenuDescriptor menu;
  BuildParameterMenu(menu);
  DrawMenu(menu, 19, 0);
  const MenuWaitScope scope(menu, WaitKind::kEntryScreen, {.help = true, .calculator = true, .finish = true});
  for (auto _ : state) benchmark::DoNotOptimize(ComposeBar(DescribeMenuWait(menu)));
}
BENCHMARK(BM_KeyBarParameterScreen)->Unit(benchmark::kMicrosecond);

// The longest bar: a formula line that Esc leaves.
void BM_KeyBarFormulaLine(benchmark::State& state) {
  StartedProgram program(false);
  const LineWaitScope scope(WaitKind::kFormulaLine, {.help = true, .escape = true});
  for (auto _ : state) benchmark::DoNotOptimize(ComposeBar(DescribeLineWait(40, 159, 599, 187)));
}
BENCHMARK(BM_KeyBarFormulaLine)->Unit(benchmark::kMicrosecond);

// A click on the screen of sixteen fields: the point mapped onto the
// adapter, then to the key of the field under it (the last one).
void BM_ClickOnAField(benchmark::State& state) {
  StartedProgram program(false);
  MenuDescriptor menu;
  BuildParameterMenu(menu);
  DrawMenu(menu, 19, 0);
  const KeyWait wait = DescribeMenuWait(menu);
  const PictureRect picture{160, 0, 1600, 1050};
  for (auto _ : state) {
    const std::optional<AdapterPixel> p = ToAdapterPixel(400.5, 825.5, picture, 640, 350);
    benchmark::DoNotOptimize(KeyForClick(wait, PointerButton::kLeft, p->x, p->y));
  }
}
BENCHMARK(BM_ClickOnAField)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talmo

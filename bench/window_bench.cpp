// The window host's part of a key press: from the key event in SDL's queue
// to the changed picture presented, under the offscreen driver (SDL's own
// renderer where the machine has no other). One Right in the main menu moves
// the highlight; the Tab after it is read at the next wait, which presents
// the changed page (with the key bar) before it takes the Tab: an iteration
// holds two presents, so it bounds one key's way from above. It should stay
// under a display frame (16.7 ms). Then the key bar alone: its strip
// painted anew for another wait's entries.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/window_bar.h"
#include "shell/main_menu.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "text/label_painter.h"
#include "ui/colour_roles.h"
#include "ui/menu.h"

namespace talmo {
namespace {

void PushKey(SDL_Scancode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = code;
  SDL_PushEvent(&e);
}

SDL_Window* TheWindow() {
  for (Uint32 id = 1; id < 1000; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

// The renderer and the window's size, for the report.
std::string WindowLabel() {
  SDL_Window* w = TheWindow();
  SDL_RendererInfo info{};
  if (!w || !SDL_GetRenderer(w) || SDL_GetRendererInfo(SDL_GetRenderer(w), &info) != 0) return "no window";
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(SDL_GetRenderer(w), &width, &height);
  return std::string(info.name) + " " + std::to_string(width) + "x" + std::to_string(height);
}

void BM_WindowKeyToPicture(benchmark::State& state) {
  const bool mono = state.range(0) != 0;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SdlHostOptions options;
  options.adapter = mono ? Adapter::Hercules : Adapter::Ega;
  options.painter = PaintLabel;
  SdlHost host(options);
  InstallMachine(&host);
  ResetShellState();
  StartGraphics();
  colourRoles() = StartupColourRoles(mono);
  MenuDescriptor menu;
  BuildMainMenu(menu);
  DrawMainMenuScreen(menu);
  // The window as it opens, or as large as a full screen of 1920 x 1080.
  if (state.range(1) != 0 && TheWindow()) SDL_SetWindowSize(TheWindow(), 1920, 1080);
  host.Present();
  for (auto _ : state) {
    PushKey(SDL_SCANCODE_RIGHT);
    PushKey(SDL_SCANCODE_TAB);
    benchmark::DoNotOptimize(RunMenu(menu));
  }
  state.SetLabel(WindowLabel());
  InstallMachine(nullptr);
}
BENCHMARK(BM_WindowKeyToPicture)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"mono", "large"})
    ->Unit(benchmark::kMillisecond);

// A menu's entries and a formula line's, by turns.
void BM_WindowBarRepaint(benchmark::State& state) {
  WindowBar bar(640, false, PaintLabel);
  const std::vector<BarItem> menu = {{"←"_cp866}, {"→"_cp866},     {"↑"_cp866},
                                     {"↓"_cp866}, {"выбор"_cp866}, {"Enter - выполнить"_cp866},
                                     {"F1 - помощь"_cp866}};
  const std::vector<BarItem> line = {{"F3 и буква - греческая буква"_cp866}, {"↓ нижний индекс"_cp866},
                                     {"↑ обратно"_cp866},                    {"Ctrl-Enter - уровни"_cp866},
                                     {"Enter - готово"_cp866},               {"F1 - помощь"_cp866}};
  bool which = false;
  for (auto _ : state) {
    bar.SetEntries((which = !which) ? menu : line);
    benchmark::DoNotOptimize(bar.pixels().data());
  }
}
BENCHMARK(BM_WindowBarRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talmo

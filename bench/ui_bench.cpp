// Speed of the dialog toolkit: the main menu's whole screen (title panels
// with screws, the two big panels, the welcome text and three buttons) and
// one move of the highlight in RunMenu, on both adapters. The screen should
// cost under 2 ms and a highlight move under 0.2 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/display.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"
#include "text/draw_state.h"
#include "text/line_strip.h"
#include "text/text_engine.h"
#include "ui/boxes.h"
#include "ui/colour_roles.h"
#include "ui/field.h"
#include "ui/keyboard.h"
#include "ui/menu.h"

namespace talmo {
namespace {

const char* const kWelcome =
    "\t\t\t#<В^^а^1с^9п^1р^1и^1ветст^1в^1ует^9п^1р^1о^1гра^1м^1ма^11^bT^1A^1L^1M^1O2^D^2!#=\n\n\t#>П^1рогра^1м^1ма^9^bT^1A^1L^1M^1O2^D^9поможет^7Вам^7освоить^7основные^6методы,^7п^1ри-#=\n#>меняем^1ые п^1ри решен^1и^1и задач^9к^1и^1немати^1ки плоского движен^1ия.#=\n"
    "\t#>Вы^7сможете потрен^1и^1роваться в^7решен^1и^1и тестовых^7задач, прове-#=\n#>рить резул^1ьтаты^7вы^1пол^1нен^1ия и^1нди^1видуал^1ьн^1о^1го домаш^1него задан^1ия и#=\n#>выпол^1нит^1ь ти^1повой расчет по модел^1ировани^1ю движен^1ия робота-мани-#=\n#>пулятора.#=\n#>\tП^1ожал^1у^1йста,^10при помощи^9кла^1виш уп^1равлен^1ия ку^1рсором^9выбери-#=\n#>те то, что Вас и^1нтересует.#=\n^N"_cp866;

const char* const kItems[3] = {"^bИ^D^1нди^1видуал^1ьное задан^1ие"_cp866,
                               "^bТ^D^1и^1п^1о^1в^1о^1й расч^1ёт"_cp866,
                               "^bЗ^Dа^1вершен^1ие работы"_cp866};

class MenuMachine {
 public:
  explicit MenuMachine(bool mono) : host_(std::vector<KeyPair>{}, Options(mono)) {
    InstallMachine(&host_);
    ResetDisplayContext();
    gfx().Init(host_, mono ? kHercDriver : kEgaDriver, mono ? kHercMonoHi : kEgaHi);
    DisplayContext& d = display();
    d.maxX = static_cast<int16_t>(gfx().MaxX());
    d.maxY = static_cast<int16_t>(gfx().MaxY());
    d.monoDisplay = mono;
    d.lineBytes = video().lineBytes();
    ResetDrawState();
    ResetTextEngine();
    InitLineStrip();
    colourRoles() = StartupColourRoles(mono);
    ResetFieldState();
    InitKeyStack();
    ResetKeyboardState();
    Build(185);
  }
  ~MenuMachine() {
    FreeMenu(menu);
    InstallMachine(nullptr);
  }

  // The main menu's screen as the shell draws it.
  void DrawScreen() {
    const ColourRoles& roles = colourRoles();
    const int maxX = display().maxX;
    LightColourScope light(roles.accentColour);
    colourRoles().shadowColour = 8;
    const char* title[2] = {"Обучающая^6система^7^bTALMO2"_cp866, "\t   Версия 1.1"_cp866};
    DrawTextLinesPanel(0, 0, 255, 37, 30, 1, 2, title, 14, 7, 0, roles.panelColour, 0);
    DrawScrew(13, 18, roles.accentColour, 0, 8, 11);
    DrawScrew(242, 18, roles.accentColour, 0, 8, 11);
    EligiKampon(maxX - 360, 0, maxX, 37, 0, 0, "", 7, 0, roles.panelColour, 0);
    DrawScrew(maxX - 347, 18, roles.accentColour, 0, 8, 11);
    DrawScrew(maxX - 13, 18, roles.accentColour, 0, 8, 11);
    DrawPanel(0, 46, maxX, 231, 7, 0, roles.panelColour, 0, 13, 9, roles.accentColour, 8);
    DrawPanel(0, 232, maxX, 324, 7, 0, roles.panelColour, 0, 13, 9, roles.accentColour, 8);
    MenuDrawingScope drawing;
    DrawMenu(menu, 0, 46);
  }

  MenuDescriptor menu;

 private:
  void Build(int a) {
    const ColourRoles& roles = colourRoles();
    const int maxX = display().maxX;
    CreateMenu(menu, 3, 6);
    menu.colourMap[0] = 0;
    menu.colourMap[1] = 1;
    menu.colourMap[8] = 8;
    menu.colourMap[roles.panelColour] = static_cast<uint8_t>(roles.accentColour);
    menu.colourMap[roles.accentColour] = static_cast<uint8_t>(roles.panelColour);
    SetMenuEntry(menu, 0, 0, 0, maxX, a, 0, 0, maxX, a, 14);
    SetMenuStyle(menu, 0, 7, 0, roles.panelColour, 0);
    int w[3];
    for (int i = 0; i < 3; ++i) w[i] = TextWidth(kItems[i]) + 28;
    const int gap = (maxX - (w[0] + w[1] + w[2]) - 40) / 2;
    int x = 20;
    for (int i = 1; i <= 3; ++i) {
      SetMenuEntry(menu, i, x, a + 14, x + w[i - 1], a + 33, x + 14, a + 14, x + w[i - 1], a + 33,
                   a + 12);
      SetMenuStyle(menu, i, 9, 0, roles.panelColour, 0);
      SetMenuText(menu, i, kItems[i - 1]);
      menu.linkLeft[i - 1] = static_cast<int8_t>(i == 1 ? 3 : i - 1);
      menu.linkRight[i - 1] = static_cast<int8_t>(i == 3 ? 1 : i + 1);
      x += w[i - 1] + gap;
    }
    SetMenuEntry(menu, 4, 30, 13, maxX - 30, a - 13, 64, 13, maxX - 30, a - 13, 15);
    SetMenuStyle(menu, 4, 7, 0, roles.panelColour, 0);
    SetMenuText(menu, 4, kWelcome);
    SetMenuEntry(menu, 5, 0, a + 1, maxX, a + 93, 30, a + 1, maxX, a + 93, a + 38);
    SetMenuStyle(menu, 5, 7, 0, roles.panelColour, 0);
    SetMenuText(menu, 5, "");
  }

  static HeadlessOptions Options(bool mono) {
    HeadlessOptions o;
    o.adapter = mono ? Adapter::Hercules : Adapter::Ega;
    return o;
  }

  HeadlessHost host_;
};

void BM_MainMenuScreen(benchmark::State& state) {
  MenuMachine m(state.range(0) != 0);
  for (auto _ : state) {
    m.DrawScreen();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MainMenuScreen)->Arg(0)->Arg(1)->ArgName("mono")->Unit(benchmark::kMicrosecond);

// One Right in RunMenu (the old button redrawn plain, the next one
// highlighted), then Tab to leave.
void BM_MenuHighlightMove(benchmark::State& state) {
  MenuMachine m(state.range(0) != 0);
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

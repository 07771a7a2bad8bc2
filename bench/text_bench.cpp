// Speed of the text engine: measuring and drawing the longest texts of the
// program, a full page and a glyph-dense line, on both adapters. A full screen
// of text should cost well under 1% of the animation's 60 ms frame.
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

namespace talmo {
namespace {

// The main menu's welcome text.
const std::string kWelcomeText =
    std::string(
          "\t\t\t#<В^^а^1с^9п^1р^1и^1ветст^1в^1ует^9п^1р^1о^1гра^1м^1ма^11^bT^1A^1L^1M^1O2^D^2!#=\n\n\t#>П^1рогра^1м^1ма^9^bT^1A^1L^1M^1O2^D^9поможет^7Вам^7освоить^7основные^6методы,^7п^1ри-#=\n#>меняем^1ые п^1ри решен^1и^1и задач^9к^1и^1немати^1ки плоского движен^1ия.#=\n"_cp866) +
      "\t#>Вы^7сможете потрен^1и^1роваться в^7решен^1и^1и тестовых^7задач, прове-#=\n#>рить резул^1ьтаты^7вы^1пол^1нен^1ия и^1нди^1видуал^1ьн^1о^1го домаш^1него задан^1ия и#=\n#>выпол^1нит^1ь ти^1повой расчет по модел^1ировани^1ю движен^1ия робота-мани-#=\n#>пулятора.#=\n#>\tП^1ожал^1у^1йста,^10при помощи^9кла^1виш уп^1равлен^1ия ку^1рсором^9выбери-#=\n#>те то, что Вас и^1нтересует.#=\n^N"_cp866;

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

class TextMachine {
 public:
  explicit TextMachine(bool mono) : host_(std::vector<KeyPair>{}, Options(mono)) {
    InstallMachine(&host_);
    int driver = kDetect, mode = 0;
    gfx().Init(host_, driver, mode);
    ResetDisplayContext();
    DisplayContext& d = display();
    d.maxX = static_cast<int16_t>(gfx().MaxX());
    d.maxY = static_cast<int16_t>(gfx().MaxY());
    d.monoDisplay = mono;
    d.lineBytes = video().lineBytes();
    ResetDrawState();
    ResetTextEngine();
    InitLineStrip();
  }
  ~TextMachine() { InstallMachine(nullptr); }

 private:
  static HeadlessOptions Options(bool mono) {
    HeadlessOptions o;
    o.adapter = mono ? Adapter::Hercules : Adapter::Ega;
    return o;
  }
  HeadlessHost host_;
};

void Measure(benchmark::State& state, const std::string& text) {
  TextMachine machine(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(TextWidth(text.c_str()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void Draw(benchmark::State& state, const std::string& text) {
  TextMachine machine(state.range(0) != 0);
  SetColour(14);
  for (auto _ : state) {
    int16_t x = 10, y = 5;
    benchmark::DoNotOptimize(DrawText(x, y, text.c_str(), kDrawText));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_TextWidthWelcome(benchmark::State& state) { Measure(state, kWelcomeText); }
void BM_DrawTextWelcome(benchmark::State& state) { Draw(state, kWelcomeText); }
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

// Speed of the browser host's record of the screen's texts at a key wait:
// the lines shown found by their fingerprints and put in reading order, on
// the screens of a real run (the main menu, 14 lines; the demonstration's
// table of results, about 150). It runs at every key wait, after the picture
// is shown: it should cost well under a millisecond.
#include <benchmark/benchmark.h>

#include <optional>
#include <string_view>

#include "platform/headless/headless_host.h"
#include "platform/machine.h"
#include "platform/web/screen_texts.h"
#include "shell/startup.h"

namespace talmo {
namespace {

// The headless host noting the texts as the browser's host does, keeping the
// record and the screen as they stand at key wait `at`.
class NotingHost : public HeadlessHost {
 public:
  NotingHost(std::string_view script, int at) : HeadlessHost(script), at_(at) {}
  bool NotesTexts() const override { return true; }
  void NoteText(int x, int y, std::string_view utf8) override {
    if (video()) texts_.Note(*video(), gfx().activePage(), x, y, utf8);
  }
  KeyPair ReadKey() override {
    if (keysRead() + 1 == at_ && video()) {
      texts = texts_;
      screen = *video();
      page = visualPage();
    }
    return HeadlessHost::ReadKey();
  }

  ScreenTexts texts;
  std::optional<VideoMemory> screen;
  int page = 0;

 private:
  ScreenTexts texts_;
  int at_;
};

constexpr std::string_view kDemonstration = R"(Right Enter Enter " " "y" Enter " " Enter " " Enter " " Enter " " Enter "y")";

void BM_ScreenTextsShown(benchmark::State& state) {
  NotingHost host(kDemonstration, static_cast<int>(state.range(0)));
  try {
    RunTalmo(host, StartRecord{});
  } catch (const ScriptExhausted&) {
  }
  InstallMachine(nullptr);
  if (!host.screen) {
    state.SkipWithError("the run did not reach the wait");
    return;
  }
  size_t lines = 0;
  for (auto _ : state) {
    const auto shown = host.texts.Shown(*host.screen, host.page);
    lines = shown.size();
    benchmark::DoNotOptimize(shown.data());
  }
  state.counters["lines"] = static_cast<double>(lines);
}
// Wait 1: the main menu; wait 16: the table of results.
BENCHMARK(BM_ScreenTextsShown)->Arg(1)->Arg(16)->ArgName("wait")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talmo

// The whole program in the window, driven by the mouse alone through SDL's
// event queue: at each key wait the test puts the next click, right click or
// turn of the wheel where the window shows its target, and the program goes
// from the main menu to the consultant (the bar's F1), down its menu by the
// wheel, into a page and back by the right button, out by its last item and
// its closing text, and ends by the main menu's "Завершение работы". At the
// window's opening size and at a wide one with black borders at its sides.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/cp866.h"
#include "platform/key_wait.h"
#include "platform/sdl/sdl_host.h"
#include "shell/startup.h"
#include "text/label_painter.h"

namespace talmo {
namespace {

using Keys = std::vector<std::pair<int, int>>;

struct Step {
  enum Kind { kItem, kLastItem, kBar, kWheel, kRightClick, kAnywhere } kind;
  WaitKind wait;        // what the program must be waiting for
  const char* bar = "";  // kBar: the entry's label (CP866)
  int notches = 0;       // kWheel
};

// Puts the next step's events into SDL's queue whenever the program waits
// and the keys of the steps so far have all been read.
class MouseHand : public SdlHost {
 public:
  MouseHand(const SdlHostOptions& o, std::vector<Step> steps, int width, int height)
      : SdlHost(o), steps_(std::move(steps)), width_(width), height_(height) {}

  void DescribeWait(const KeyWait& wait) override {
    SdlHost::DescribeWait(wait);
    waits_.push_back(wait.kind);
    if (pending_ > 0) return;
    if (next_ >= steps_.size()) {
      // The steps are done and the program still waits: the window closed
      // ends it.
      ADD_FAILURE() << "the program waits after the last step";
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
      return;
    }
    if (!resized_ && width_ > 0) {
      resized_ = true;
      SDL_SetWindowSize(Window(), width_, height_);
    }
    Present();  // where the window shows the targets now
    const Step& s = steps_[next_++];
    EXPECT_EQ(static_cast<int>(wait.kind), static_cast<int>(s.wait)) << "step " << next_;
    const PixelRect p = layout().picture;
    const int nativeW = native_.first, nativeH = native_.second;
    auto at = [&](int x, int y) {
      return std::pair{p.x + static_cast<int>((x + 0.5) * p.w / nativeW), p.y + static_cast<int>((y + 0.5) * p.h / nativeH)};
    };
    switch (s.kind) {
      case Step::kItem:
      case Step::kLastItem: {
        ASSERT_FALSE(wait.targets.empty()) << "step " << next_;
        const WaitTarget& t = s.kind == Step::kItem ? wait.targets.front() : wait.targets.back();
        const auto [x, y] = at((t.x1 + t.x2) / 2, (t.y1 + t.y2) / 2);
        Click(x, y, SDL_BUTTON_LEFT);
        pending_ = 1;
        break;
      }
      case Step::kBar: {
        const std::string_view label = s.bar;
        const PixelRect& strip = layout().barStrip;
        for (int i = 0; bar() && i < 64; ++i) {
          if (bar()->label(i) != label) continue;
          const BarBox b = bar()->EntryBox(i);
          Click(strip.x + ((b.x1 + b.x2) / 2 * strip.w + strip.w / 2) / native_.first,
                strip.y + ((b.y1 + b.y2) / 2 * strip.h + strip.h / 2) / kBarRows, SDL_BUTTON_LEFT);
          pending_ = 1;
        }
        EXPECT_EQ(pending_, 1) << "no bar entry " << Cp866ToUtf8(s.bar);
        break;
      }
      case Step::kWheel: {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = SDL_GetWindowID(Window());
        e.wheel.y = -s.notches;  // SDL counts away from the user
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&e);
        pending_ = s.notches;
        break;
      }
      case Step::kRightClick:
      case Step::kAnywhere: {
        const auto [x, y] = at(native_.first / 2, native_.second / 2);
        Click(x, y, s.kind == Step::kRightClick ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT);
        pending_ = 1;
        break;
      }
    }
  }

  KeyPair ReadKey() override {
    const KeyPair k = SdlHost::ReadKey();
    keys_.emplace_back(k.ascii, k.scan);
    if (pending_ > 0) --pending_;
    return k;
  }

  void SetNative(int w, int h) { native_ = {w, h}; }
  const Keys& keys() const { return keys_; }
  size_t stepsTaken() const { return next_; }

 private:
  static SDL_Window* Window() {
    for (Uint32 id = 1; id < 1000; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
  }
  void Click(int x, int y, Uint8 button) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(Window());
    e.button.button = button;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }

  std::vector<Step> steps_;
  int width_, height_;
  bool resized_ = false;
  size_t next_ = 0;
  int pending_ = 0;
  std::pair<int, int> native_{640, 350};
  Keys keys_;
  std::vector<WaitKind> waits_;
};

// A click that sent nothing would leave the program waiting for ever: after
// half a minute the window is closed, which ends it.
Uint32 CloseTheWindow(Uint32, void*) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  return 0;
}

TEST(SdlProgramTest, TheMouseAloneTakesTheProgramThroughTheConsultant) {
  const std::vector<Step> steps = {
      {Step::kBar, WaitKind::kMenu, "F1 - помощь"_cp866},  // the main menu: help
      {Step::kWheel, WaitKind::kMenu, "", 2},             // the consultant's menu: two down
      {Step::kItem, WaitKind::kMenu},                     // its first page
      {Step::kRightClick, WaitKind::kAnyKey},             // back from the page
      {Step::kLastItem, WaitKind::kMenu},                 // "Выход из подсистемы"
      {Step::kAnywhere, WaitKind::kAnyKey},               // the closing text
      {Step::kLastItem, WaitKind::kMenu},                 // "Завершение работы"
  };
  // F1; two Downs; the first item chosen; Esc; the last (10th) item; Enter;
  // the main menu's third item.
  const Keys expected = {{0, 59}, {0, 80}, {0, 80}, {1, kChooseItemScan}, {27, 0},
                         {10, kChooseItemScan}, {13, 0}, {3, kChooseItemScan}};
  for (const auto& [w, h] : {std::pair{0, 0}, std::pair{1600, 900}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    // SDL's own renderer follows the window's size under the offscreen
    // driver (SDL_Quit at the end of each run drops the hint).
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SdlHostOptions o;
    o.painter = PaintLabel;
    MouseHand host(o, steps, w, h);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    const SDL_TimerID watchdog = SDL_AddTimer(30000, CloseTheWindow, nullptr);
    StartRecord start;
    start.classic = true;
    EXPECT_EQ(RunTalmo(host, start), 0);
    SDL_RemoveTimer(watchdog);
    EXPECT_EQ(host.stepsTaken(), steps.size());
    EXPECT_EQ(host.keys(), expected);
  }
}

}  // namespace
}  // namespace talmo

// The window host under SDL's offscreen video and dummy audio drivers: key
// events pushed into SDL's queue come back as PC pairs, and what is presented
// is the visual page in the palette of the moment, on a 4:3 area.
#include "platform/sdl/sdl_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp866.h"
#include "platform/graphics.h"
#include "base/base_state.h"
#include "base/exit.h"

// SDL and the sound libraries it loads keep blocks until the process ends;
// under the sanitizers the leak check would charge them to these tests.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace talmo {
namespace {

// No display and no sound card are needed: SDL's offscreen and dummy drivers.
class HeadlessSdlDrivers : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
};
const auto* const kDrivers = ::testing::AddGlobalTestEnvironment(new HeadlessSdlDrivers);

struct BreakTaken {};
int breaksTaken = 0;
void OnBreak() {
  ++breaksTaken;
  throw BreakTaken{};
}

void PushKey(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  e.key.keysym.mod = mod;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void PushText(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

SDL_Window* TheWindow() {
  for (Uint32 id = 1; id < 1000; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

uint32_t WindowPixel(SDL_Window* window, int x, int y) {
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  int lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(renderer, &lw, &lh);
  SDL_RenderSetLogicalSize(renderer, 0, 0);  // read in window pixels
  uint32_t pixel = 0;
  const SDL_Rect at{x, y, 1, 1};
  SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  SDL_RenderSetLogicalSize(renderer, lw, lh);
  return pixel & 0xFFFFFF;
}

class SdlHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetBaseState();
    breaksTaken = 0;
  }
  void Open(SdlHost& host, VideoMemory& video) {
    Adapter adapter = Adapter::Ega;
    ASSERT_EQ(host.DetectAdapter(adapter), 0) << SDL_GetError();
    ASSERT_EQ(adapter, video.adapter());
    ASSERT_EQ(host.OpenDisplay(video), 0) << SDL_GetError();
    host.Attach(&video, &visual);
  }
  int visual = 0;
};

TEST_F(SdlHostTest, KeyEventsAndTextInputArriveAsPcPairs) {
  SdlHost host;
  VideoMemory video(Adapter::Ega);
  Open(host, video);
  host.Present();

  PushKey(SDL_SCANCODE_F1);
  PushKey(SDL_SCANCODE_F10);
  PushKey(SDL_SCANCODE_F1, KMOD_LCTRL);
  PushKey(SDL_SCANCODE_F10, KMOD_RCTRL);
  PushKey(SDL_SCANCODE_HOME);
  PushKey(SDL_SCANCODE_UP);
  PushKey(SDL_SCANCODE_LEFT);
  PushKey(SDL_SCANCODE_RIGHT);
  PushKey(SDL_SCANCODE_END);
  PushKey(SDL_SCANCODE_DOWN);
  PushKey(SDL_SCANCODE_DELETE);
  PushKey(SDL_SCANCODE_KP_7);           // Num Lock off: Home
  PushKey(SDL_SCANCODE_KP_7, KMOD_NUM);  // Num Lock on: the digit comes as text
  PushKey(SDL_SCANCODE_RETURN);
  PushKey(SDL_SCANCODE_KP_ENTER);
  PushKey(SDL_SCANCODE_ESCAPE);
  PushKey(SDL_SCANCODE_TAB);
  PushKey(SDL_SCANCODE_BACKSPACE);
  PushKey(SDL_SCANCODE_RETURN, KMOD_LCTRL);
  PushKey(SDL_SCANCODE_C, KMOD_LCTRL);
  PushKey(SDL_SCANCODE_C);  // the letter itself comes as text
  PushKey(SDL_SCANCODE_A, KMOD_LCTRL);
  PushText("д");
  PushText("Ёz 7");
  PushText("€");  // not in CP866: dropped
  PushText("→");  // a control picture: no key types it
  PushKey(SDL_SCANCODE_RETURN, KMOD_LALT);  // full screen, not a key

  const std::vector<std::pair<int, int>> expected = {
      {0, 59}, {0, 68}, {0, 94}, {0, 103}, {0, 71}, {0, 72}, {0, 75}, {0, 77}, {0, 79},
      {0, 80}, {0, 83}, {0, 71}, {13, 0}, {13, 0}, {27, 0}, {9, 0}, {8, 0}, {10, 0}, {3, 0},
      {164, 0}, {240, 0}, {'z', 0}, {' ', 0}, {'7', 0}};
  std::vector<std::pair<int, int>> got;
  for (size_t i = 0; i < expected.size(); ++i) {
    const KeyPair k = host.ReadKey();
    got.emplace_back(k.ascii, k.scan);
  }
  EXPECT_EQ(got, expected);

  // Nothing else was queued: the next key is the one pushed now.
  PushKey(SDL_SCANCODE_F5);
  EXPECT_EQ(host.ReadKey().scan, 63);
}

TEST_F(SdlHostTest, KeysTypedDuringADelayWaitForTheNextRead) {
  SdlHost host;
  VideoMemory video(Adapter::Ega);
  Open(host, video);
  PushText("x");
  const Uint64 start = SDL_GetTicks64();
  host.Delay(40);
  EXPECT_GE(SDL_GetTicks64() - start, 40u);
  EXPECT_EQ(host.ReadKey().ascii, 'x');
}

TEST_F(SdlHostTest, CtrlPauseBreaksAtTheNextRead) {
  SdlHost host;
  VideoMemory video(Adapter::Ega);
  Open(host, video);
  host.SetBreakHandler(OnBreak);
  PushKey(SDL_SCANCODE_PAUSE);  // Pause alone is nothing
  PushText("a");
  EXPECT_EQ(host.ReadKey().ascii, 'a');
  PushKey(SDL_SCANCODE_PAUSE, KMOD_LCTRL);
  PushText("b");
  EXPECT_THROW(host.ReadKey(), BreakTaken);
  EXPECT_EQ(breaksTaken, 1);
  EXPECT_EQ(host.ReadKey().ascii, 'b');

  PushKey(SDL_SCANCODE_PAUSE, KMOD_RCTRL);
  EXPECT_THROW(host.Delay(10), BreakTaken);
  EXPECT_EQ(breaksTaken, 2);
}

// The close button and Alt+F4 end nothing by themselves: the program's quit
// handler hears of the request at its next key wait, delay or present, and
// decides (it offers to save first when work would be lost).
TEST_F(SdlHostTest, ClosingTheWindowIsAQuitRequestForTheProgram) {
  SdlHost host;
  VideoMemory video(Adapter::Ega);
  Open(host, video);
  static int quits;
  quits = 0;
  host.SetQuitHandler([] {
    ++quits;
    throw BreakTaken{};
  });
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  PushText("a");
  EXPECT_THROW(host.ReadKey(), BreakTaken);
  EXPECT_FALSE(exitState().ending);
  EXPECT_EQ(host.ReadKey().ascii, 'a');
  SDL_PushEvent(&quit);
  EXPECT_THROW(host.Delay(10), BreakTaken);
  SDL_PushEvent(&quit);
  EXPECT_THROW(host.Present(), BreakTaken);
  EXPECT_EQ(quits, 3);
  EXPECT_EQ(host.quitRequests(), 3);
}

TEST_F(SdlHostTest, PresentsTheVisualPageInTheCurrentPaletteOnA4To3Area) {
  SdlHost host;
  VideoMemory video(Adapter::Ega);
  Open(host, video);
  SDL_Window* window = TheWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "TALMO2");
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE);

  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) video.setPixel(1, x, y, 14);
  visual = 1;
  host.Present();
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  // Without a bar the picture is the whole window, 4:3.
  EXPECT_EQ(host.layout().picture, (PixelRect{0, 0, w, h}));
  EXPECT_EQ(w * 3, h * 4);
  EXPECT_EQ(WindowPixel(window, w / 2, h / 2), 0xFFFF55u);

  video.palette[14] = 1;
  host.Present();
  EXPECT_EQ(WindowPixel(window, w / 2, h / 2), 0x0000AAu);

  // A wider window keeps the 4:3 picture in the middle, black at the sides.
  SDL_SetWindowSize(window, 1200, 720);
  host.Present();
  SDL_GetWindowSize(window, &w, &h);
  ASSERT_EQ(w, 1200);
  // The 640 x 480 area scaled by 1.5 is 960 pixels wide: 120 window pixels
  // of black on either side.
  EXPECT_EQ(host.layout().picture, (PixelRect{120, 0, 960, 720}));
  EXPECT_EQ(WindowPixel(window, 600, 360), 0x0000AAu);
  EXPECT_EQ(WindowPixel(window, 130, 360), 0x0000AAu);
  EXPECT_EQ(WindowPixel(window, 110, 360), 0x000000u);

  visual = 0;
  host.Present();
  EXPECT_EQ(WindowPixel(window, 600, 360), 0x000000u);
}

TEST(SdlScaling, WholeFactorsAndDefaultWindow) {
  const struct {
    int nativeW, nativeH, areaW, areaH;
    SharpScale scale;
  } areas[] = {
      {640, 350, 640, 480, {1, 1}},   {640, 350, 960, 720, {1, 2}},   {640, 350, 1280, 960, {2, 2}},
      {640, 350, 1400, 1050, {2, 3}}, {640, 350, 1920, 1440, {3, 4}}, {720, 348, 720, 540, {1, 1}},
      {720, 348, 1440, 1080, {2, 3}}, {640, 350, 320, 240, {1, 1}},
  };
  for (const auto& a : areas) {
    const SharpScale s = SharpScaleFor(a.nativeW, a.nativeH, a.areaW, a.areaH);
    EXPECT_EQ(s.x, a.scale.x) << a.areaW << " x " << a.areaH;
    EXPECT_EQ(s.y, a.scale.y) << a.areaW << " x " << a.areaH;
  }
  // The window k * w wide and k * w * 3 / 4 high within 90 % of the desktop.
  const struct {
    int nativeW, desktopW, desktopH, k;
  } windows[] = {
      {640, 1920, 1080, 2}, {720, 1920, 1080, 1}, {640, 1280, 800, 1}, {640, 2560, 1440, 2},
      {720, 2560, 1440, 2}, {640, 3840, 2160, 4}, {640, 0, 0, 1},
  };
  for (const auto& w : windows)
    EXPECT_EQ(DefaultWindowScale(w.nativeW, w.desktopW, w.desktopH), w.k) << w.desktopW << " x " << w.desktopH;
}

// Columns of white and black, one pixel each: in a window of twice the
// native width every native pixel is two window pixels of its own colour,
// with nothing in between; at another size the whole factors follow the
// area.
TEST_F(SdlHostTest, PixelsStayCrispAtWholeMultiples) {
  SdlHost host;
  // The offscreen driver's GL surface keeps the size the window opened
  // with; SDL's own renderer follows the window. (SDL_Quit drops the hint.)
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  VideoMemory video(Adapter::Ega);
  Open(host, video);
  SDL_Window* window = TheWindow();
  ASSERT_NE(window, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w % 640, 0);
  EXPECT_EQ(h, w * 3 / 4);

  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; x += 2) video.setPixel(0, x, y, 15);
  SDL_SetWindowSize(window, 1280, 960);
  host.Present();
  EXPECT_EQ(host.sharpScale(), (SharpScale{2, 2}));
  int exact = 0;
  for (int x = 0; x < 1280; ++x) exact += WindowPixel(window, x, 481) == ((x / 2) % 2 == 0 ? 0xFFFFFFu : 0u);
  EXPECT_EQ(exact, 1280);

  SDL_SetWindowSize(window, 1400, 1050);
  host.Present();
  EXPECT_EQ(host.sharpScale(), (SharpScale{2, 3}));
  SDL_SetWindowSize(window, 700, 525);
  host.Present();
  EXPECT_EQ(host.sharpScale(), (SharpScale{1, 1}));
}

// Without a display SDL would fall back to its offscreen driver, whose
// window nobody sees: unless SDL_VIDEODRIVER asks for such a driver, the
// adapter is not detected.
TEST_F(SdlHostTest, WithoutADisplayNoHiddenWindowIsTaken) {
  struct SavedVariable {
    const char* name;
    std::string value;
    bool set;
  };
  std::vector<SavedVariable> saved;
  for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(name);
    saved.push_back({name, v ? v : "", v != nullptr});
    unsetenv(name);
  }
  {
    SdlHost host;
    Adapter adapter = Adapter::Ega;
    const int detected = host.DetectAdapter(adapter);
    if (detected == 0) {
      // A display of another kind was found (a console framebuffer): it
      // must be one that shows the picture.
      const char* driver = SDL_GetCurrentVideoDriver();
      ASSERT_NE(driver, nullptr);
      EXPECT_STRNE(driver, "offscreen");
      EXPECT_STRNE(driver, "dummy");
    } else {
      EXPECT_EQ(detected, grNotDetected);
      VideoMemory video(Adapter::Ega);
      EXPECT_EQ(host.OpenDisplay(video), grNotDetected);
    }
  }
  for (const SavedVariable& v : saved)
    if (v.set) setenv(v.name, v.value.c_str(), 1);
  // Asked for by name, the offscreen driver is taken.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SdlHost host;
  Adapter adapter = Adapter::Ega;
  EXPECT_EQ(host.DetectAdapter(adapter), 0);
}

TEST_F(SdlHostTest, HerculesModeAlsoFillsA4To3Area) {
  SdlHost host(Adapter::Hercules);
  VideoMemory video(Adapter::Hercules);
  Open(host, video);
  host.Present();
  int w = 0, h = 0;
  SDL_GetWindowSize(TheWindow(), &w, &h);
  EXPECT_EQ(w % 720, 0);
  EXPECT_EQ(host.layout().picture, (PixelRect{0, 0, w, w * 3 / 4}));
  host.CloseDisplay();
  EXPECT_EQ(TheWindow(), nullptr);
  host.Present();  // no window: nothing to show, nothing breaks
}

// On a machine without a sound device (ALSA's driver finds no card) the
// sound libraries' own reports stay off the error stream: one line of the
// program's says the speaker is silent, and the program runs. The window
// shows the program's icon.
TEST_F(SdlHostTest, WithoutSoundOneLineSaysSoAndTheWindowHasItsIcon) {
  const std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  for (const char* tried : {"alsa", "no-such-driver"}) {
    SCOPED_TRACE(tried);
    setenv("SDL_AUDIODRIVER", tried, 1);
    ::testing::internal::CaptureStderr();
    {
      SdlHost host;
      const std::string said = ::testing::internal::GetCapturedStderr();
      if (host.hasAudio()) {
        EXPECT_EQ(said, "");
      } else {
        EXPECT_EQ(said.rfind("TALMO2: no sound device, the speaker stays silent", 0), 0u) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      }
      VideoMemory video(Adapter::Ega);
      Open(host, video);
      EXPECT_TRUE(host.hasIcon());
      host.ToneOn(1000);
      host.Delay(10);
      host.ToneOff();
    }
  }
  setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
}

TEST_F(SdlHostTest, SpeakerClockAndConsole) {
  SdlHost host;
  host.ToneOn(1000);
  host.Delay(20);
  host.ToneOff();
  const long now = host.TimeOfDaySeconds();
  EXPECT_GE(now, 0);
  EXPECT_LT(now, 86400);
  ::testing::internal::CaptureStdout();
  host.ConsoleWrite("Вы уверены^3?\n"_cp866);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Вы уверены^3?\n");
}

}  // namespace
}  // namespace talmo

// The mouse in the window, through SDL's own event queue: clicks on the
// picture and on the key bar, the right button and the wheel come back from
// ReadKey as the keys the program receives, at several window sizes (with
// black borders at the sides, above and below). F11's picture of the screen
// and the sound switch with its memory.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/base_state.h"
#include "devtools/golden/pictures.h"
#include "platform/cp866.h"
#include "platform/key_wait.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/window_settings.h"
#include "text/label_painter.h"

namespace talmo {
namespace {

namespace fs = std::filesystem;

using Keys = std::vector<std::pair<int, int>>;

constexpr int kChoose = kChooseItemScan;

// A menu of three buttons in a row, as the main menu's, with Esc leading
// nowhere.
KeyWait MainMenuLike() {
  KeyWait w;
  w.kind = WaitKind::kMenu;
  w.help = true;
  w.targets = {{20, 240, 229, 265, 1}, {266, 240, 415, 265, 2}, {452, 240, 619, 265, 3}};
  w.current = 1;
  return w;
}

// A fresh folder of the test's own, made the working folder while it lives.
class ScratchFolder {
 public:
  ScratchFolder() : saved_(fs::current_path()) {
    path_ = fs::temp_directory_path() / ("talmo2-sdl-" + std::to_string(getpid()) + "-" + std::to_string(++count_));
    fs::remove_all(path_);
    fs::create_directories(path_);
    fs::current_path(path_);
  }
  ~ScratchFolder() {
    fs::current_path(saved_);
    fs::remove_all(path_);
  }
  const fs::path& path() const { return path_; }

 private:
  inline static int count_ = 0;
  fs::path saved_, path_;
};

class SdlMouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetBaseState();
    // SDL's own renderer follows the window's size under the offscreen
    // driver (its GL surface would keep the first one).
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }

  SdlHostOptions Options(Adapter adapter = Adapter::Ega) const {
    SdlHostOptions o;
    o.adapter = adapter;
    o.painter = PaintLabel;
    o.settingsPath = (folder_.path() / "window.cfg").string();
    return o;
  }

  void Open(SdlHost& host, VideoMemory& video) {
    Adapter adapter = Adapter::Ega;
    ASSERT_EQ(host.DetectAdapter(adapter), 0) << SDL_GetError();
    ASSERT_EQ(host.OpenDisplay(video), 0) << SDL_GetError();
    host.Attach(&video, &visual_);
    window_ = nullptr;
    for (Uint32 id = 1; id < 1000 && !window_; ++id) window_ = SDL_GetWindowFromID(id);
    ASSERT_NE(window_, nullptr);
  }

  void Resize(SdlHost& host, int w, int h) {
    SDL_SetWindowSize(window_, w, h);
    host.Present();
  }

  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }

  void Button(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(window_);
    e.button.button = button;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }

  void Wheel(int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(window_);
    e.wheel.y = y;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(e);
  }

  void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window_);
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
  }

  void Key(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = code;
    Push(e);
  }

  // A letter after the events: what comes before it is what they sent.
  void Mark() {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.text[0] = '~';
    Push(e);
  }

  // The keys up to the mark, each read at the wait as the keyboard layer
  // describes it before every key.
  Keys ReadToMark(SdlHost& host) {
    Keys got;
    for (int i = 0; i < 100; ++i) {
      host.DescribeWait(wait_);
      const KeyPair k = host.ReadKey();
      if (k.ascii == '~' && k.scan == 0) return got;
      got.emplace_back(k.ascii, k.scan);
    }
    ADD_FAILURE() << "no mark";
    return got;
  }

  // The window point in the middle of adapter pixel (x, y).
  static std::pair<int, int> PointOf(const SdlHost& host, int x, int y, int nativeW, int nativeH) {
    const PixelRect& p = host.layout().picture;
    return {p.x + static_cast<int>((x + 0.5) * p.w / nativeW), p.y + static_cast<int>((y + 0.5) * p.h / nativeH)};
  }

  // The window point in the middle of the bar entry whose label is `cp866`.
  static std::pair<int, int> EntryPoint(const SdlHost& host, std::string_view cp866, int nativeW) {
    const WindowBar* bar = host.bar();
    const PixelRect& s = host.layout().barStrip;
    for (int i = 0; bar && i < 64; ++i) {
      const BarBox b = bar->EntryBox(i);
      if (b == BarBox{}) continue;
      if (bar->EntryAt((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2) != i) continue;
      if (bar->label(i) != cp866) continue;
      return {s.x + ((b.x1 + b.x2) / 2 * s.w + s.w / 2) / nativeW, s.y + ((b.y1 + b.y2) / 2 * s.h + s.h / 2) / kBarRows};
    }
    ADD_FAILURE() << "no entry " << Cp866ToUtf8(std::string(cp866));
    return {-1, -1};
  }

  ScratchFolder folder_;
  SDL_Window* window_ = nullptr;
  int visual_ = 0;
  KeyWait wait_;
};

// At each size the menu's items are clicked where the picture shows them,
// whatever the borders and the scale.
TEST_F(SdlMouseTest, ClicksChooseItemsAndTheWheelAndRightButtonAreKeys) {
  SdlHost host(Options());
  VideoMemory video(Adapter::Ega);
  Open(host, video);
  const std::pair<int, int> sizes[] = {{640, 510}, {1280, 1020}, {1200, 720}, {800, 1000}, {1920, 1080}, {500, 300}};
  for (const auto& [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    Resize(host, w, h);
    wait_ = MainMenuLike();
    host.DescribeWait(wait_);
    const PixelRect p = host.layout().picture;
    ASSERT_GT(p.w, 0);

    const auto [x1, y1] = PointOf(host, 20, 240, 640, 350);    // the first button's corner
    const auto [x3, y3] = PointOf(host, 619, 265, 640, 350);   // the last one's
    const auto [xm, ym] = PointOf(host, 240, 250, 640, 350);   // between two buttons
    Button(x1, y1);
    Button(x3, y3);  // a second click before the first key was read
    Mark();
    EXPECT_EQ(ReadToMark(host), (Keys{{1, kChoose}}));
    Button(x3, y3);
    Button(xm, ym, SDL_BUTTON_LEFT);   // beside the items: nothing
    Button(x1, y1, SDL_BUTTON_RIGHT);  // Esc leads nowhere here: nothing
    Mark();
    EXPECT_EQ(ReadToMark(host), (Keys{{3, kChoose}}));

    // A notch away from the user is Up, two towards the user two Downs.
    Wheel(1);
    Mark();
    EXPECT_EQ(ReadToMark(host), (Keys{{0, 72}}));
    Wheel(-2);
    Mark();
    EXPECT_EQ(ReadToMark(host), (Keys{{0, 80}, {0, 80}}));

    // The borders choose nothing: left of the picture (or above it where
    // the window is tall).
    if (p.x > 0) Button(p.x - 1, p.y + p.h / 2);
    if (p.y > 0) Button(p.x + p.w / 2, p.y - 1);
    Mark();
    EXPECT_EQ(ReadToMark(host), Keys{});

    // Where Esc leads somewhere the right button is Esc; at a wait for any
    // key a click anywhere on the picture goes on.
    wait_ = KeyWait{};
    wait_.escape = true;
    host.DescribeWait(wait_);
    Button(xm, ym, SDL_BUTTON_RIGHT);
    Mark();
    EXPECT_EQ(ReadToMark(host), (Keys{{27, 0}}));
    Button(x3, y3);
    Mark();
    EXPECT_EQ(ReadToMark(host), (Keys{{13, 0}}));
  }
}

// The bar's strip at the picture's whole factors, nearest: every strip pixel
// a uniform block of 2 x 2 window pixels at twice the native width; in full
// screen on 1920 x 1080 the strip (1280 wide) stands in the middle of the bar
// and its first and last columns fill the bar out to the picture's width.
TEST_F(SdlMouseTest, TheBarIsCrispAtThePicturesWholeFactors) {
  SdlHost host(Options());
  VideoMemory video(Adapter::Ega);
  Open(host, video);
  wait_ = MainMenuLike();
  for (const auto& [w, h] : {std::pair{1280, 1020}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    Resize(host, w, h);
    host.DescribeWait(wait_);
    host.Present();
    const WindowLayout l = host.layout();
    ASSERT_EQ(l.scale, (SharpScale{2, 2}));
    ASSERT_EQ(l.barStrip.w, 1280);
    ASSERT_EQ(l.barStrip.h, 60);
    std::vector<uint32_t> shown(static_cast<size_t>(w) * h);
    SDL_Renderer* renderer = SDL_GetRenderer(window_);
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), w * 4), 0);
    auto at = [&](int x, int y) { return shown[static_cast<size_t>(y) * w + x] & 0xFFFFFFu; };
    const PixelRect& s = l.barStrip;
    int uneven = 0, inked = 0;
    for (int y = s.y; y < s.y + s.h; y += 2)
      for (int x = s.x; x < s.x + s.w; x += 2) {
        const uint32_t c = at(x, y);
        uneven += at(x + 1, y) != c || at(x, y + 1) != c || at(x + 1, y + 1) != c;
        inked += c == 0;
      }
    EXPECT_EQ(uneven, 0);
    EXPECT_GT(inked, 0);  // the labels' letters
    EXPECT_EQ(at(s.x + 640, s.y), 0xFFFF55u);          // the lit top edge
    EXPECT_EQ(at(s.x + 640, s.y + s.h - 1), 0x555555u);  // the shadowed bottom one
    EXPECT_EQ(at(s.x + 4, s.y + 30), 0xAAAA00u);       // the panel
    for (int y = s.y; y < s.y + s.h; ++y) {
      for (int x = l.bar.x; x < s.x; ++x) ASSERT_EQ(at(x, y), at(s.x, y)) << x << "," << y;
      for (int x = s.x + s.w; x < l.bar.x + l.bar.w; ++x) ASSERT_EQ(at(x, y), at(s.x + s.w - 1, y)) << x << "," << y;
    }
    // Below the picture and beside the bar the window is black.
    if (l.bar.x > 0) {
      EXPECT_EQ(at(l.bar.x - 1, s.y + 10), 0u);
    }
  }
}

// Clicks while the program is not at a wait (during a delay) would land on
// a screen nobody sees: they send nothing. Between waits the bar names only
// what works at any time.
TEST_F(SdlMouseTest, AClickOutsideAWaitSendsNothing) {
  SdlHost host(Options());
  VideoMemory video(Adapter::Ega);
  Open(host, video);
  wait_ = MainMenuLike();
  const auto [x, y] = PointOf(host, 100, 250, 640, 350);
  Button(x, y);  // before any wait was described
  host.Delay(5);
  host.DescribeWait(wait_);
  Mark();
  EXPECT_EQ(ReadToMark(host), Keys{});
  // Meanwhile the bar names no key of the program's, only the host's own.
  EXPECT_EQ(host.bar()->label(0), std::string("звук: вкл"_cp866));
  EXPECT_EQ(host.bar()->label(1), std::string("F11 - снимок"_cp866));
  EXPECT_EQ(host.bar()->label(2), "");
  host.DescribeWait(wait_);
  EXPECT_EQ(host.bar()->label(0), std::string("←"_cp866));
}

// The bar's entries are the keys they name, at the window's scales; on the
// Hercules adapter too.
TEST_F(SdlMouseTest, BarEntriesAreTheirKeys) {
  for (Adapter adapter : {Adapter::Ega, Adapter::Hercules}) {
    SCOPED_TRACE(adapter == Adapter::Ega ? "EGA" : "Hercules");
    SdlHost host(Options(adapter));
    VideoMemory video(adapter);
    Open(host, video);
    const int nativeW = video.width();
    for (const auto& [w, h] : {std::pair{nativeW, nativeW * 3 / 4 + 30}, std::pair{1920, 1080}}) {
      SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
      Resize(host, w, h);
      wait_ = KeyWait{};
      wait_.kind = WaitKind::kYesNo;
      wait_.help = true;
      host.DescribeWait(wait_);
      host.Present();
      const auto yes = EntryPoint(host, "Д или Enter - да"_cp866, nativeW);
      const auto no = EntryPoint(host, "Н - нет"_cp866, nativeW);
      const auto help = EntryPoint(host, "F1 - помощь"_cp866, nativeW);
      Button(yes.first, yes.second);
      Mark();
      EXPECT_EQ(ReadToMark(host), (Keys{{static_cast<uint8_t>("Д"_cp866[0]), 0}}));
      Button(no.first, no.second);
      Mark();
      EXPECT_EQ(ReadToMark(host), (Keys{{static_cast<uint8_t>("Н"_cp866[0]), 0}}));
      Button(help.first, help.second);
      Mark();
      EXPECT_EQ(ReadToMark(host), (Keys{{0, 59}}));
      // The right button on the bar, and the bar's panel beside the
      // entries, are nothing.
      Button(help.first, help.second, SDL_BUTTON_RIGHT);
      Button(host.layout().bar.x + host.layout().bar.w - 2, help.second);
      Mark();
      EXPECT_EQ(ReadToMark(host), Keys{});

      // In a formula line: F3, the indices' arrows and Ctrl-Enter.
      wait_ = KeyWait{};
      wait_.kind = WaitKind::kFormulaLine;
      wait_.greek = true;
      host.DescribeWait(wait_);
      host.Present();
      for (const auto& [label, key] : {std::pair{"F3 и буква - греческая буква"_cp866, std::pair{0, 61}},
                                       std::pair{"↓ нижний индекс"_cp866, std::pair{0, 80}},
                                       std::pair{"↑ обратно"_cp866, std::pair{0, 72}},
                                       std::pair{"Ctrl-Enter - уровни"_cp866, std::pair{10, 0}},
                                       std::pair{"Enter - готово"_cp866, std::pair{13, 0}}}) {
        host.DescribeWait(wait_);
        const auto at = EntryPoint(host, label, nativeW);
        Button(at.first, at.second);
        Mark();
        EXPECT_EQ(ReadToMark(host), Keys{key}) << Cp866ToUtf8(label);
      }
    }
  }
}

// The pointer over an entry raises it; off the bar it is flat again.
TEST_F(SdlMouseTest, TheEntryUnderThePointerIsRaised) {
  SdlHost host(Options());
  VideoMemory video(Adapter::Ega);
  Open(host, video);
  wait_ = MainMenuLike();
  host.DescribeWait(wait_);
  host.Present();
  const auto help = EntryPoint(host, "F1 - помощь"_cp866, 640);
  Motion(help.first, help.second);
  Mark();
  EXPECT_EQ(ReadToMark(host), Keys{});
  // Read at a wait, the mark leaves only the host's entries, and F1 is gone;
  // at the next wait it is back under the pointer, raised.
  EXPECT_EQ(host.bar()->hover(), -1);
  host.DescribeWait(wait_);
  ASSERT_NE(host.bar()->hover(), -1);
  EXPECT_EQ(host.bar()->label(host.bar()->hover()), std::string("F1 - помощь"_cp866));
  // "выбор" names the arrows and is no key of its own: nothing is raised.
  const auto word = EntryPoint(host, "выбор"_cp866, 640);
  Motion(word.first, word.second);
  Mark();
  EXPECT_EQ(ReadToMark(host), Keys{});
  host.DescribeWait(wait_);
  EXPECT_EQ(host.bar()->hover(), -1);
}

TEST_F(SdlMouseTest, WithoutTheBarThePictureIsTheWindow) {
  SdlHostOptions o = Options();
  o.bar = false;
  SdlHost host(o);
  VideoMemory video(Adapter::Ega);
  Open(host, video);
  EXPECT_EQ(host.bar(), nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  EXPECT_EQ(w * 3, h * 4);
  host.Present();
  EXPECT_EQ(host.layout().bar, PixelRect{});
  // A click at the bottom of the window is on the picture: the last row.
  wait_ = KeyWait{};
  host.DescribeWait(wait_);
  Button(w / 2, h - 1);
  Mark();
  EXPECT_EQ(ReadToMark(host), (Keys{{13, 0}}));
  // F11's note goes to the window's title for the moment.
  Key(SDL_SCANCODE_F11);
  Mark();
  EXPECT_EQ(ReadToMark(host), Keys{});
  EXPECT_EQ(std::string(SDL_GetWindowTitle(window_)).rfind("TALMO2 - Снимок экрана сохранён в файле talmo2-", 0), 0u)
      << SDL_GetWindowTitle(window_);
}

// F11 saves the shown page twice as large, every pixel a block of 2 x 2, in
// the working folder, says so in the bar, and is no key of the program's.
TEST_F(SdlMouseTest, F11SavesTheShownPageAsAPicture) {
  SdlHost host(Options());
  VideoMemory video(Adapter::Ega);
  Open(host, video);
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) video.setPixel(1, x, y, (x + y) % 3 == 0 ? 14 : 1);
  video.setPixel(1, 639, 349, 4);
  visual_ = 1;
  wait_ = MainMenuLike();
  host.DescribeWait(wait_);
  host.Present();
  Key(SDL_SCANCODE_F11);
  Mark();
  EXPECT_EQ(ReadToMark(host), Keys{});

  std::vector<fs::path> saved;
  for (const auto& entry : fs::directory_iterator(folder_.path()))
    if (entry.path().extension() == ".png") saved.push_back(entry.path());
  ASSERT_EQ(saved.size(), 1u);
  const std::string name = saved[0].filename().string();
  // talmo2-YYYYMMDD-HHMMSS.png
  ASSERT_EQ(name.size(), 26u) << name;
  EXPECT_EQ(name.substr(0, 7), "talmo2-");
  EXPECT_EQ(name[15], '-');
  EXPECT_EQ(name.substr(22), ".png");
  const auto picture = golden::ReadPicture(saved[0].string());
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width, 1280);
  ASSERT_EQ(picture->height, 700);
  auto rgb = [&](int x, int y) {
    const size_t i = (static_cast<size_t>(y) * picture->width + x) * 3;
    return picture->rgb[i] << 16 | picture->rgb[i + 1] << 8 | picture->rgb[i + 2];
  };
  int wrong = 0;
  for (int y = 0; y < 700; ++y)
    for (int x = 0; x < 1280; ++x) {
      const int nx = x / 2, ny = y / 2;
      const int expected = nx == 639 && ny == 349 ? 0xAA0000 : (nx + ny) % 3 == 0 ? 0xFFFF55 : 0x0000AA;
      wrong += rgb(x, y) != expected;
    }
  EXPECT_EQ(wrong, 0);
  ASSERT_NE(host.bar(), nullptr);
  EXPECT_EQ(host.bar()->note(), "Снимок экрана сохранён в файле "_cp866 + name);
  // A click on the note brings the entries back (and is no key).
  const PixelRect bar = host.layout().bar;
  Button(bar.x + bar.w / 2, bar.y + bar.h / 2);
  Mark();
  EXPECT_EQ(ReadToMark(host), Keys{});
  EXPECT_FALSE(host.bar()->showsNote());

  // A second picture in the same second keeps the first.
  const std::string again = "talmo2-" + name.substr(7, 15) + "-2.png";
  fs::rename(saved[0], folder_.path() / "keep.png");
  std::ofstream(folder_.path() / name) << "taken";
  std::ofstream(folder_.path() / again) << "taken";
  // (Both names taken: the picture goes under the next number, or, if the
  // second has turned meanwhile, under the new second's name.)
  Key(SDL_SCANCODE_F11);
  Mark();
  EXPECT_EQ(ReadToMark(host), Keys{});
  std::ifstream first(folder_.path() / name);
  std::string kept;
  first >> kept;
  EXPECT_EQ(kept, "taken");
  int pictures = 0;
  for (const auto& entry : fs::directory_iterator(folder_.path()))
    pictures += entry.path().extension() == ".png" && golden::ReadPicture(entry.path().string()).has_value();
  EXPECT_EQ(pictures, 2);  // keep.png and the new one
}

// A working folder where no file can be made, even by the superuser.
TEST_F(SdlMouseTest, AFolderThatCannotBeWrittenGetsANote) {
  if (!fs::is_directory("/proc/self")) GTEST_SKIP() << "no /proc";
  SdlHost host(Options());
  VideoMemory video(Adapter::Ega);
  Open(host, video);
  wait_ = MainMenuLike();
  fs::current_path("/proc");
  Key(SDL_SCANCODE_F11);
  Mark();
  EXPECT_EQ(ReadToMark(host), Keys{});
  fs::current_path(folder_.path());
  ASSERT_TRUE(host.bar()->showsNote());
  EXPECT_EQ(host.bar()->note(), std::string("Снимок экрана сохранить не удалось"_cp866));
}

TEST(SdlPictureName, TheTimeInTheName) {
  std::tm t{};
  t.tm_year = 2027 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 3;
  t.tm_hour = 7;
  t.tm_min = 5;
  t.tm_sec = 9;
  EXPECT_EQ(PictureFileName(t), "talmo2-20270103-070509.png");
}

// The bar's "звук" silences the speaker and sounds it again, and the
// settings file keeps the last choice for the next start; --mute silences a
// start without changing what is kept.
TEST_F(SdlMouseTest, TheSoundSwitchIsRemembered) {
  const std::string settings = Options().settingsPath;
  {
    SdlHost host(Options());
    EXPECT_FALSE(host.muted());
    VideoMemory video(Adapter::Ega);
    Open(host, video);
    wait_ = MainMenuLike();
    host.DescribeWait(wait_);
    host.Present();
    const auto sound = EntryPoint(host, "звук: вкл"_cp866, 640);
    Button(sound.first, sound.second);
    Mark();
    EXPECT_EQ(ReadToMark(host), Keys{});
    EXPECT_TRUE(host.muted());
    EXPECT_EQ(ReadWindowSettings(settings), WindowSettings{true});
    EntryPoint(host, "звук: выкл"_cp866, 640);  // the entry says so
  }
  {
    SdlHost host(Options());
    EXPECT_TRUE(host.muted());
    VideoMemory video(Adapter::Ega);
    Open(host, video);
    host.DescribeWait(wait_);
    host.Present();
    const auto sound = EntryPoint(host, "звук: выкл"_cp866, 640);
    Button(sound.first, sound.second);
    Mark();
    EXPECT_EQ(ReadToMark(host), Keys{});
    EXPECT_FALSE(host.muted());
  }
  EXPECT_EQ(ReadWindowSettings(settings), WindowSettings{false});
  SdlHostOptions mute = Options();
  mute.mute = true;
  {
    SdlHost host(mute);
    EXPECT_TRUE(host.muted());
  }
  EXPECT_EQ(ReadWindowSettings(settings), WindowSettings{false});
  // Settings that cannot be kept change nothing else.
  mute.settingsPath = (folder_.path() / "no-such-folder" / "window.cfg").string();
  mute.mute = false;
  SdlHost host(mute);
  EXPECT_FALSE(host.muted());
}

TEST(WindowSettings, ReadAndWritten) {
  ScratchFolder folder;
  const std::string path = (folder.path() / "window.cfg").string();
  const struct {
    const char* text;
    bool muted;
  } cases[] = {
      {"sound=off\n", true},
      {"sound=off\r\n", true},
      {"sound=on\n", false},
      {"something=else\nsound=off", true},
      {"sound=off\nsound=on\n", false},
      {"sound = off\n", false},
      {"", false},
      {"\xff\xfe\x00garbage", false},
  };
  for (const auto& c : cases) {
    std::ofstream(path, std::ios::binary) << c.text;
    EXPECT_EQ(ReadWindowSettings(path).muted, c.muted) << c.text;
  }
  // More than a few kilobytes is no settings file.
  std::ofstream(path, std::ios::binary) << "sound=off\n" << std::string(5000, '#');
  EXPECT_FALSE(ReadWindowSettings(path).muted);
  EXPECT_FALSE(ReadWindowSettings((folder.path() / "missing").string()).muted);
  EXPECT_FALSE(ReadWindowSettings(folder.path().string()).muted);  // a folder
  EXPECT_FALSE(ReadWindowSettings("").muted);

  ASSERT_TRUE(WriteWindowSettings(path, {true}));
  EXPECT_TRUE(ReadWindowSettings(path).muted);
  ASSERT_TRUE(WriteWindowSettings(path, {false}));
  EXPECT_FALSE(ReadWindowSettings(path).muted);
  EXPECT_FALSE(fs::exists(path + ".new"));
  EXPECT_FALSE(WriteWindowSettings((folder.path() / "none" / "window.cfg").string(), {true}));
  EXPECT_FALSE(WriteWindowSettings("", {true}));
}

}  // namespace
}  // namespace talmo

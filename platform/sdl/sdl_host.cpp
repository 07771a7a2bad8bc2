#include "platform/sdl/sdl_host.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/key_bar.h"
#include "platform/pc_keys.h"
#include "platform/png.h"
#include "platform/pointer.h"
#include "platform/sdl/window_settings.h"

namespace talmo {

namespace {

constexpr const char* kTitle = "TALMO2";
constexpr int kSampleRate = 44100;
constexpr int16_t kToneAmplitude = 4000;
constexpr Uint32 kIdleWaitMs = 100;
// How long a note stays in the bar (or the window's title without a bar).
constexpr Uint64 kNoteMs = 3000;
// A picture of the screen is the shown page at twice its size.
constexpr int kPictureFactor = 2;

constexpr KeyPair kNone{0, 0};
constexpr KeyPair Chr(uint8_t ascii) { return {ascii, 0}; }

// SDL's scan codes are the USB usages the table of PC keys is written in.
static_assert(SDL_SCANCODE_C == 6 && SDL_SCANCODE_RETURN == 40 && SDL_SCANCODE_F1 == 58 &&
              SDL_SCANCODE_F10 == 67 && SDL_SCANCODE_HOME == 74 && SDL_SCANCODE_UP == 82 &&
              SDL_SCANCODE_KP_ENTER == 88 && SDL_SCANCODE_KP_PERIOD == 99);

// The window's icon: a name plate of the program's panels, screwed on at its
// corners, in the colours of the title strip on the colour adapter: the
// panel colour (k black, p panel, a the accent of the lit edges and screws,
// g the grey of the shadowed ones).
constexpr int kIconSize = 32;
constexpr std::array<std::string_view, kIconSize> kIconRows = {{
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
    "kaaaaaaaaaaaaaaaaaaaaaaaaaaaaaak",
    "kappppppppppppppppppppppppppppgk",
    "kappaagppppppppppppppppppaagppgk",
    "kapaaaagppppppppppppppppaaaagpgk",
    "kapakkkgppppppppppppppppakkkgpgk",
    "kapgaaagppppppppppppppppgaaagpgk",
    "kappgggppppppppppppppppppgggppgk",
    "kappppppppppppppppppppppppppppgk",
    "kapppkkkkkkkkkkpppkkkkkkkpppppgk",
    "kapppkkkkkkkkkkppkkkkkkkkkppppgk",
    "kapppkkkkkkkkkkppkkkpppkkkppppgk",
    "kappppppkkkkpppppppppppkkkppppgk",
    "kappppppkkkkpppppppppppkkkppppgk",
    "kappppppkkkkppppppppppkkkkppppgk",
    "kappppppkkkkpppppppppkkkkpppppgk",
    "kappppppkkkkppppppppkkkkppppppgk",
    "kappppppkkkkpppppppkkkkpppppppgk",
    "kappppppkkkkppppppkkkkppppppppgk",
    "kappppppkkkkpppppkkkkpppppppppgk",
    "kappppppkkkkpppppkkkppppppppppgk",
    "kappppppkkkkpppppkkkkkkkkkppppgk",
    "kappppppkkkkpppppkkkkkkkkkppppgk",
    "kappppppppppppppppppppppppppppgk",
    "kappaagppppppppppppppppppaagppgk",
    "kapaaaagppppppppppppppppaaaagpgk",
    "kapakkkgppppppppppppppppakkkgpgk",
    "kapgaaagppppppppppppppppgaaagpgk",
    "kappgggppppppppppppppppppgggppgk",
    "kappppppppppppppppppppppppppppgk",
    "kagggggggggggggggggggggggggggggk",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
}};

constexpr bool IconRowsWellFormed() {
  for (std::string_view row : kIconRows) {
    if (row.size() != kIconSize) return false;
    for (char c : row)
      if (c != 'k' && c != 'p' && c != 'a' && c != 'g') return false;
  }
  return true;
}
static_assert(IconRowsWellFormed(), "every row of the icon has 32 known colours");

constexpr uint32_t IconColour(char c) {
  switch (c) {
    case 'p': return 0xFFAAAA00u;
    case 'a': return 0xFFFFFF55u;
    case 'g': return 0xFF555555u;
    default: return 0xFF000000u;
  }
}

// The sound libraries that SDL tries in turn report every missing device on
// the error stream, line after line (ALSA alone prints eight on a machine
// without a sound card). They are kept quiet while the sound starts; the
// program says in a line of its own whether it has to go without.
class QuietErrorStream {
 public:
  QuietErrorStream() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) close(nowhere);
  }
  ~QuietErrorStream() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietErrorStream(const QuietErrorStream&) = delete;
  QuietErrorStream& operator=(const QuietErrorStream&) = delete;

 private:
  int saved_ = -1;
};

// Printable characters come through text input instead, in whatever layout
// the user types.
KeyPair TranslateKey(const SDL_Keysym& key) {
  const PcKeyRow* row = PcKeyByUsage(key.scancode);
  if (!row || (row->keypad && (key.mod & KMOD_NUM))) return kNone;
  return PcKeyPair(*row, key.mod & KMOD_SHIFT, key.mod & KMOD_CTRL, key.mod & KMOD_ALT);
}

// SDL's video drivers that show no window; a run on them would wait for keys
// nobody can type.
bool ShowsNoWindow(const char* driver) {
  // SDL names no current driver when video is not initialised, which counts as no window too.
  if (!driver) return true;
  for (const char* name : {"offscreen", "dummy", "evdev"})
    if (SDL_strcasecmp(driver, name) == 0) return true;
  return false;
}

bool VideoDriverAskedFor() {
  // SDL_GetHint also consults the environment variable of the same name; an empty value counts as
  // not asked.
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return asked && *asked;
}

}  // namespace

SharpScale SharpScaleFor(int nativeW, int nativeH, int areaW, int areaH) {
  SharpScale s;
  // The two factors are independent: 640 x 350 in an area of 1440 x 1080 gives x = 2 and y = 3. A
  // native size of zero or less leaves its factor at 1.
  if (nativeW > 0) s.x = std::max(1, areaW / nativeW);
  if (nativeH > 0) s.y = std::max(1, areaH / nativeH);
  return s;
}

int DefaultWindowScale(int nativeW, int desktopW, int desktopH) {
  // The next factor is tried before it is taken, in integers. For width 640 on a 1920 x 1080
  // desktop, 2 passes (12800 <= 17280 and 9600 <= 9720) and 3 fails (19200 > 17280), so the result
  // is 2. An unknown desktop of 0 x 0 leaves 1.
  int k = 1;
  if (nativeW <= 0) return k;
  while ((k + 1) * nativeW * 10 <= desktopW * 9 && (k + 1) * nativeW * 3 / 4 * 10 <= desktopH * 9) ++k;
  return k;
}

namespace {

// The bar's rows are as high as the picture's whole vertical factor.
int BarHeightFor(int nativeH, int barRows, int areaH) { return barRows * std::max(1, areaH / nativeH); }

}  // namespace

WindowLayout LayoutWindow(int nativeW, int nativeH, int barRows, int windowW, int windowH) {
  WindowLayout l;
  if (nativeW <= 0 || nativeH <= 0 || windowW <= 0 || windowH <= 0) return l;
  int areaW = std::min(windowW, windowH * 4 / 3);
  int areaH = areaW * 3 / 4;
  int barH = 0;
  if (barRows > 0) {
    // The picture and its bar grow together with the picture's height: the
    // highest that still fits, by a halving search.
    int lo = 0, hi = std::min(windowH, windowW * 3 / 4);
    while (lo < hi) {
      const int mid = (lo + hi + 1) / 2;
      if (mid + BarHeightFor(nativeH, barRows, mid) <= windowH) {
        lo = mid;
      } else {
        hi = mid - 1;
      }
    }
    if (lo > 0) {
      areaH = lo;
      areaW = lo * 4 / 3;
      barH = BarHeightFor(nativeH, barRows, areaH);
    }
  }
  l.scale = SharpScaleFor(nativeW, nativeH, areaW, areaH);
  l.picture = {(windowW - areaW) / 2, (windowH - areaH - barH) / 2, areaW, areaH};
  if (barH > 0) {
    l.bar = {l.picture.x, l.picture.y + areaH, areaW, barH};
    const int stripW = nativeW * l.scale.x;
    // A window narrower than the native picture gets the strip squeezed.
    l.barStrip = stripW <= areaW ? PixelRect{l.bar.x + (areaW - stripW) / 2, l.bar.y, stripW, barH} : l.bar;
  }
  return l;
}

// The tenth of the desktop that the picture leaves free holds the bar (its
// rows are under a tenth of the picture's): no smaller scale is needed.
WindowSize DefaultWindowSize(int nativeW, int nativeH, int barRows, int desktopW, int desktopH) {
  if (nativeW <= 0 || nativeH <= 0) return {};
  const int w = DefaultWindowScale(nativeW, desktopW, desktopH) * nativeW;
  return {w, w * 3 / 4 + BarHeightFor(nativeH, barRows, w * 3 / 4)};
}

std::string DefaultSettingsPath() {
  char* folder = SDL_GetPrefPath("", "talmo2");
  if (!folder) return {};
  std::string path = std::string(folder) + "window.cfg";
  SDL_free(folder);
  return path;
}

std::string PictureFileName(const std::tm& t) {
  char name[64];
  std::snprintf(name, sizeof name, "talmo2-%04d%02d%02d-%02d%02d%02d.png", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  return name;
}

struct SdlHost::Impl {
  Impl(Host& h, const SdlHostOptions& o) : host(h), options(o), adapter(o.adapter) {}

  Host& host;
  SdlHostOptions options;
  Adapter adapter;
  bool videoReady = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;     // the visual page, native size
  SDL_Texture* sharp = nullptr;       // the page enlarged by whole factors
  SDL_Texture* barTexture = nullptr;  // the bar's strip, native size
  SharpScale scale;
  WindowLayout layout;
  bool iconShown = false;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  std::deque<KeyPair> keys;

  std::unique_ptr<WindowBar> bar;
  KeyWait wait;
  // A click is a key for the wait described last, only until a key of that
  // wait is read: afterwards the screen may be another one.
  bool waitOpen = false;
  std::vector<BarEntry> entries;
  std::string note;  // CP866; shown until noteUntil
  bool pointerIn = false;        // the pointer is over the window,
  int pointerX = 0, pointerY = 0;  // here, in the renderer's pixels
  Uint64 noteUntil = 0;

  SDL_AudioDeviceID audio = 0;
  std::atomic<int> toneHertz{0};
  std::atomic<bool> muted{false};
  double phase = 0;  // touched by the audio thread only

  static void FillAudio(void* self, Uint8* stream, int bytes) {
    auto& impl = *static_cast<Impl*>(self);
    auto* out = reinterpret_cast<int16_t*>(stream);
    const int n = bytes / static_cast<int>(sizeof(int16_t));
    const int hertz = impl.muted.load(std::memory_order_relaxed) ? 0 : impl.toneHertz.load(std::memory_order_relaxed);
    if (hertz <= 0) {
      std::fill(out, out + n, int16_t{0});
      impl.phase = 0;
      return;
    }
    const double step = static_cast<double>(hertz) / kSampleRate;
    for (int i = 0; i < n; ++i) {
      out[i] = impl.phase < 0.5 ? kToneAmplitude : static_cast<int16_t>(-kToneAmplitude);
      impl.phase += step;
      if (impl.phase >= 1) impl.phase -= static_cast<int>(impl.phase);
    }
  }
  void OpenAudio() {
    std::string failure;
    {
      QuietErrorStream quiet;
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = SDL_GetError();
      } else {
        SDL_AudioSpec want{};
        want.freq = kSampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        want.callback = &Impl::FillAudio;
        want.userdata = this;
        audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (audio == 0) {
          failure = SDL_GetError();
          SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
      }
    }
    if (audio != 0) {
      SDL_PauseAudioDevice(audio, 0);
      return;
    }
    std::fprintf(stderr, "TALMO2: no sound device, the speaker stays silent%s%s%s\n", failure.empty() ? "" : " (",
                 failure.c_str(), failure.empty() ? "" : ")");
  }

  void CloseAudio() {
    if (audio == 0) return;
    // No callback runs after this returns, so the Impl it points to may then be destroyed.
    SDL_CloseAudioDevice(audio);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio = 0;
  }

  void DestroyWindow() {
    if (barTexture) SDL_DestroyTexture(barTexture);
    if (sharp) SDL_DestroyTexture(sharp);
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    barTexture = nullptr;
    sharp = nullptr;
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    iconShown = false;
    scale = SharpScale{};
    layout = WindowLayout{};
    bar.reset();
    waitOpen = false;
  }

  void SetIcon() {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kIconSize, kIconSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    if (SDL_LockSurface(icon) == 0) {
      for (int y = 0; y < kIconSize; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < kIconSize; ++x) row[x] = IconColour(kIconRows[y][x]);
      }
      SDL_UnlockSurface(icon);
      SDL_SetWindowIcon(window, icon);
      iconShown = true;
    }
    SDL_FreeSurface(icon);
  }

  int barRows() const { return bar ? kBarRows : 0; }

  bool CreateWindow(int w, int h) {
    if (options.bar && options.painter) bar = std::make_unique<WindowBar>(w, adapter == Adapter::Hercules, options.painter);
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) desktop.w = desktop.h = 0;
    const WindowSize size = DefaultWindowSize(w, h, barRows(), desktop.w, desktop.h);
    window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // No vsync: the program flips pages and paces its animation with its own
    // delays, and a page switch must not wait for the monitor.
    if (window) SetIcon();
    if (window) renderer = SDL_CreateRenderer(window, -1, 0);
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer) {
      texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
      // Without render targets the page can only be stretched smoothly.
      if (texture)
        SDL_SetTextureScaleMode(texture, SDL_RenderTargetSupported(renderer) ? SDL_ScaleModeNearest
                                                                              : SDL_ScaleModeLinear);
    }
    if (!texture) {
      std::fprintf(stderr, "TALMO2: %s\n", SDL_GetError());
      DestroyWindow();
      return false;
    }
    if (bar) {
      barTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, kBarRows);
      if (barTexture) {
        SDL_SetTextureScaleMode(barTexture, SDL_ScaleModeNearest);
      } else {
        bar.reset();  // the picture alone, as with --no-bar
      }
    }
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * h, 0xFF000000u);
    SDL_StartTextInput();
    return true;
  }

  // The enlarged page for the picture's present whole factors, made anew
  // when they change.
  void FitSharpTexture(SharpScale wanted) {
    if (!SDL_RenderTargetSupported(renderer)) return;
    if (sharp && wanted == scale) return;
    if (sharp) SDL_DestroyTexture(sharp);
    sharp = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width * wanted.x,
                              height * wanted.y);
    if (sharp) SDL_SetTextureScaleMode(sharp, SDL_ScaleModeLinear);
    scale = sharp ? wanted : SharpScale{};
  }

  static SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

  // The bar's strip at the picture's whole factors, and beside it, where the
  // picture is wider, its first and last columns drawn out to the bar's ends.
  void RenderBar() {
    if (!bar || !barTexture || layout.bar.h <= 0) return;
    const std::vector<uint32_t>& strip = bar->pixels();
    if (bar->TakeRepainted())
      SDL_UpdateTexture(barTexture, nullptr, strip.data(), width * static_cast<int>(sizeof(uint32_t)));
    const PixelRect& b = layout.bar;
    const PixelRect& s = layout.barStrip;
    const SDL_Rect stripRect = ToSdl(s);
    SDL_RenderCopy(renderer, barTexture, nullptr, &stripRect);
    if (s.x > b.x) {
      const SDL_Rect from{0, 0, 1, kBarRows}, to{b.x, b.y, s.x - b.x, b.h};
      SDL_RenderCopy(renderer, barTexture, &from, &to);
    }
    if (s.x + s.w < b.x + b.w) {
      const SDL_Rect from{width - 1, 0, 1, kBarRows}, to{s.x + s.w, b.y, b.x + b.w - s.x - s.w, b.h};
      SDL_RenderCopy(renderer, barTexture, &from, &to);
    }
  }

  void Render() {
    if (!renderer) return;
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0) return;
    layout = LayoutWindow(width, height, barRows(), outW, outH);
    FitSharpTexture(layout.scale);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect picture = ToSdl(layout.picture);
    if (sharp && SDL_SetRenderTarget(renderer, sharp) == 0) {
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_SetRenderTarget(renderer, nullptr);
      SDL_RenderCopy(renderer, sharp, nullptr, &picture);
    } else {
      SDL_RenderCopy(renderer, texture, nullptr, &picture);
    }
    RenderBar();
    SDL_RenderPresent(renderer);
  }

  void Show(const VideoMemory* video, int page) {
    // The size check guards the pixel buffer, because ConvertPage writes as many pixels as the
    // memory's own size calls for.
    if (!texture || !video || video->width() != width || video->height() != height) return;
    ConvertPage(*video, page, pixels.data());
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * static_cast<int>(sizeof(uint32_t)));
    Render();
  }

  void ToggleFullScreen() {
    if (!window) return;
    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  // --- The key bar.

  // The host's own entries say what they do here: the sound's shows whether
  // the speaker sounds, the picture's names its key.
  BarItem ItemFor(const BarEntry& e) const {
    BarItem item;
    switch (e.action) {
      case BarAction::kSound:
        item.cp866 = muted ? "звук: выкл"_cp866 : "звук: вкл"_cp866;
        break;
      case BarAction::kPicture:
        item.cp866 = "F11 - снимок"_cp866;
        break;
      default:
        item.cp866 = e.cp866;
        break;
    }
    switch (e.gap) {
      case BarGap::kSeparator: item.next = BarItem::Next::kGroove; break;
      case BarGap::kNone: item.next = BarItem::Next::kTouching; break;
      case BarGap::kBlank: item.next = BarItem::Next::kBlank; break;
    }
    return item;
  }

  // The entries anew, and the one under the pointer raised again.
  void RefreshEntries() {
    if (!bar) return;
    std::vector<BarItem> items;
    items.reserve(entries.size());
    for (const BarEntry& e : entries) items.push_back(ItemFor(e));
    bar->SetEntries(items);
    if (pointerIn) bar->SetHover(BarEntryAt(pointerX, pointerY));
  }

  void Describe(const KeyWait& w) {
    wait = w;
    waitOpen = true;
    HostEntries own;
    own.sound = true;
    own.picture = true;
    entries = KeyBarEntries(wait, own);
    RefreshEntries();
  }

  // Once a key of the wait is read the program is busy until it waits
  // again: the bar keeps only the host's own entries, which work at any
  // time.
  void EndWait() {
    waitOpen = false;
    std::erase_if(entries, [](const BarEntry& e) { return e.action == BarAction::kKey || e.action == BarAction::kNone; });
    RefreshEntries();
  }

  void ShowNote(std::string_view cp866) {
    if (cp866.empty()) {
      noteUntil = 0;
      EndNoteIfDue();
      return;
    }
    note = cp866;
    noteUntil = SDL_GetTicks64() + kNoteMs;
    if (bar) {
      bar->SetNote(note);
    } else if (window) {
      SDL_SetWindowTitle(window, (std::string(kTitle) + " - " + Cp866ToUtf8(note)).c_str());
    }
    Render();
  }

  void EndNoteIfDue() {
    if (note.empty() || SDL_GetTicks64() < noteUntil) return;
    note.clear();
    if (bar) bar->SetNote("");
    if (window) SDL_SetWindowTitle(window, kTitle);
    Render();
  }

  void SwitchSound() {
    muted = !muted;
    WriteWindowSettings(options.settingsPath, WindowSettings{muted});
    RefreshEntries();
    Render();
  }

  // The shown page at twice its size, every pixel a block of four, in the
  // working folder under the time's name (a second picture within the same
  // second gets a number, so that none is written over).
  void SavePicture() {
    if (!texture) return;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string base = PictureFileName(local);
    std::string name = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(name, ec) && n < 100; ++n)
      name = base.substr(0, base.size() - 4) + "-" + std::to_string(n) + ".png";
    const int w = width * kPictureFactor, h = height * kPictureFactor;
    std::vector<uint32_t> big(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        big[static_cast<size_t>(y) * w + x] = pixels[static_cast<size_t>(y / kPictureFactor) * width + x / kPictureFactor];
    const bool saved = !std::filesystem::exists(name, ec) && WritePng(name, w, h, big.data());
    ShowNote(saved ? "Снимок экрана сохранён в файле "_cp866 + name : std::string("Снимок экрана сохранить не удалось"_cp866));
  }

  // --- The mouse.

  // Window coordinates (points) to the renderer's pixels, which differ on a
  // display that scales the desktop.
  void ToPixels(int x, int y, int& px, int& py) const {
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(window, &winW, &winH);
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    px = winW > 0 ? static_cast<int>(static_cast<int64_t>(x) * outW / winW) : x;
    py = winH > 0 ? static_cast<int>(static_cast<int64_t>(y) * outH / winH) : y;
  }

  static bool Inside(const PixelRect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

  // The bar entry under window pixel (px, py), or -1: the strip pixel
  // under the window pixel's middle.
  int BarEntryAt(int px, int py) const {
    if (!bar || !Inside(layout.barStrip, px, py)) return -1;
    const PixelRect& s = layout.barStrip;
    const int entry = bar->EntryAt(static_cast<int>((px - s.x + 0.5) * width / s.w),
                                   static_cast<int>((py - s.y + 0.5) * kBarRows / s.h));
    if (entry < 0 || entry >= static_cast<int>(entries.size()) || entries[entry].action == BarAction::kNone)
      return -1;
    return entry;
  }

  void Hover(int x, int y) {
    if (!bar || !renderer) return;
    ToPixels(x, y, pointerX, pointerY);
    pointerIn = true;
    const int before = bar->hover();
    bar->SetHover(BarEntryAt(pointerX, pointerY));
    if (bar->hover() != before) Render();
  }

  void PointerLeft() {
    pointerIn = false;
    if (!bar) return;
    bar->SetHover(-1);
    Render();
  }

  void Press(const std::vector<KeyPair>& pressed) {
    if (pressed.empty()) return;
    keys.insert(keys.end(), pressed.begin(), pressed.end());
    waitOpen = false;
  }

  void Act(const BarEntry& e) {
    switch (e.action) {
      case BarAction::kKey:
        if (waitOpen) Press({e.key});
        break;
      case BarAction::kSound: SwitchSound(); break;
      case BarAction::kPicture: SavePicture(); break;
      default: break;
    }
  }

  void Click(const SDL_MouseButtonEvent& b) {
    if (!renderer || (b.button != SDL_BUTTON_LEFT && b.button != SDL_BUTTON_RIGHT)) return;
    int px = 0, py = 0;
    ToPixels(b.x, b.y, px, py);
    if (bar && Inside(layout.bar, px, py)) {
      if (b.button != SDL_BUTTON_LEFT) return;
      if (!note.empty()) {
        // The note hides the entries: a click on it brings them back.
        noteUntil = 0;
        EndNoteIfDue();
        return;
      }
      const int entry = BarEntryAt(px, py);
      if (entry >= 0) Act(entries[entry]);
      return;
    }
    if (!waitOpen) return;
    // The adapter pixel under the middle of the window pixel clicked.
    const PixelRect& p = layout.picture;
    const auto at = ToAdapterPixel(px + 0.5, py + 0.5, PictureRect{double(p.x), double(p.y), double(p.w), double(p.h)},
                                   width, height);
    if (!at) return;
    const auto key = KeyForClick(wait, b.button == SDL_BUTTON_LEFT ? PointerButton::kLeft : PointerButton::kRight,
                                 at->x, at->y);
    if (key) Press({*key});
  }

  void Wheel(const SDL_MouseWheelEvent& w) {
    if (!waitOpen) return;
    // SDL counts a turn away from the user positive, unless the system
    // flips the direction.
    int notches = w.direction == SDL_MOUSEWHEEL_FLIPPED ? w.y : -w.y;
    notches = std::clamp(notches, -kMaxWheelNotches, kMaxWheelNotches);
    Press(KeysForWheel(wait, notches));
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        // The window's close button or Alt+F4: the program decides, at its
        // next key wait, delay or present, what closing means now.
        host.RaiseQuit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Render();
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) PointerLeft();
        break;
      case SDL_KEYDOWN: {
        const SDL_Keysym& k = e.key.keysym;
        if ((k.mod & KMOD_ALT) && (k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER)) {
          if (!e.key.repeat) ToggleFullScreen();
        } else if (k.scancode == SDL_SCANCODE_F11) {
          if (!e.key.repeat) SavePicture();
        } else if ((k.mod & KMOD_CTRL) && (k.scancode == SDL_SCANCODE_PAUSE || k.scancode == SDL_SCANCODE_CANCEL)) {
          host.RaiseBreak();
        } else if (const KeyPair pair = TranslateKey(k); IsKey(pair)) {
          keys.push_back(pair);
        }
        break;
      }
      case SDL_TEXTINPUT: {
        const std::string_view text = e.text.text;
        size_t i = 0;
        while (i < text.size()) {
          const int byte = UnicodeToCp866(DecodeUtf8(text, i));
          // Below 32 the set holds pictures of control codes that no key
          // types; they would reach the program as control keys.
          if (byte >= 32) keys.push_back(Chr(static_cast<uint8_t>(byte)));
        }
        break;
      }
      case SDL_MOUSEMOTION:
        Hover(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
        Click(e.button);
        break;
      case SDL_MOUSEWHEEL:
        Wheel(e.wheel);
        break;
      default:
        break;
    }
  }

  // Waits up to `ms` for events (less while a note is to end) and handles
  // all that have come.
  void Pump(Uint32 ms) {
    if (!note.empty()) {
      const Uint64 now = SDL_GetTicks64();
      ms = noteUntil > now ? static_cast<Uint32>(std::min<Uint64>(ms, noteUntil - now)) : 0;
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(ms))) {
      Handle(e);
      while (SDL_PollEvent(&e)) Handle(e);
    }
    EndNoteIfDue();
  }
};

namespace {

SdlHostOptions OptionsFor(Adapter adapter) {
  SdlHostOptions o;
  o.adapter = adapter;
  return o;
}

}  // namespace

SdlHost::SdlHost(Adapter adapter) : SdlHost(OptionsFor(adapter)) {}

SdlHost::SdlHost(const SdlHostOptions& options) : impl_(std::make_unique<Impl>(*this, options)) {
  impl_->muted = options.mute || ReadWindowSettings(options.settingsPath).muted;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "TALMO2: %s\n", SDL_GetError());
    return;
  }
  if (ShowsNoWindow(SDL_GetCurrentVideoDriver()) && !VideoDriverAskedFor()) {
    std::fprintf(stderr, "TALMO2: no display to open the window on (SDL_VIDEODRIVER chooses a video driver)\n");
    SDL_Quit();
    return;
  }
  impl_->videoReady = true;
  impl_->OpenAudio();
}

SdlHost::~SdlHost() {
  // The audio thread uses impl_, so it is stopped first.
  impl_->CloseAudio();
  impl_->DestroyWindow();
  if (impl_->videoReady) SDL_Quit();
}

int SdlHost::DetectAdapter(Adapter& adapter) {
  if (!impl_->videoReady) return grNotDetected;
  adapter = impl_->adapter;
  return 0;
}

int SdlHost::OpenDisplay(const VideoMemory& video) {
  if (!impl_->videoReady) return grNotDetected;
  // Opening again replaces the former window, so a new mode gets textures and a buffer of its own
  // size.
  impl_->DestroyWindow();
  return impl_->CreateWindow(video.width(), video.height()) ? 0 : grError;
}

void SdlHost::CloseDisplay() {
  impl_->DestroyWindow();
  SDL_StopTextInput();
  // Keys typed before the display closed are not passed on to a later ReadKey.
  impl_->keys.clear();
}

void SdlHost::DescribeWait(const KeyWait& wait) { impl_->Describe(wait); }

void SdlHost::ShowBarNote(std::string_view cp866Text) { impl_->ShowNote(cp866Text); }

KeyPair SdlHost::ReadKey() {
  Present();
  for (;;) {
    CheckBreak();
    if (!impl_->keys.empty()) {
      const KeyPair key = impl_->keys.front();
      impl_->keys.pop_front();
      impl_->EndWait();
      return key;
    }
    impl_->Pump(kIdleWaitMs);
  }
}

void SdlHost::Present() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) impl_->Handle(e);
  impl_->EndNoteIfDue();
  impl_->Show(video(), visualPage());
  CheckBreak();
}

void SdlHost::ToneOn(int hertz) { impl_->toneHertz.store(hertz > 0 ? hertz : 0); }
void SdlHost::ToneOff() { impl_->toneHertz.store(0); }

void SdlHost::Delay(int milliseconds) {
  Present();
  // A fixed deadline is used because any event can end Pump early; the loop then waits for what is
  // left. Zero or a negative delay still presents the page and checks for a break.
  const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(milliseconds > 0 ? milliseconds : 0);
  for (;;) {
    CheckBreak();
    const Uint64 now = SDL_GetTicks64();
    if (now >= until) return;
    impl_->Pump(static_cast<Uint32>(until - now));
  }
}

long SdlHost::TimeOfDaySeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Local time: 13:05:09 gives 46800 + 300 + 9 = 47109.
  return local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
}

void SdlHost::ConsoleClear() {
  // The escape codes clear the screen and move the cursor home; output sent to a file or pipe is
  // kept free of them.
  if (isatty(STDOUT_FILENO)) std::cout << "\x1b[2J\x1b[H" << std::flush;
}

void SdlHost::ConsoleWrite(const std::string& cp866Text) { std::cout << Cp866ToUtf8(cp866Text) << std::flush; }

bool SdlHost::hasAudio() const { return impl_->audio != 0; }

bool SdlHost::hasIcon() const { return impl_->window && impl_->iconShown; }

SharpScale SdlHost::sharpScale() const { return impl_->scale; }

WindowLayout SdlHost::layout() const { return impl_->layout; }

bool SdlHost::muted() const { return impl_->muted; }

const WindowBar* SdlHost::bar() const { return impl_->bar.get(); }

bool SdlHost::fullScreen() const {
  return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace talmo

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
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/pc_keys.h"

namespace talmo {

namespace {

constexpr const char* kTitle = "TALMO2";
constexpr int kSampleRate = 44100;
constexpr int16_t kToneAmplitude = 4000;
constexpr Uint32 kIdleWaitMs = 100;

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
  if (!driver) return true;
  for (const char* name : {"offscreen", "dummy", "evdev"})
    if (SDL_strcasecmp(driver, name) == 0) return true;
  return false;
}

bool VideoDriverAskedFor() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return asked && *asked;
}

}  // namespace

SharpScale SharpScaleFor(int nativeW, int nativeH, int areaW, int areaH) {
  SharpScale s;
  if (nativeW > 0) s.x = std::max(1, areaW / nativeW);
  if (nativeH > 0) s.y = std::max(1, areaH / nativeH);
  return s;
}

int DefaultWindowScale(int nativeW, int desktopW, int desktopH) {
  int k = 1;
  if (nativeW <= 0) return k;
  while ((k + 1) * nativeW * 10 <= desktopW * 9 && (k + 1) * nativeW * 3 / 4 * 10 <= desktopH * 9) ++k;
  return k;
}

struct SdlHost::Impl {
  explicit Impl(Host& h, Adapter a) : host(h), adapter(a) {}

  Host& host;
  Adapter adapter;
  bool videoReady = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;  // the visual page, native size
  SDL_Texture* sharp = nullptr;    // the page enlarged by whole factors
  SharpScale scale;
  bool iconShown = false;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  std::deque<KeyPair> keys;

  SDL_AudioDeviceID audio = 0;
  std::atomic<int> toneHertz{0};
  double phase = 0;  // touched by the audio thread only

  static void FillAudio(void* self, Uint8* stream, int bytes) {
    auto& impl = *static_cast<Impl*>(self);
    auto* out = reinterpret_cast<int16_t*>(stream);
    const int n = bytes / static_cast<int>(sizeof(int16_t));
    const int hertz = impl.toneHertz.load(std::memory_order_relaxed);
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
    SDL_CloseAudioDevice(audio);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio = 0;
  }

  void DestroyWindow() {
    if (sharp) SDL_DestroyTexture(sharp);
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    sharp = nullptr;
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    iconShown = false;
    scale = SharpScale{};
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

  bool CreateWindow(int w, int h) {
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) desktop.w = desktop.h = 0;
    const int k = DefaultWindowScale(w, desktop.w, desktop.h);
    window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, k * w, k * w * 3 / 4,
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
    // The monitor showed either mode on its whole 4:3 tube: the pixels are
    // stretched to 4:3 and the rest of the window stays black.
    SDL_RenderSetLogicalSize(renderer, w, w * 3 / 4);
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * h, 0xFF000000u);
    SDL_StartTextInput();
    return true;
  }

  // The enlarged page for the window's present 4:3 area, made anew when the
  // whole factors change.
  void FitSharpTexture() {
    if (!SDL_RenderTargetSupported(renderer)) return;
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0) return;
    const int areaW = std::min(outW, outH * 4 / 3);
    const SharpScale wanted = SharpScaleFor(width, height, areaW, areaW * 3 / 4);
    if (sharp && wanted == scale) return;
    if (sharp) SDL_DestroyTexture(sharp);
    sharp = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width * wanted.x,
                              height * wanted.y);
    if (sharp) SDL_SetTextureScaleMode(sharp, SDL_ScaleModeLinear);
    scale = sharp ? wanted : SharpScale{};
  }

  void Render() {
    if (!renderer) return;
    FitSharpTexture();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (sharp && SDL_SetRenderTarget(renderer, sharp) == 0) {
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_SetRenderTarget(renderer, nullptr);
      SDL_RenderCopy(renderer, sharp, nullptr, nullptr);
    } else {
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
  }

  void Show(const VideoMemory* video, int page) {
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

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        // The window's close button or Alt+F4: the program decides, at its
        // next key wait, delay or present, what closing means now.
        host.RaiseQuit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          Render();
        break;
      case SDL_KEYDOWN: {
        const SDL_Keysym& k = e.key.keysym;
        if ((k.mod & KMOD_ALT) && (k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER)) {
          if (!e.key.repeat) ToggleFullScreen();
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
      default:
        break;
    }
  }

  // Waits up to `ms` for events and handles all that have come.
  void Pump(Uint32 ms) {
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, static_cast<int>(ms))) return;
    Handle(e);
    while (SDL_PollEvent(&e)) Handle(e);
  }
};

SdlHost::SdlHost(Adapter adapter) : impl_(std::make_unique<Impl>(*this, adapter)) {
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
  impl_->DestroyWindow();
  return impl_->CreateWindow(video.width(), video.height()) ? 0 : grError;
}

void SdlHost::CloseDisplay() {
  impl_->DestroyWindow();
  SDL_StopTextInput();
  impl_->keys.clear();
}

KeyPair SdlHost::ReadKey() {
  Present();
  for (;;) {
    CheckBreak();
    if (!impl_->keys.empty()) {
      const KeyPair key = impl_->keys.front();
      impl_->keys.pop_front();
      return key;
    }
    impl_->Pump(kIdleWaitMs);
  }
}

void SdlHost::Present() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) impl_->Handle(e);
  impl_->Show(video(), visualPage());
  CheckBreak();
}

void SdlHost::ToneOn(int hertz) { impl_->toneHertz.store(hertz > 0 ? hertz : 0); }
void SdlHost::ToneOff() { impl_->toneHertz.store(0); }

void SdlHost::Delay(int milliseconds) {
  Present();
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
  return local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
}

void SdlHost::ConsoleClear() {
  if (isatty(STDOUT_FILENO)) std::cout << "\x1b[2J\x1b[H" << std::flush;
}

void SdlHost::ConsoleWrite(const std::string& cp866Text) { std::cout << Cp866ToUtf8(cp866Text) << std::flush; }

bool SdlHost::hasAudio() const { return impl_->audio != 0; }

bool SdlHost::hasIcon() const { return impl_->window && impl_->iconShown; }

SharpScale SdlHost::sharpScale() const { return impl_->scale; }

bool SdlHost::fullScreen() const {
  return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace talmo

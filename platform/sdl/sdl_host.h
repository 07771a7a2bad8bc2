// The host users run: an SDL2 window showing the visual page with the 4:3
// look of a monitor of the time (resizable, letterboxed, Alt+Enter for full
// screen), keystrokes as PC pairs, Ctrl+Pause as Ctrl-Break, the speaker as a
// square wave, and the terminal as the text screen once graphics close.
// SDL itself stays behind the implementation.
//
// The picture is scaled sharply: first by whole factors with every pixel
// kept as a block of its own colour, then smoothly by what is left to fill
// the 4:3 area, so that only the edges between pixels are softened at any
// window size. Without a display there is no window: SDL's drivers that show
// nothing are used only when SDL_VIDEODRIVER asks for one, and otherwise the
// adapter is not detected, so that start-up ends with its graphics error.
// Without a sound device the program runs silent and says so in one line.
//
// Under the picture the key bar names the keys of the present wait
// (window_bar.h); the window grows by its height and the picture above it
// stays 4:3. A click on the picture or a bar entry, the wheel and the right
// button come to the program as keys. F11 saves the shown page as a picture
// file and never reaches the program. The speaker can be silenced from the
// bar, and the window remembers that for the next start.
#pragma once

#include <ctime>
#include <memory>
#include <string>

#include "platform/host.h"
#include "platform/sdl/window_bar.h"

namespace talmo {

// The whole factors by which the native picture (w x h) is first enlarged
// for a 4:3 area of areaW x areaH window pixels: the largest that still fit,
// each at least 1.
struct SharpScale {
  int x = 1, y = 1;
  bool operator==(const SharpScale&) const = default;
};
SharpScale SharpScaleFor(int nativeW, int nativeH, int areaW, int areaH);

// The whole multiple of the native width the picture opens with: the
// largest whose 4:3 picture fits in nine tenths of the desktop, at least 1.
int DefaultWindowScale(int nativeW, int desktopW, int desktopH);

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

// Where the window shows what, in its pixels: the largest 4:3 picture that
// fits with a bar of `barRows` native rows under it (each row as high as the
// picture's whole vertical factor), the two together in the middle of the
// window; the bar as wide as the picture, its strip of native pixels drawn at
// the picture's whole factors (crisp) in the middle of it. Without a bar
// (barRows 0, or a window too low for one) the bar's rectangles are empty.
struct WindowLayout {
  PixelRect picture, bar, barStrip;
  SharpScale scale;  // the picture's whole factors
  bool operator==(const WindowLayout&) const = default;
};
WindowLayout LayoutWindow(int nativeW, int nativeH, int barRows, int windowW, int windowH);

// The window's size at start: the picture DefaultWindowScale gives, and the
// bar under it.
struct WindowSize {
  int w = 0, h = 0;
  bool operator==(const WindowSize&) const = default;
};
WindowSize DefaultWindowSize(int nativeW, int nativeH, int barRows, int desktopW, int desktopH);

struct SdlHostOptions {
  Adapter adapter = Adapter::Ega;
  // The key bar's font; without one there is no bar.
  LabelPainter painter = nullptr;
  bool bar = true;    // false: the picture alone (--no-bar)
  bool mute = false;  // silent from the start (--mute)
  // The file that remembers the sound switch; empty: nothing is remembered.
  std::string settingsPath;
};

// Where the window's settings are kept (SDL's folder for the user's data of
// this program); empty where SDL has none.
std::string DefaultSettingsPath();

// The name a picture of the screen taken at local time `t` is saved under:
// talmo2-YYYYMMDD-HHMMSS.png.
std::string PictureFileName(const std::tm& t);

class SdlHost : public Host {
 public:
  explicit SdlHost(Adapter adapter = Adapter::Ega);
  explicit SdlHost(const SdlHostOptions& options);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  int DetectAdapter(Adapter& adapter) override;
  int OpenDisplay(const VideoMemory& video) override;
  void CloseDisplay() override;
  void DescribeWait(const KeyWait& wait) override;
  void ShowBarNote(std::string_view cp866Text) override;
  KeyPair ReadKey() override;
  void Present() override;
  void ToneOn(int hertz) override;
  void ToneOff() override;
  void Delay(int milliseconds) override;
  long TimeOfDaySeconds() override;
  void ConsoleClear() override;
  void ConsoleWrite(const std::string& cp866Text) override;

  bool hasAudio() const;
  // Whether the window shows the program's own icon.
  bool hasIcon() const;
  bool fullScreen() const;
  // The whole factors of the picture now shown; 1 x 1 before a window opens.
  SharpScale sharpScale() const;
  // Where the picture and the bar were last drawn, in the window's pixels.
  WindowLayout layout() const;
  bool muted() const;
  // The key bar; null without one.
  const WindowBar* bar() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace talmo

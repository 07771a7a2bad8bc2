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
#pragma once

#include <memory>

#include "platform/host.h"

namespace talmo {

// The whole factors by which the native picture (w x h) is first enlarged
// for a 4:3 area of areaW x areaH window pixels: the largest that still fit,
// each at least 1.
struct SharpScale {
  int x = 1, y = 1;
  bool operator==(const SharpScale&) const = default;
};
SharpScale SharpScaleFor(int nativeW, int nativeH, int areaW, int areaH);

// The whole multiple of the native width the window opens with: the largest
// whose 4:3 window fits in nine tenths of the desktop, at least 1.
int DefaultWindowScale(int nativeW, int desktopW, int desktopH);

class SdlHost : public Host {
 public:
  explicit SdlHost(Adapter adapter = Adapter::Ega);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  int DetectAdapter(Adapter& adapter) override;
  int OpenDisplay(const VideoMemory& video) override;
  void CloseDisplay() override;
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

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace talmo

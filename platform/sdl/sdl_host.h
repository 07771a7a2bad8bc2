// The host users run: an SDL2 window showing the visual page with the 4:3
// look of a monitor of the time (resizable, letterboxed, Alt+Enter for full
// screen), keystrokes as PC pairs, Ctrl+Pause as Ctrl-Break, the speaker as a
// square wave, and the terminal as the text screen once graphics close.
// SDL itself stays behind the implementation.
#pragma once

#include <memory>

#include "platform/host.h"

namespace talmo {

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
  bool fullScreen() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace talmo

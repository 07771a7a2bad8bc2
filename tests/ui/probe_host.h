// The headless host with a look at the screen whenever the program waits for
// a key: probe i runs just before key i is read.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"

namespace talmo {

class ProbeHost : public Host {
 public:
  explicit ProbeHost(HeadlessHost& inner) : inner_(inner) {}
  int DetectAdapter(Adapter& adapter) override { return inner_.DetectAdapter(adapter); }
  void DescribeWait(const KeyWait& wait) override { inner_.DescribeWait(wait); }
  KeyPair ReadKey() override {
    if (reads_ < probes.size() && probes[reads_]) probes[reads_]();
    ++reads_;
    return inner_.ReadKey();
  }
  void Present() override { inner_.Present(); }
  void ToneOn(int hertz) override { inner_.ToneOn(hertz); }
  void ToneOff() override { inner_.ToneOff(); }
  void Delay(int ms) override { inner_.Delay(ms); }
  long TimeOfDaySeconds() override { return inner_.TimeOfDaySeconds(); }
  void ConsoleClear() override {}
  void ConsoleWrite(const std::string& text) override { inner_.ConsoleWrite(text); }
  bool NotesTexts() const override { return inner_.NotesTexts(); }
  void NoteText(int x, int y, std::string_view text) override { inner_.NoteText(x, y, text); }

  std::vector<std::function<void()>> probes;

 private:
  HeadlessHost& inner_;
  size_t reads_ = 0;
};

}  // namespace talmo

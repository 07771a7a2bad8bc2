// The headless host with a look at the screen whenever the program waits for
// a key: probe i runs just before key i is read.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/screen_fixture.h"

namespace talmo {

class ProbeHost : public Host {
 public:
  explicit ProbeHost(HeadlessHost& inner) : inner_(inner) {}
  int DetectAdapter(Adapter& adapter) override { return inner_.DetectAdapter(adapter); }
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

  std::vector<std::function<void()>> probes;

 private:
  HeadlessHost& inner_;
  size_t reads_ = 0;
};

class ProbedScreenTest : public ScreenTest {
 protected:
  // Starts the machine with `keys` and puts the probes between the program
  // and the headless host.
  void StartProbed(std::vector<KeyPair> keys, std::vector<std::function<void()>> probes) {
    Start(std::move(keys));
    probe_ = std::make_unique<ProbeHost>(headless());
    probe_->probes = std::move(probes);
    machine().host = probe_.get();
  }
  static std::vector<KeyPair> Typed(const std::string& text) {
    std::vector<KeyPair> keys;
    for (const char c : text) keys.push_back(Key(static_cast<uint8_t>(c)));
    return keys;
  }

 private:
  std::unique_ptr<ProbeHost> probe_;
};

}  // namespace talmo

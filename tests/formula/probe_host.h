// A started program whose screen can be looked at just before each key is
// read, with the formula layer and every layer below at their start-up
// values.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formula/formula_state.h"
#include "tests/ui/probe_host.h"
#include "tests/ui/screen_fixture.h"

namespace talmo {

class ProbedScreenTest : public ScreenTest {
 protected:
  void ResetState() override { ResetFormulaState(); }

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

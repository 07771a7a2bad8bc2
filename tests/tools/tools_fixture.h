// A started program on the headless host for the calculator and the
// consultant, with a look at the screen whenever the program waits for a
// key: probe i runs just before key i is read.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formula/formula_state.h"
#include "formula/variables.h"
#include "tools/tools_state.h"
#include "tests/ui/probe_host.h"
#include "tests/ui/screen_fixture.h"
#include "ui/help_entry.h"

namespace talmo {

class ToolsTest : public ScreenTest {
 protected:
  void StartTools(std::vector<KeyPair> keys, std::vector<std::function<void()>> probes = {},
                  Adapter adapter = Adapter::Ega) {
    Start(std::move(keys), adapter);
    probing_ = std::make_unique<ProbeHost>(headless());
    probing_->probes = std::move(probes);
    machine().host = probing_.get();
  }
  void ResetState() override { ResetToolsState(); }

  // Every byte of a video page, all planes.
  static std::vector<uint8_t> PageBytes(int page) {
    std::vector<uint8_t> bytes;
    const int planes = display().monoDisplay ? 1 : 4;
    for (int p = 0; p < planes; ++p) {
      const uint8_t* base = video().plane(p) + (page ? VideoMemory::kPageSize : 0);
      bytes.insert(bytes.end(), base, base + VideoMemory::kPageSize);
    }
    return bytes;
  }

  // The lines the text engine drew, in order, as they show (UTF-8).
  std::vector<std::string> TextsDrawn() { return runLog().texts(); }
  bool Drew(const std::string& utf8) {
    for (const std::string& t : TextsDrawn())
      if (t.find(utf8) != std::string::npos) return true;
    return false;
  }

 private:
  std::unique_ptr<ProbeHost> probing_;
};

}  // namespace talmo

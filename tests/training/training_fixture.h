// A started program on the headless host for the training's dialogs and
// runs: script steps (keys and the student's pauses), a look at the screen
// before chosen key reads, and the log of what was drawn where.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/start_record.h"
#include "formula/formula_state.h"
#include "formula/variables.h"
#include "platform/headless/replay_script.h"
#include "tests/platform/run_log.h"
#include "tests/ui/probe_host.h"
#include "tests/ui/screen_fixture.h"
#include "training/figure_framework.h"
#include "training/training.h"
#include "training/training_state.h"
#include "ui/help_entry.h"

namespace talmo {

using Steps = std::vector<ScriptStep>;

inline Steps operator+(Steps a, const Steps& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline Steps Press(uint8_t ascii) { return {ScriptStep::Press({ascii, 0})}; }
inline Steps PressExt(uint8_t scan) { return {ScriptStep::Press({0, scan})}; }
inline Steps Wait(long seconds) { return {ScriptStep::Sleep(seconds)}; }

// The keys that type a line as the editor keeps it: "#" and a letter is F3
// and the letter, "#<" is Down, "#=" is Up.
inline Steps TypeLine(const std::string& text) {
  Steps steps;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '#' && i + 1 < text.size()) {
      const char next = text[++i];
      if (next == '<') {
        steps = steps + PressExt(80);
      } else if (next == '=') {
        steps = steps + PressExt(72);
      } else {
        steps = steps + PressExt(61) + Press(static_cast<uint8_t>(next));
      }
    } else {
      steps = steps + Press(static_cast<uint8_t>(text[i]));
    }
  }
  return steps;
}

// A line typed, Enter, and yes to the confirmation.
inline Steps Reply(const std::string& text) { return TypeLine(text) + Press(13) + Press('y'); }

class TrainingTest : public ScreenTest {
 protected:
  void StartTraining(Steps steps, std::vector<std::function<void()>> probes = {},
                     Adapter adapter = Adapter::Ega, long startSeconds = 12 * 3600) {
    HeadlessOptions options;
    options.adapter = adapter;
    options.startSeconds = startSeconds;
    log_.clear();
    options.log = log_.sink();
    StartOn(std::make_unique<HeadlessHost>(std::move(steps), options), adapter);
    StartRecord start;
    start.classic = classic_;
    SetStartRecord(start);
    probing_ = std::make_unique<ProbeHost>(headless());
    probing_->probes = std::move(probes);
    machine().host = probing_.get();
  }
  void ResetState() override { ResetTrainingState(); }
  void TearDown() override {
    ResetTrainingState();
    ScreenTest::TearDown();
  }

  // The "text X Y: T" lines of the log, whole.
  std::vector<std::string> TextLines() const { return log_.linesOf("text "); }
  int CountText(const std::string& line) const {
    int n = 0;
    for (const std::string& l : TextLines()) n += l == line;
    return n;
  }
  bool DrewText(const std::string& shown) const {
    for (const std::string& t : log_.texts())
      if (t.find(shown) != std::string::npos) return true;
    return false;
  }
  const RunLog& log() const { return log_; }

  // The training as first described; the tests of the additions turn it off.
  bool classic_ = true;

 private:
  RunLog log_;
  std::unique_ptr<ProbeHost> probing_;
};

}  // namespace talmo

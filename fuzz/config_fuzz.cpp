// libFuzzer target: the bytes are a talmo.cfg. What the reader makes of them
// is compared with a small model of the reading rules written apart from
// it: blanks and line ends (LF, or CR LF as text mode reads it) are skipped,
// "//" starts a comment that runs to the end of its line, a digit fills the
// next of the forty places, anything else ends the reading; the file counts
// only with all forty digits and 6, 2, 6 in places 2, 12 and 22, and the
// record follows from the digits. The same bytes go through the file itself
// (under a name in some letter case) into the record, the colour roles and
// the training settings.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/display.h"
#include "shell/config.h"
#include "shell/shell_state.h"
#include "training/training.h"
#include "ui/colour_roles.h"
#include "ui/ui_state.h"

namespace {

using talmo::ConfigDigits;

struct ModelResult {
  bool valid = false;
  ConfigDigits digits{};
};

ModelResult ModelDigits(std::string_view raw) {
  // Text mode first: every CR LF pair becomes one line end.
  std::string text;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    text += raw[i];
  }
  ModelResult m;
  int count = 0;
  size_t i = 0;
  while (count < 40 && i < text.size()) {
    const char c = text[i];
    if (c == ' ' || c == '\n') {
      ++i;
    } else if (text.compare(i, 2, "//") == 0) {
      const size_t end = text.find('\n', i);
      i = end == std::string::npos ? text.size() : end + 1;
    } else if (c >= '0' && c <= '9') {
      m.digits[count++] = static_cast<uint8_t>(c - '0');
      ++i;
    } else {
      break;
    }
  }
  m.valid = count == 40 && m.digits[2] == 6 && m.digits[12] == 2 && m.digits[22] == 6;
  if (!m.valid) {
    // The defaults, ten by ten.
    static constexpr std::string_view kDefaults = "1161111114" "1121061111" "1161111111" "1111111411";
    for (int k = 0; k < 40; ++k) m.digits[k] = static_cast<uint8_t>(kDefaults[k] - '0');
  }
  return m;
}

struct ModelRecord {
  bool answerPause;
  int timeLimit, problems, panel, accent;
};

ModelRecord ModelDerive(const ConfigDigits& d, bool mono) {
  ModelRecord r{};
  r.answerPause = d[4] == 2 && d[10] == 2 && d[31] == 0;
  r.problems = d[28] == 1 ? 0 : d[28];
  r.timeLimit = d[21] == 1 ? 0 : 60 * (d[26] * 10 + d[27]);
  const int panel = d[14] * 10 + d[15], accent = d[36] * 10 + d[37];
  r.panel = mono ? 6 : panel <= 15 ? panel : 6;
  r.accent = mono ? 4 : accent <= 15 ? accent : 14;
  return r;
}

using talmo::fuzzing::Finding;

void Expect(bool ok, const char* what) {
  if (!ok) Finding(what);
}

void Compare(const talmo::Configuration& c, const ModelRecord& m, const char* where) {
  const bool same = c.answerPause == m.answerPause && c.problemTimeLimit == m.timeLimit &&
                    c.trainingProblemCount == m.problems && c.panelColour == m.panel &&
                    c.accentColour == m.accent;
  if (!same) {
    char text[200];
    std::snprintf(text, sizeof text, "%s: pause %d limit %d problems %d panel %d accent %d, the model %d %d %d %d %d",
                  where, c.answerPause, c.problemTimeLimit, c.trainingProblemCount, c.panelColour, c.accentColour,
                  m.answerPause, m.timeLimit, m.problems, m.panel, m.accent);
    Finding(text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmo;
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const ModelResult model = ModelDigits(input);
  const ConfigDigits digits = ParseConfigurationText(input);
  Expect(digits == model.digits, "the digits differ from the model");
  for (bool mono : {false, true})
    Compare(DeriveConfiguration(digits, mono), ModelDerive(model.digits, mono), "derived");

  // Through the file, on one adapter or the other.
  const bool mono = size % 2 == 1;
  const char* const name = size % 3 == 0 ? "TALMO.CFG" : size % 3 == 1 ? "talmo.cfg" : "Talmo.Cfg";
  ResetShellState();
  display().monoDisplay = mono;
  {
    static const fuzzing::ScratchFolder folder;
    const fuzzing::ScratchFolder::Inside inside(folder);
    fuzzing::WriteFile(name, data, size);
    ReadConfiguration();
    std::remove(name);
  }

  const ModelRecord m = ModelDerive(model.digits, mono);
  Compare(configuration(), m, "read from the file");
  Expect(colourRoles().panelColour == m.panel && colourRoles().accentColour == m.accent,
         "the colour roles differ from the model");
  const TrainingSettings& t = trainingSettings();
  Expect(t.answerPause == m.answerPause && t.problemTimeLimit == m.timeLimit &&
             t.trainingProblemCount == m.problems,
         "the training settings differ from the model");
  return 0;
}

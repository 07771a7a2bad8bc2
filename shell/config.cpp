#include "shell/config.h"

#include <cstdio>
#include <string>

#include "platform/display.h"
#include "training/training.h"
#include "ui/colour_roles.h"

namespace talmo {

namespace {
Configuration record;
}

const Configuration& configuration() { return record; }
void ResetConfiguration() { record = Configuration{}; }

ConfigDigits ParseConfigurationText(std::string_view text) {
  ConfigDigits digits{};
  int count = 0;
  size_t i = 0;
  // The file is read in text mode: a CR LF pair is one line end.
  auto lineEndAt = [&](size_t k) -> size_t {
    if (k < text.size() && text[k] == '\n') return 1;
    if (k + 1 < text.size() && text[k] == '\r' && text[k + 1] == '\n') return 2;
    return 0;
  };
  while (i < text.size() && count < kConfigDigits) {
    const char c = text[i];
    if (c == ' ') {
      ++i;
    } else if (size_t n = lineEndAt(i)) {
      i += n;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      i += 2;
      while (i < text.size()) {
        if (size_t n = lineEndAt(i)) {
          i += n;
          break;
        }
        ++i;
      }
    } else if (c >= '0' && c <= '9') {
      digits[count++] = static_cast<uint8_t>(c - '0');
      ++i;
    } else {
      break;
    }
  }
  if (count < kConfigDigits || digits[2] != 6 || digits[12] != 2 || digits[22] != 6)
    return kDefaultConfigDigits;
  return digits;
}

Configuration DeriveConfiguration(const ConfigDigits& d, bool mono) {
  Configuration c;
  c.answerPause = d[4] == 2 && d[10] == 2 && d[31] == 0;
  if (d[28] != 1) c.trainingProblemCount = d[28];
  c.problemTimeLimit = d[21] == 1 ? 0 : static_cast<int16_t>((10 * d[26] + d[27]) * 60);
  if (mono) {
    c.panelColour = 6;
    c.accentColour = 4;
  } else {
    c.panelColour = 10 * d[14] + d[15];
    if (c.panelColour > 15) c.panelColour = 6;
    c.accentColour = 10 * d[36] + d[37];
    if (c.accentColour > 15) c.accentColour = 14;
  }
  return c;
}

void ReadConfiguration() {
  std::string text;
  if (std::FILE* f = std::fopen("talmo.cfg", "rb")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && text.size() < (1u << 20))
      text.append(buffer, n);
    std::fclose(f);
  }
  record = DeriveConfiguration(ParseConfigurationText(text), display().monoDisplay);
  colourRoles().panelColour = record.panelColour;
  colourRoles().accentColour = record.accentColour;
  trainingSettings() = {record.answerPause, record.problemTimeLimit, record.trainingProblemCount};
}

}  // namespace talmo

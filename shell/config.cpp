#include "shell/config.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/display.h"
#include "shell/shell_state.h"
#include "training/training.h"
#include "ui/colour_roles.h"

namespace talmo {

namespace {

constexpr std::string_view kConfigName = "talmo.cfg";

bool SameNameAnyCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool IsRegularFile(const std::filesystem::path& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The configuration file of the current directory, whatever the letter case
// of its name (a TALMO.CFG copied from a PC): "talmo.cfg" itself first, else
// the first of the others in name order. Only a regular file counts: a
// directory or a FIFO of that name is passed over without being opened, so
// that start-up never waits for a writer.
std::filesystem::path FindConfigurationFile() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path found;
  for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!SameNameAnyCase(name, kConfigName) || !IsRegularFile(it->path())) continue;
    if (name == kConfigName) return it->path();
    if (found.empty() || name < found.filename().string()) found = it->path();
  }
  return found;
}

}  // namespace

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
  const std::filesystem::path path = FindConfigurationFile();
  if (std::FILE* f = IsRegularFile(path) ? std::fopen(path.c_str(), "rb") : nullptr) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && text.size() < (1u << 20))
      text.append(buffer, n);
    std::fclose(f);
  }
  Configuration& record = shellState().configuration;
  record = DeriveConfiguration(ParseConfigurationText(text), display().monoDisplay);
  colourRoles().panelColour = record.panelColour;
  colourRoles().accentColour = record.accentColour;
  trainingSettings() = {record.answerPause, record.problemTimeLimit, record.trainingProblemCount};
}

}  // namespace talmo

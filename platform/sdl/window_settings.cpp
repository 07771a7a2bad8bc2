#include "platform/sdl/window_settings.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

namespace talmo {

namespace {

constexpr std::streamsize kMaxSettingsBytes = 4096;

}  // namespace

WindowSettings ReadWindowSettings(const std::string& path) {
  WindowSettings settings;
  if (path.empty()) return settings;
  std::ifstream in(path, std::ios::binary);
  if (!in) return settings;
  std::string text(static_cast<size_t>(kMaxSettingsBytes) + 1, '\0');
  in.read(text.data(), kMaxSettingsBytes + 1);
  if (in.bad() || in.gcount() > kMaxSettingsBytes) return settings;
  text.resize(static_cast<size_t>(in.gcount()));
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "sound=off") settings.muted = true;
    if (line == "sound=on") settings.muted = false;
  }
  return settings;
}

bool WriteWindowSettings(const std::string& path, const WindowSettings& settings) {
  if (path.empty()) return false;
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << "sound=" << (settings.muted ? "off" : "on") << "\n";
    out.flush();
    if (!out) {
      out.close();
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace talmo

// Scripts of scripted runs: UTF-8 text of white-space separated tokens.
//   "text"    typed character by character in CP866 (escapes \" and \\)
//   Sleep:N   the student waits N seconds (the virtual clock advances; a
//             wait longer than a year counts as a year)
//   Quit      the user closes the window (a request to close the program)
//   Click:X,Y, RightClick:X,Y   a click of the left or right button at
//             adapter pixel (X, Y); Wheel:N the wheel turned N notches
//             (negative: up); Bar:WORD a click on the key bar's entry whose
//             label begins with WORD (up to its first blank)
//   Enter ... a key name (see KeyByName); `#` comments to the end of the line
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace talmo {

// The longest wait a Sleep stands for, so that no script can run the
// virtual clock past its range.
constexpr long kMaxSleepSeconds = 365L * 24 * 3600;

// A script file larger than this is refused.
constexpr long long kMaxScriptBytes = 64LL << 20;

// The largest pixel coordinate a click names: far beyond either adapter's
// screen, so that a larger one is a fault of the script.
constexpr int kMaxClickCoordinate = 9999;

struct ScriptStep {
  enum class Kind { Key, CtrlBreak, Sleep, Quit, Click, RightClick, Wheel, BarClick };
  Kind kind = Kind::Key;
  KeyPair key{};
  long seconds = 0;  // Sleep only
  int x = 0, y = 0;  // Click and RightClick: the adapter pixel
  int notches = 0;   // Wheel only
  std::string entry = {};  // BarClick: the first word of the entry's label

  static ScriptStep Press(KeyPair key) { return {Kind::Key, key}; }
  static ScriptStep Break() { return {Kind::CtrlBreak}; }
  static ScriptStep Sleep(long seconds) { return {Kind::Sleep, {}, seconds}; }
  static ScriptStep Quit() { return {Kind::Quit}; }
  static ScriptStep Click(int x, int y, bool right = false) {
    return {right ? Kind::RightClick : Kind::Click, {}, 0, x, y};
  }
  static ScriptStep Wheel(int notches) { return {Kind::Wheel, {}, 0, 0, 0, notches}; }
  static ScriptStep BarClick(std::string entry) { return {Kind::BarClick, {}, 0, 0, 0, 0, std::move(entry)}; }
};

inline bool operator==(const ScriptStep& a, const ScriptStep& b) {
  return a.kind == b.kind && a.key.ascii == b.key.ascii && a.key.scan == b.key.scan &&
         a.seconds == b.seconds && a.x == b.x && a.y == b.y && a.notches == b.notches && a.entry == b.entry;
}

// A script that cannot be run; what() names the line and the fault.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The step a key name stands for (Ctrl-Break and Quit included), if it is one.
std::optional<ScriptStep> KeyByName(std::string_view name);

std::vector<ScriptStep> ParseReplayScript(std::string_view utf8);
// Reads and parses the file; an unreadable one (missing, not a regular file,
// larger than kMaxScriptBytes) is a ScriptError too.
std::vector<ScriptStep> ReadReplayScript(const std::string& path);

// "HH:MM:SS" as seconds since midnight.
std::optional<long> ParseClock(std::string_view text);

}  // namespace talmo

// libFuzzer target: the bytes are a script of a scripted run. A script that
// parses gives steps that a script written back from them (keys by name,
// characters in quotes, the waits, the clicks, the bar's entries and the
// wheel's turns) parses
// to again, step for step, each click on a pixel and each turn within the
// host's count of notches; a script
// that does not parse gives a message that names its line, within the
// script, and shows no control character and no broken UTF-8, so that a
// terminal shows it as it is.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/cp866.h"
#include "platform/headless/replay_script.h"
#include "platform/pointer.h"

namespace {

using talmo::ScriptStep;

// Every key name a script may use.
constexpr std::string_view kNames[] = {
    "Enter", "Esc", "Tab", "Backspace", "Ctrl-Enter", "Ctrl-C", "Delete", "Home", "End",
    "Left", "Right", "Up", "Down", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9",
    "F10", "Ctrl-F1", "Ctrl-F2", "Ctrl-F3", "Ctrl-F4", "Ctrl-F5", "Ctrl-F6", "Ctrl-F7",
    "Ctrl-F8", "Ctrl-F9", "Ctrl-F10", "Ctrl-Break", "Quit"};

using talmo::fuzzing::Finding;

// The script text that stands for the steps.
std::string WrittenBack(const std::vector<ScriptStep>& steps) {
  std::string out;
  for (const ScriptStep& s : steps) {
    if (s.kind == ScriptStep::Kind::Sleep) {
      if (s.seconds < 0 || s.seconds > talmo::kMaxSleepSeconds)
        Finding("a wait of " + std::to_string(s.seconds) + " s");
      out += "Sleep:" + std::to_string(s.seconds) + "\n";
      continue;
    }
    if (s.kind == ScriptStep::Kind::Click || s.kind == ScriptStep::Kind::RightClick) {
      if (s.x < 0 || s.y < 0 || s.x > talmo::kMaxClickCoordinate || s.y > talmo::kMaxClickCoordinate)
        Finding("a click at " + std::to_string(s.x) + "," + std::to_string(s.y));
      out += (s.kind == ScriptStep::Kind::Click ? "Click:" : "RightClick:") + std::to_string(s.x) + "," +
             std::to_string(s.y) + "\n";
      continue;
    }
    if (s.kind == ScriptStep::Kind::BarClick) {
      out += "Bar:" + s.entry + "\n";
      continue;
    }
    if (s.kind == ScriptStep::Kind::Wheel) {
      if (s.notches < -talmo::kMaxWheelNotches || s.notches > talmo::kMaxWheelNotches)
        Finding("a turn of " + std::to_string(s.notches) + " notches");
      out += "Wheel:" + std::to_string(s.notches) + "\n";
      continue;
    }
    if (s.kind == ScriptStep::Kind::Key && s.key.scan == 0 && s.key.ascii != '\n') {
      // A character: in quotes, as its Unicode character.
      const char32_t cp = talmo::Cp866ToUnicode(s.key.ascii);
      out += '"';
      if (cp == '"' || cp == '\\') out += '\\';
      talmo::AppendUtf8(out, cp);
      out += "\"\n";
      continue;
    }
    std::string_view name;
    for (std::string_view n : kNames) {
      const auto named = talmo::KeyByName(n);
      if (named && *named == s) name = n;
    }
    if (name.empty())
      Finding("a step no key name stands for (ascii " + std::to_string(s.key.ascii) + ", scan " +
                std::to_string(s.key.scan) + ")");
    out += std::string(name) + "\n";
  }
  return out;
}

// UTF-8 without C0 or C1 controls or DEL.
bool ShowsAsItIs(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = talmo::DecodeUtf8(text, i);
    if (cp == 0xFFFFFFFF || cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return false;
  }
  return true;
}

void CheckMessage(const std::string& message, std::string_view input) {
  if (!ShowsAsItIs(message)) Finding("a message a terminal would not show as it is: " + message);
  long line = 0;
  if (std::sscanf(message.c_str(), "line %ld: ", &line) != 1 || message.find(": ") == std::string::npos)
    Finding("a message that names no line: " + message);
  long lines = 1;
  for (char c : input) lines += c == '\n';
  if (line < 1 || line > lines) Finding("a message naming a line outside the script: " + message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptStep> steps;
  try {
    steps = talmo::ParseReplayScript(input);
  } catch (const talmo::ScriptError& e) {
    CheckMessage(e.what(), input);
    return 0;
  }
  if (steps.size() > size) Finding("more steps than bytes");
  const std::string again = WrittenBack(steps);
  std::vector<ScriptStep> reparsed;
  try {
    reparsed = talmo::ParseReplayScript(again);
  } catch (const talmo::ScriptError& e) {
    Finding(std::string("the written-back script does not parse: ") + e.what() + "\n" + again);
  }
  if (reparsed != steps) Finding("the written-back script gives other steps:\n" + again);
  return 0;
}

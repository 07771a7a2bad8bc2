/*
 * Turns the text of a replay script into the ordered list of steps that a scripted run plays back,
 * and a clock text into seconds. A file goes through ReadReplayScript, which loads it whole and
 * hands it to ParseReplayScript, where a Parser walks the text once. Quoted text becomes one key
 * press per character, and a bare word becomes one step, either by its prefix or through
 * KeyByName. The parser's methods share a read position, a line number and the growing step list.
 * The first error throws a ScriptError, so a caller gets the complete list or nothing.
 */
#include "platform/headless/replay_script.h"

#include <array>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/cp866.h"
#include "platform/pointer.h"

namespace talmo {

namespace {

// The named entries set one of the two codes and leave the other 0: Enter is 13 with scan 0, while
// F1 is ascii 0 with scan 59.
struct NamedKey {
  std::string_view name;
  uint8_t ascii, scan;
};

// Ctrl-Break and Quit are not keystrokes; they are listed apart below.
constexpr std::array<NamedKey, 34> kNamedKeys = {{
    {"Enter", 13, 0},      {"Esc", 27, 0},        {"Tab", 9, 0},
    {"Backspace", 8, 0},   {"Ctrl-Enter", 10, 0}, {"Ctrl-C", 3, 0},
    {"Delete", 0, 83},     {"Home", 0, 71},       {"End", 0, 79},
    {"Left", 0, 75},       {"Right", 0, 77},      {"Up", 0, 72},
    {"Down", 0, 80},
    {"F1", 0, 59},         {"F2", 0, 60},         {"F3", 0, 61},
    {"F4", 0, 62},         {"F5", 0, 63},         {"F6", 0, 64},
    {"F7", 0, 65},         {"F8", 0, 66},         {"F9", 0, 67},
    {"F10", 0, 68},
    {"Ctrl-F1", 0, 94},    {"Ctrl-F2", 0, 95},    {"Ctrl-F3", 0, 96},
    {"Ctrl-F4", 0, 97},    {"Ctrl-F5", 0, 98},    {"Ctrl-F6", 0, 99},
    {"Ctrl-F7", 0, 100},   {"Ctrl-F8", 0, 101},   {"Ctrl-F9", 0, 102},
    {"Ctrl-F10", 0, 103},
}};
constexpr std::string_view kCtrlBreakName = "Ctrl-Break";
constexpr std::string_view kQuitName = "Quit";
constexpr std::string_view kSleepPrefix = "Sleep:";
constexpr std::string_view kClickPrefix = "Click:", kRightClickPrefix = "RightClick:";
constexpr std::string_view kWheelPrefix = "Wheel:";
constexpr std::string_view kBarPrefix = "Bar:";

// Callers test with this before converting because from_chars by itself would also take a leading
// minus sign and would stop quietly at trailing text.
bool AllDigits(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

// Digits as a number, the largest one for digits beyond it.
int Saturated(std::string_view digits, int largest) {
  // Two kinds of excess end at the limit: digits that overflow int make from_chars report an
  // error, and digits that fit but exceed the limit fail the last comparison. With a limit of 100,
  // "42" gives 42 and "500" gives 100.
  int value = largest;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return ec == std::errc() && end == digits.data() + digits.size() && value <= largest ? value : largest;
}

// A click's pixel coordinate: digits, at most kMaxClickCoordinate.
std::optional<int> Coordinate(std::string_view digits) {
  if (!AllDigits(digits)) return std::nullopt;
  // Saturating one past the limit keeps an oversized number distinguishable from the limit itself,
  // so it is refused and not quietly clamped.
  const int value = Saturated(digits, kMaxClickCoordinate + 1);
  if (value > kMaxClickCoordinate) return std::nullopt;
  return value;
}

[[noreturn]] void Fail(int line, const std::string& what) {
  throw ScriptError("line " + std::to_string(line) + ": " + what);
}

// A piece of the script as a message shows it: control characters (a NUL,
// an escape that a terminal would act on) and bytes that are not UTF-8 are
// written as \xHH, and a long piece is cut after 60 bytes with "...".
std::string Shown(std::string_view text) {
  constexpr size_t kShownBytes = 60;
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    // The length is counted in bytes of the input, not of the output, and tested only between
    // characters, so a multi-byte character that starts before byte 60 is still shown whole.
    if (i >= kShownBytes) {
      out += "...";
      break;
    }
    const size_t at = i;
    const char32_t cp = DecodeUtf8(text, i);
    if (cp != 0xFFFFFFFF && cp >= 0x20 && !(cp >= 0x7F && cp < 0xA0)) {
      out.append(text.substr(at, i - at));
      continue;
    }
    // Escapes every byte the decoder consumed, so a two-byte control such as U+0085 appears as
    // \xC2\x85.
    for (size_t k = at; k < i; ++k) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(text[k]));
      out += hex;
    }
  }
  return out;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  std::vector<ScriptStep> Run() {
    while (i_ < s_.size()) {
      const char c = s_[i_];
      // This is the one place where lines are counted. Comments and words stop in front of the
      // newline and quoted text may not contain one, so each newline comes through here once.
      if (c == '\n') {
        ++line_;
        ++i_;
      } else if (IsSpace(c)) {
        ++i_;
      } else if (c == '#') {
        while (i_ < s_.size() && s_[i_] != '\n') ++i_;
      } else if (c == '"') {
        Quoted();
      } else {
        Word();
      }
    }
    // The list is moved out, so a Parser is good for a single Run.
    return std::move(steps_);
  }

 private:
  void Quoted() {
    ++i_;
    std::string utf8;
    for (;;) {
      if (i_ >= s_.size() || s_[i_] == '\n') Fail(line_, "unterminated quoted text");
      const char c = s_[i_++];
      if (c == '"') break;
      if (c == '\\') {
        if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\\'))
          Fail(line_, "unknown escape in quoted text (only \\\" and \\\\)");
        utf8.push_back(s_[i_++]);
      } else {
        utf8.push_back(c);
      }
    }
    // A closing quote must end the token: "ab"Enter is refused, while "ab"#note is accepted. Empty
    // quotes are valid and add no step.
    if (i_ < s_.size() && !IsSpace(s_[i_]) && s_[i_] != '#')
      Fail(line_, "white space expected after quoted text");
    size_t k = 0;
    while (k < utf8.size()) {
      const size_t at = k;
      // The decoder advances k past one character, so a character of several UTF-8 bytes still
      // becomes a single key press, with its CP866 byte as the ascii code and scan 0.
      const int byte = UnicodeToCp866(DecodeUtf8(utf8, k));
      if (byte < 0) Fail(line_, "character \"" + Shown(utf8.substr(at, k - at)) + "\" cannot be typed in CP866");
      steps_.push_back(ScriptStep::Press({static_cast<uint8_t>(byte), 0}));
    }
  }

  void Word() {
    // Run calls this only at a character that is neither white space nor '#', so the word is never
    // empty. A '#' directly after a word ends it and starts a comment.
    const size_t start = i_;
    while (i_ < s_.size() && !IsSpace(s_[i_]) && s_[i_] != '#') ++i_;
    const std::string_view word = s_.substr(start, i_ - start);
    if (word.starts_with(kSleepPrefix)) return Sleep(word);
    if (word.starts_with(kClickPrefix) || word.starts_with(kRightClickPrefix)) return Click(word);
    if (word.starts_with(kBarPrefix)) return Bar(word);
    if (word.starts_with(kWheelPrefix)) return Wheel(word);
    const auto step = KeyByName(word);
    if (!step) Fail(line_, "unknown key name \"" + Shown(word) + "\"");
    steps_.push_back(*step);
  }

  void Sleep(std::string_view word) {
    const std::string_view digits = word.substr(kSleepPrefix.size());
    if (!AllDigits(digits)) Fail(line_, "Sleep needs a whole number of seconds: \"" + Shown(word) + "\"");
    // A number too large for the conversion leaves the longest wait.
    long seconds = kMaxSleepSeconds;
    std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
    steps_.push_back(ScriptStep::Sleep(std::min(seconds, kMaxSleepSeconds)));
  }

  void Click(std::string_view word) {
    const bool right = word.starts_with(kRightClickPrefix);
    const std::string_view place = word.substr((right ? kRightClickPrefix : kClickPrefix).size());
    const size_t comma = place.find(',');
    const std::optional<int> x = Coordinate(place.substr(0, comma));
    // Without a comma the first part is the whole text and the second is empty, which Coordinate
    // refuses. A second comma lands in the Y part and fails the digit test, so "1,2,3" is an
    // error.
    const std::optional<int> y = Coordinate(comma == place.npos ? "" : place.substr(comma + 1));
    if (!x || !y)
      Fail(line_, std::string(right ? "RightClick" : "Click") + " needs a pixel X,Y (0 to " +
                      std::to_string(kMaxClickCoordinate) + "): \"" + Shown(word) + "\"");
    steps_.push_back(ScriptStep::Click(*x, *y, right));
  }

  // The entry's word must be one the messages show as it is: UTF-8 without
  // controls.
  void Bar(std::string_view word) {
    const std::string_view entry = word.substr(kBarPrefix.size());
    // Comparing the entry with its displayed form refuses controls and malformed UTF-8, and also
    // an entry long enough for Shown to cut.
    if (entry.empty() || Shown(entry) != entry)
      Fail(line_, "Bar needs the first word of an entry of the key bar: \"" + Shown(word) + "\"");
    steps_.push_back(ScriptStep::BarClick(std::string(entry)));
  }

  void Wheel(std::string_view word) {
    std::string_view digits = word.substr(kWheelPrefix.size());
    // Only a minus sign is accepted and it is removed before the digit test, so the limit applies
    // equally in both directions: "-3" gives -3, "+3" is an error.
    const bool up = digits.starts_with('-');
    if (up) digits.remove_prefix(1);
    if (!AllDigits(digits)) Fail(line_, "Wheel needs a whole number of notches: \"" + Shown(word) + "\"");
    // A turn beyond the host's count of notches is a turn that far.
    const int notches = Saturated(digits, kMaxWheelNotches);
    steps_.push_back(ScriptStep::Wheel(up ? -notches : notches));
  }

  std::string_view s_;
  size_t i_ = 0;
  int line_ = 1;
  std::vector<ScriptStep> steps_;
};

}  // namespace

// Names match exactly, including case. Ctrl-Break and Quit are tried first because they yield
// their own kinds of step, not key presses.
std::optional<ScriptStep> KeyByName(std::string_view name) {
  if (name == kCtrlBreakName) return ScriptStep::Break();
  if (name == kQuitName) return ScriptStep::Quit();
  for (const NamedKey& k : kNamedKeys)
    if (k.name == name) return ScriptStep::Press({k.ascii, k.scan});
  return std::nullopt;
}

std::vector<ScriptStep> ParseReplayScript(std::string_view utf8) { return Parser(utf8).Run(); }

// Only a regular file is read, and only up to the size limit, so that a
// device (/dev/zero), a FIFO or a directory can neither block the run nor
// fill the memory.
std::vector<ScriptStep> ReadReplayScript(const std::string& path) {
  auto unreadable = [](const std::string& why) { return ScriptError("an unreadable script (" + why + ")"); };
  std::error_code ec;
  // The status is taken before opening, since merely opening a FIFO can block. It follows symbolic
  // links, so a link to a regular file is accepted.
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) throw unreadable("no such file");
  if (!std::filesystem::is_regular_file(status)) throw unreadable("not a regular file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw unreadable("cannot be opened");
  std::string text;
  char buffer[1 << 16];
  while (in) {
    in.read(buffer, sizeof buffer);
    // The last read normally comes up short and sets the fail state, yet its bytes count, so they
    // are appended before the loop tests the stream again. The size test after each block bounds
    // the excess held in memory to one buffer.
    text.append(buffer, static_cast<size_t>(in.gcount()));
    if (static_cast<long long>(text.size()) > kMaxScriptBytes) throw unreadable("larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB");
  }
  // Reaching the end of the file also ends the loop; only bad() tells a real read failure from
  // that.
  if (in.bad()) throw unreadable("read error");
  return ParseReplayScript(text);
}

// Takes exactly HH:MM:SS, from 00:00:00 to 23:59:59, and gives the seconds since midnight:
// "01:02:03" is 3600 + 120 + 3 = 3723.
std::optional<long> ParseClock(std::string_view text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
  long parts[3];
  for (int p = 0; p < 3; ++p) {
    // The fields start at offsets 0, 3 and 6. Each conversion must consume both characters, so
    // "1x" fails, and the sign test refuses "-5", which from_chars would accept.
    const char* first = text.data() + p * 3;
    const auto [end, ec] = std::from_chars(first, first + 2, parts[p]);
    if (ec != std::errc() || end != first + 2 || parts[p] < 0) return std::nullopt;
  }
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

}  // namespace talmo

// The key bar: the keys that do something at the present key wait, in
// Russian, as the hosts show them under the picture. Each entry is a label
// (UTF-8 for the page and the log, CP866 for the window's own font) and what
// a click on it does: send its key to the program, or one of the host's own
// actions. The program's entries come from the wait's description alone; the
// host's own ones ("звук", "снимок", "клавиатура") only when the host asks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/key_wait.h"

namespace talmo {

enum class BarAction : uint8_t {
  kNone,      // a label only: clicking it does nothing
  kKey,       // sends `key` to the program
  kSound,     // the host switches the speaker off or on
  kPicture,   // the host saves a picture of the screen
  kKeyboard,  // the host brings up the device's keyboard
};

// What stands between an entry and the next: the separator " · ", nothing
// (the four arrows stand together), or a blank (before the arrows' word).
enum class BarGap : uint8_t { kSeparator, kNone, kBlank };

struct BarEntry {
  std::string_view label;  // UTF-8
  std::string_view cp866;  // plain CP866 bytes for the program's font (no markup)
  BarAction action = BarAction::kNone;
  KeyPair key{};           // for kKey
  BarGap gap = BarGap::kSeparator;
};

// The host's own entries it wants after the program's.
struct HostEntries {
  bool sound = false;
  bool picture = false;
  bool keyboard = false;  // asked for at line waits only; ignored elsewhere
};

inline constexpr std::string_view kBarSeparator = " · ";

// The program's keys at this wait, then the host's entries asked for.
std::vector<BarEntry> KeyBarEntries(const KeyWait& wait, HostEntries host = {});
// The entries' labels joined by their gaps, as one UTF-8 line.
std::string KeyBarText(const std::vector<BarEntry>& entries);
// The program's keys at this wait as one line: what a scripted run's log
// writes after "bar: ".
std::string KeyBarText(const KeyWait& wait);

}  // namespace talmo

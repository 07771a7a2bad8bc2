// What the window remembers from one start to the next: whether the speaker
// was silenced. A small text file of "name=value" lines in the user's data
// folder; it is a convenience, so a file that cannot be read gives the
// defaults and one that cannot be written is let be, without a word.
#pragma once

#include <string>

namespace talmo {

struct WindowSettings {
  bool muted = false;
  bool operator==(const WindowSettings&) const = default;
};

// The settings in the file at `path`: "sound=off" silences, "sound=on" does
// not; other lines, a missing or unreadable file, or one larger than a few
// kilobytes leave the defaults.
WindowSettings ReadWindowSettings(const std::string& path);

// Writes the whole file anew (a temporary file beside it, renamed over it,
// so that a failed write leaves the old one); false when that fails.
bool WriteWindowSettings(const std::string& path, const WindowSettings& settings);

}  // namespace talmo

// The configuration file talmo.cfg: forty decimal digits with "//" comments,
// read once at start-up. A missing, short or mis-signed file gives the
// defaults silently.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace talmo {

constexpr int kConfigDigits = 40;
using ConfigDigits = std::array<uint8_t, kConfigDigits>;

// The default digits, position 0 first.
inline constexpr ConfigDigits kDefaultConfigDigits = {
    1, 1, 6, 1, 1, 1, 1, 1, 1, 4, 1, 1, 2, 1, 0, 6, 1, 1, 1, 1,
    1, 1, 6, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 1, 1};

struct Configuration {
  bool answerPause = false;
  int16_t problemTimeLimit = 0;      // seconds; 0 = no limit
  int16_t trainingProblemCount = 0;  // 0 means one
  int panelColour = 6;
  int accentColour = 14;
};
// Kept in the shell's record (shell/shell_state.h): the defaults until
// talmo.cfg is read.
const Configuration& configuration();

// The digits of a configuration text, or the defaults when the text is not a
// valid configuration.
ConfigDigits ParseConfigurationText(std::string_view text);
// The record the digits give; `mono` forces the monochrome panel colours.
Configuration DeriveConfiguration(const ConfigDigits& digits, bool mono);

// Reads talmo.cfg (its name in any letter case) from the current directory
// into the configuration record and hands the panel colours to the colour
// roles; anything but a regular file of that name gives the defaults.
void ReadConfiguration();

}  // namespace talmo

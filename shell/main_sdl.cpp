// talmo2: the program in its window.
//   talmo2 [--classic] [--no-journal] [--no-bar] [--mute]
#include <exception>
#include <iostream>
#include <string_view>

#include "platform/sdl/sdl_host.h"
#include "shell/startup.h"
#include "text/font.h"
#include "text/label_painter.h"

static_assert(talmo::kLabelRows == talmo::kGlyphRows, "the key bar paints labels as high as the font's glyphs");

// The exit status is RunTalmo's code, 2 for an unknown argument or 1 for an exception. Arguments
// are checked before the host is made, so a bad one opens no window.
int main(int argc, char** argv) {
  talmo::StartRecord start;
  talmo::SdlHostOptions window;
  window.painter = talmo::PaintLabel;
  start.journal = true;
  start.runTag = talmo::RandomRunTag();
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--classic") {
      start.classic = true;
    } else if (arg == "--no-journal") {
      start.journal = false;
    } else if (arg == "--no-bar") {
      window.bar = false;
    } else if (arg == "--mute") {
      window.mute = true;
    } else {
      std::cerr << "talmo2: unexpected argument \"" << arg
                << "\"\nusage: talmo2 [--classic] [--no-journal] [--no-bar] [--mute]\n";
      return 2;
    }
  }
  try {
    window.settingsPath = talmo::DefaultSettingsPath();
    // The host lives inside the try block: a failure to create it is reported like any other, and
    // an exception out of RunTalmo destroys it before the message is written.
    talmo::SdlHost host(window);
    return talmo::RunTalmo(host, start);
  } catch (const std::exception& e) {
    std::cerr << "TALMO2: " << e.what() << "\n";
    return 1;
  }
}

// talmo2: the program in its window.
//   talmo2 [--classic] [--no-journal]
#include <exception>
#include <iostream>
#include <string_view>

#include "platform/sdl/sdl_host.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  talmo::StartRecord start;
  start.journal = true;
  start.runTag = talmo::RandomRunTag();
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--classic") {
      start.classic = true;
    } else if (arg == "--no-journal") {
      start.journal = false;
    } else {
      std::cerr << "talmo2: unexpected argument \"" << arg << "\"\nusage: talmo2 [--classic] [--no-journal]\n";
      return 2;
    }
  }
  try {
    talmo::SdlHost host;
    return talmo::RunTalmo(host, start);
  } catch (const std::exception& e) {
    std::cerr << "TALMO2: " << e.what() << "\n";
    return 1;
  }
}

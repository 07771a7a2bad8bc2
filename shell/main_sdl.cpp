// talmo2: the program in its window.
#include <exception>
#include <iostream>

#include "platform/sdl/sdl_host.h"
#include "shell/startup.h"

int main() {
  try {
    talmo::SdlHost host;
    return talmo::RunTalmo(host);
  } catch (const std::exception& e) {
    std::cerr << "TALMO2: " << e.what() << "\n";
    return 1;
  }
}

// talmo2 in the browser: the program on the page's canvas. The page passes
// --hercules and --classic when its address asks for them.
#include <exception>
#include <iostream>
#include <string_view>

#include "platform/web/web_host.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  talmo::Adapter adapter = talmo::Adapter::Ega;
  talmo::StartRecord start;
  start.journal = true;
  start.runTag = talmo::RandomRunTag();
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--hercules") adapter = talmo::Adapter::Hercules;
    if (arg == "--classic") start.classic = true;
    if (arg == "--no-journal") start.journal = false;
  }
  int code = 1;
  talmo::WebHost host(adapter);
  try {
    code = talmo::RunTalmo(host, start);
  } catch (const std::exception& e) {
    std::cerr << "TALMO2: " << e.what() << "\n";
  }
  host.Finish(code);
  return code;
}

// talmo2 in the browser: the program on the page's canvas. The page passes
// --hercules when its address asks for the monochrome adapter.
#include <exception>
#include <iostream>
#include <string_view>

#include "platform/web/web_host.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  talmo::Adapter adapter = talmo::Adapter::Ega;
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--hercules") adapter = talmo::Adapter::Hercules;
  int code = 1;
  talmo::WebHost host(adapter);
  try {
    code = talmo::RunTalmo(host);
  } catch (const std::exception& e) {
    std::cerr << "TALMO2: " << e.what() << "\n";
  }
  host.Finish(code);
  return code;
}

// talmo2 in the browser: the program on the page's canvas. The page passes
// --hercules and --classic when its address asks for them.
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include "base/journal.h"
#include "base/journal_summary.h"
#include "platform/web/web_host.h"
#include "shell/startup.h"

// The teacher's summary of the journal in the browser's storage, for the
// page's files dialog: the page's HTML (the caller frees it with
// talmo_web_free), or null when there is no journal to read. The browser's
// build exports the functions it keeps ("used"), as for the host's calls.
extern "C" __attribute__((used)) char* talmo_web_journal_summary() {
  std::ifstream in(talmo::kJournalFileName, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream text;
  text << in.rdbuf();
  const std::string html = talmo::JournalSummaryHtml({{talmo::kJournalFileName, text.str()}});
  char* copy = static_cast<char*>(std::malloc(html.size() + 1));
  if (copy) std::memcpy(copy, html.c_str(), html.size() + 1);
  return copy;
}

extern "C" __attribute__((used)) void talmo_web_free(char* block) { std::free(block); }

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

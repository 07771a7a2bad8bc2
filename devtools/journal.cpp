// talmo2-journal: the teacher's summary of TALMO2's journals.
//   talmo2-journal FILE... > summary.html
// One self-contained HTML page for the lines of all the files together (see
// base/journal_summary.h). A file that cannot be read is named on stderr
// and left out; the exit status is then 1 (2 without any file named).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "base/journal_summary.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: talmo2-journal FILE... > summary.html\n";
    return 2;
  }
  std::vector<talmo::JournalSource> journals;
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
      std::cerr << "talmo2-journal: cannot read " << argv[i] << "\n";
      status = 1;
      continue;
    }
    journals.push_back({argv[i], text.str()});
  }
  std::cout << talmo::JournalSummaryHtml(journals);
  std::cout.flush();
  return std::cout ? status : 1;
}

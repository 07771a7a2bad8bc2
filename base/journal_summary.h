// The teacher's summary of journals (base/journal.h): one self-contained
// HTML page, its style inside it and nothing to fetch, with per student and
// run the training's problems (the first answer to each question, the
// answers and hints that followed, the answers shown, the times), the
// assignment checks with their data and results, the typical calculation's
// runs with their status and distances, and the student files saved and
// loaded. talmo2-journal makes it from files; the browser's page from the
// journal in its storage.
#pragma once

#include "base/memory.h"

#include <string>
#include <string_view>
#include <vector>

#include "base/journal.h"

namespace talmo {

// The journal's lines, each as the fields of the columns of kJournalHeader.
// A header line says which field stands in which column (a file's first
// line, and the first line of each file joined to it); lines before any
// header are read in the columns of kJournalHeader, and columns the program
// does not know are left out. The mark at the start, CR LF or LF, quoted
// fields with ';', line breaks and doubled quotes, empty lines and a last
// line without its end are all read; a quote left open takes the rest of
// the text into its field.
std::vector<JournalFields> ReadJournal(std::string_view text);

struct JournalSource {
  std::string name;  // as the page names it
  std::string text;
};

// The page for the lines of all the journals taken together.
std::string JournalSummaryHtml(const std::vector<JournalSource>& journals);

// Whether a journal as the program writes it is whole: the mark and the
// header first, then records of the header's number of fields, each ended
// by CR LF outside its quotes, and nothing after the last; `why` says what
// is not.
bool JournalIsWhole(std::string_view text, std::string& why);

}  // namespace talmo

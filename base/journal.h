// The journal: what the students did, for their teacher. Each event of a run
// (a problem started, an answer, a problem ended, an assignment check, a
// typical-calculation run, a student file saved or loaded) is appended as it
// happens, one line each, to talmo2-journal.csv in the working folder:
// UTF-8 with a byte-order mark, ';' between the fields (as spreadsheets in
// Russian settings expect), a field holding ';', '"' or a line break in
// double quotes with its quotes doubled, CR LF after each line, and the
// header line first in a new file. Every line has all the header's columns;
// an event fills those it has and leaves the others empty.
//
// A journal that cannot be written is said so once, on stderr and to the
// host, and then left alone: the run goes on as if it had none.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace talmo {

inline constexpr const char* kJournalFileName = "talmo2-journal.csv";

enum class JournalColumn : int {
  kTime,     // local time, ISO 8601
  kRun,      // the run's id: its start time, and the main's tag
  kAdapter,  // EGA or Hercules
  kEvent,
  kSurname,  // the student, as far as known
  kGroup,
  kVariant,  // the typical calculation's variant
  kKind,     // a training problem: its kind 1 … 26,
  kProblem,  //   what it shows,
  kFigure,   //   and its figure (with its variant)
  kQuestion,  // the question's number from 1
  kAnswer,    // as the screen shows it
  kResult,
  kHint,
  kSeconds,  // since the question, or the whole problem
  kData,     // the assignment's nine inputs, the typical calculation's sixteen parameters
  kFormulas,  // the four control formulas, a line each
  kStep,      // the step a typical-calculation run was cut at
  kOmega2,    // the assignment check's ω2 and vD as shown
  kVD,
  kMD,   // a typical-calculation run's last distances |M − D|
  kP4M,  //   and |P4 − M|, in metres
  kFile,  // a student file's name
};
inline constexpr int kJournalColumns = static_cast<int>(JournalColumn::kFile) + 1;

// The header line's names, in column order.
inline constexpr std::array<std::string_view, kJournalColumns> kJournalHeader = {
    "time",   "run",      "adapter",  "event",  "surname", "group", "variant", "kind",
    "problem", "figure",  "question", "answer", "result",  "hint",  "seconds", "data",
    "formulas", "step",   "omega2",   "vD",     "MD",      "P4M",   "file"};

// The events' names and their results.
namespace journal {
inline constexpr std::string_view kProblemStart = "problem-start", kAnswer = "answer",
                                  kProblemEnd = "problem-end", kAssignment = "assignment",
                                  kTypicalRun = "typical-run", kFileSaved = "file-saved",
                                  kFileLoaded = "file-loaded";
// Of an answer.
inline constexpr std::string_view kRight = "right", kWrong = "wrong", kCompileError = "compile-error";
// Of a problem.
inline constexpr std::string_view kSolved = "solved", kTimedOut = "timed-out",
                                  kAnswerShown = "answer-shown", kSkipped = "skipped";
// Of a typical-calculation run.
inline constexpr std::string_view kCompleted = "completed", kCut = "cut";
}  // namespace journal

using JournalFields = std::array<std::string, kJournalColumns>;

// One event's line: its name and the fields it has (UTF-8). The time, the
// run, the adapter and, where the line leaves them empty, the student's
// columns are filled in when it is written.
class JournalLine {
 public:
  explicit JournalLine(std::string_view event);
  JournalLine& Set(JournalColumn column, std::string_view value);
  JournalLine& Set(JournalColumn column, long value);
  const std::string& operator[](JournalColumn column) const { return fields_[static_cast<int>(column)]; }
  const JournalFields& fields() const { return fields_; }

 private:
  JournalFields fields_;
};

// The student at the keyboard as far as the program knows (UTF-8; empty
// where unknown).
struct JournalStudent {
  std::string surname, group, variant;
};
// Asked at every line; the typical calculation, which takes the student's
// name, installs it.
using JournalStudentSource = JournalStudent (*)();

// The open journal file; closed when let go.
class JournalFile {
 public:
  JournalFile() = default;
  explicit JournalFile(int fd) : fd_(fd) {}
  JournalFile(JournalFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  JournalFile& operator=(JournalFile&& other) noexcept;
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;
  ~JournalFile();
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// The journal's part of the base layer's record.
struct JournalState {
  std::string runId;
  JournalStudentSource student = nullptr;
  JournalFile file;
  // The journal could not be opened or written: nothing more is tried, and
  // `trouble` says why.
  bool failed = false;
  std::string trouble;
};

// At the start of a run, once its start record is in force: the run's id
// from the host's local time and the record's tag.
void StartJournal();
void SetJournalStudentSource(JournalStudentSource source);

// Appends the line, when the run keeps a journal that can be written; the
// file is opened (and in a new one the header written) at the first line.
void Journal(const JournalLine& line);

// Why the journal cannot be written, as its one line on stderr said;
// empty while it can.
const std::string& JournalTrouble();

// The CSV forms: one field quoted where it must be, a whole line with its
// CR LF.
std::string CsvField(std::string_view value);
std::string CsvLine(const JournalFields& fields);

}  // namespace talmo

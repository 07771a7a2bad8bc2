/*
 * Appends events to the journal file as lines of semicolon-separated fields. StartJournal sets the
 * run's id, which later lines carry; Journal opens the file at the first line it has to write,
 * fills the columns the event left empty and writes the line. The state lives in the base layer's
 * record, so the file stays open between calls. The first failure ends the journal for the run:
 * GiveUp reports it, and later lines are dropped silently.
 */
#include "base/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "base/base_state.h"
#include "platform/cp866.h"
#include "platform/display.h"
#include "platform/machine.h"

namespace talmo {

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// Pads with zeros to at least `width` digits, 7 in two places giving "07"; a longer number is not
// cut to the width.
std::string Digits(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

std::string IsoTime(const LocalTime& t) {
  return Digits(t.year, 4) + "-" + Digits(t.month, 2) + "-" + Digits(t.day, 2) + "T" + Digits(t.hour, 2) +
         ":" + Digits(t.minute, 2) + ":" + Digits(t.second, 2);
}

JournalState& journalState() { return baseState().journal; }

// Once: the line on stderr and the host's note; the journal is left alone
// from then on.
void GiveUp(const std::string& why) {
  JournalState& j = journalState();
  j.failed = true;
  // Closes the file if one is open. The callers pass the reason as finished text, so a change of
  // errno by close cannot alter it.
  j.file = JournalFile{};
  j.trouble = std::string("the journal ") + kJournalFileName + " cannot be written (" + why +
              "); the program goes on without it";
  std::fprintf(stderr, "TALMO2: %s\n", j.trouble.c_str());
  std::fflush(stderr);
  host().ShowBarNote("Журнал talmo2-journal.csv записать нельзя: программа работает без него."_cp866);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take only part of the bytes; the loop goes on with the rest. A call interrupted by
    // a signal is simply repeated.
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing sets no errno, yet the callers report strerror(errno), so a value
    // is supplied.
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Opens the journal for appending. Only a regular file is written (a pipe
// or a device of that name would hold the program up); a new one gets the
// mark and the header, and one whose last line was cut short gets its line
// ended, so that the next line starts on a line of its own.
bool Open() {
  JournalState& j = journalState();
  // O_NONBLOCK keeps the open from waiting on a pipe or device, which fstat then turns down.
  // O_APPEND sends each write to the end of the file, and reading is needed for the look at its
  // last byte.
  const int fd = open(kJournalFileName, O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    GiveUp(std::strerror(errno));
    return false;
  }
  // The record owns the descriptor from here on, so GiveUp closes it on the failures below.
  j.file = JournalFile(fd);
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    GiveUp("not a regular file");
    return false;
  }
  std::string start;
  // An existing but empty file is treated like a new one.
  if (st.st_size == 0) {
    JournalFields header;
    for (int c = 0; c < kJournalColumns; ++c) header[c] = kJournalHeader[c];
    start = kByteOrderMark + CsvLine(header);
  } else {
    char last = '\n';
    // If the last byte cannot be read, nothing is added; `start` stays empty and WriteAll succeeds
    // without writing.
    if (pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') start = "\r\n";
  }
  if (!WriteAll(fd, start)) {
    GiveUp(std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace

JournalFile& JournalFile::operator=(JournalFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    // The source is left with -1, so only one object closes the descriptor.
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

JournalFile::~JournalFile() {
  if (fd_ >= 0) close(fd_);
}

JournalLine::JournalLine(std::string_view event) { Set(JournalColumn::kEvent, event); }

JournalLine& JournalLine::Set(JournalColumn column, std::string_view value) {
  fields_[static_cast<int>(column)] = value;
  return *this;
}

JournalLine& JournalLine::Set(JournalColumn column, long value) { return Set(column, std::to_string(value)); }

void StartJournal() {
  const LocalTime t = host().LocalNow();
  std::string id = Digits(t.year, 4) + Digits(t.month, 2) + Digits(t.day, 2) + "-" + Digits(t.hour, 2) +
                   Digits(t.minute, 2) + Digits(t.second, 2);
  const std::string& tag = startRecord().runTag;
  // Without a tag the id ends after the seconds, with no trailing dash.
  if (!tag.empty()) id += "-" + tag;
  journalState().runId = std::move(id);
}

void SetJournalStudentSource(JournalStudentSource source) { journalState().student = source; }

void Journal(const JournalLine& line) {
  JournalState& j = journalState();
  // Tested before Open, so a run without a journal does not even create the file.
  if (!startRecord().journal || j.failed) return;
  if (j.file.fd() < 0 && !Open()) return;
  JournalFields fields = line.fields();
  auto fill = [&fields](JournalColumn column, std::string value) {
    std::string& field = fields[static_cast<int>(column)];
    // A value set by the event wins over the general one; a field set to an empty text counts as
    // not set.
    if (field.empty()) field = std::move(value);
  };
  fill(JournalColumn::kTime, IsoTime(host().LocalNow()));
  fill(JournalColumn::kRun, j.runId);
  fill(JournalColumn::kAdapter, display().monoDisplay ? "Hercules" : "EGA");
  if (j.student) {
    // Asked anew for each line, so the line carries what the source reports at that moment.
    JournalStudent student = j.student();
    fill(JournalColumn::kSurname, std::move(student.surname));
    fill(JournalColumn::kGroup, std::move(student.group));
    fill(JournalColumn::kVariant, std::move(student.variant));
  }
  if (!WriteAll(j.file.fd(), CsvLine(fields))) GiveUp(std::strerror(errno));
}

const std::string& JournalTrouble() { return journalState().trouble; }

std::string CsvField(std::string_view value) {
  if (value.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(value);
  std::string quoted = "\"";
  for (const char c : value) {
    // A quote inside a quoted field is doubled: a"b;c becomes "a""b;c".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string CsvLine(const JournalFields& fields) {
  std::string line;
  for (int c = 0; c < kJournalColumns; ++c) {
    // Empty fields keep their separators, so each line has the same number of columns as the
    // header.
    if (c > 0) line += ';';
    line += CsvField(fields[c]);
  }
  line += "\r\n";
  return line;
}

}  // namespace talmo

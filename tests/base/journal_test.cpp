// The journal file: its bytes as a spreadsheet reads them (mark, header,
// fields quoted where they must be, CR LF), lines appended to what is
// there, and a journal that cannot be written, which is given up once and
// never holds the run up.
#include "base/journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/base_state.h"
#include "base/journal_summary.h"
#include "platform/cp866.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"

namespace talmo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader =
    "time;run;adapter;event;surname;group;variant;kind;problem;figure;question;answer;result;hint;"
    "seconds;data;formulas;step;omega2;vD;MD;P4M;file\r\n";
constexpr const char* kMark = "\xEF\xBB\xBF";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(CsvField, QuotesOnlyWhatMustBeQuoted) {
  const struct {
    const char* value;
    const char* field;
  } rows[] = {
      {"", ""},
      {"ω = u / (R + r)", "ω = u / (R + r)"},
      {"a;b", "\"a;b\""},
      {"say \"yes\"", "\"say \"\"yes\"\"\""},
      {"\"", "\"\"\"\""},
      {"one\ntwo", "\"one\ntwo\""},
      {"one\r\ntwo", "\"one\r\ntwo\""},
      {"a, b", "a, b"},
  };
  for (const auto& row : rows) EXPECT_EQ(CsvField(row.value), row.field) << row.value;
}

JournalStudent Student() { return {"Иванов И.И.", "М-21", "7"}; }

// The headless host, keeping the notes the program gives it for the key bar.
class NoteKeepingHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  void ShowBarNote(std::string_view cp866Text) override { notes.emplace_back(cp866Text); }
  std::vector<std::string> notes;
};

class JournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/talmo2-journal-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    saved_ = fs::current_path();
    fs::current_path(folder_);
    HeadlessOptions options;
    options.startSeconds = 9 * 3600 + 30 * 60 + 5;
    host_ = std::make_unique<NoteKeepingHost>("Sleep:61 Enter", options);
    ResetBaseState();
    InstallMachine(host_.get());
    StartRecord start;
    start.journal = true;
    start.runTag = "a7";
    SetStartRecord(start);
    StartJournal();
  }
  void TearDown() override {
    ResetBaseState();
    fs::current_path(saved_);
    std::error_code ec;
    fs::permissions(folder_, fs::perms::owner_all, ec);
    fs::remove_all(folder_, ec);
  }
  std::string File() const { return ReadAll(folder_ + "/" + kJournalFileName); }

  std::string folder_;
  fs::path saved_;
  std::unique_ptr<NoteKeepingHost> host_;
};

TEST_F(JournalTest, ANewJournalHasTheMarkTheHeaderAndOneLinePerEvent) {
  Journal(JournalLine(journal::kProblemStart).Set(JournalColumn::kKind, 9).Set(JournalColumn::kProblem, "катушка"));
  host_->ReadKey();  // a minute and a second later
  SetJournalStudentSource(Student);
  Journal(JournalLine(journal::kAnswer)
              .Set(JournalColumn::kQuestion, 1)
              .Set(JournalColumn::kAnswer, "u; \"2\"")
              .Set(JournalColumn::kFormulas, "ω1z = 1\nω2z = 2"));
  // The line's own student columns stand before the source's.
  Journal(JournalLine(journal::kFileSaved).Set(JournalColumn::kVariant, "31"));
  EXPECT_EQ(File(), std::string(kMark) + kHeader +
                        "2000-01-01T09:30:05;20000101-093005-a7;EGA;problem-start;;;;9;катушка;;;;;;;;;;;;;;\r\n"
                        "2000-01-01T09:31:06;20000101-093005-a7;EGA;answer;Иванов И.И.;М-21;7;;;;1;"
                        "\"u; \"\"2\"\"\";;;;;\"ω1z = 1\nω2z = 2\";;;;;;\r\n"
                        "2000-01-01T09:31:06;20000101-093005-a7;EGA;file-saved;Иванов И.И.;М-21;31;;;;;;;;;;;;;;;;\r\n");
  EXPECT_EQ(JournalTrouble(), "");
  std::string why;
  EXPECT_TRUE(JournalIsWhole(File(), why)) << why;
}

TEST_F(JournalTest, LinesAreAppendedToAJournalThereAndACutLineIsEnded) {
  { std::ofstream(kJournalFileName, std::ios::binary) << "earlier;line\r\ncut"; }
  Journal(JournalLine(journal::kFileLoaded).Set(JournalColumn::kFile, "a.dat"));
  EXPECT_EQ(File(), "earlier;line\r\ncut\r\n"
                    "2000-01-01T09:30:05;20000101-093005-a7;EGA;file-loaded;;;;;;;;;;;;;;;;;;;a.dat\r\n");
}

TEST_F(JournalTest, WithoutTheStartRecordsJournalNothingIsWritten) {
  SetStartRecord(StartRecord{});
  Journal(JournalLine(journal::kAnswer));
  EXPECT_FALSE(fs::exists(kJournalFileName));
}

// A name the journal cannot be opened under: given up at the first line
// with its reason, and not tried again even when it could be.
TEST_F(JournalTest, AJournalThatCannotBeOpenedIsGivenUpOnce) {
  fs::create_directory(kJournalFileName);
  Journal(JournalLine(journal::kAnswer));
  EXPECT_NE(JournalTrouble().find("talmo2-journal.csv cannot be written"), std::string::npos) << JournalTrouble();
  EXPECT_EQ(host_->notes,
            std::vector<std::string>{"Журнал talmo2-journal.csv записать нельзя: программа работает без него."_cp866});
  fs::remove(kJournalFileName);
  Journal(JournalLine(journal::kAnswer));
  EXPECT_FALSE(fs::exists(kJournalFileName));
  EXPECT_EQ(host_->notes.size(), 1u) << "the note is given once";
}

// A pipe of that name would wait for a reader: it is not written at all.
TEST_F(JournalTest, APipeOfThatNameIsNotAJournal) {
  ASSERT_EQ(mkfifo(kJournalFileName, 0644), 0);
  Journal(JournalLine(journal::kAnswer));
  EXPECT_NE(JournalTrouble().find("not a regular file"), std::string::npos) << JournalTrouble();
}

TEST_F(JournalTest, AReadOnlyFolderKeepsNoJournal) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  Journal(JournalLine(journal::kAnswer));
  EXPECT_NE(JournalTrouble().find("Permission denied"), std::string::npos) << JournalTrouble();
}

}  // namespace
}  // namespace talmo

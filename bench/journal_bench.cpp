// The journal: one line written as the training writes an answer's (its
// fields filled in, the student asked for, quoted where needed, appended
// and handed to the system), which must stay far below anything a student
// could notice (0.1 ms), and the teacher's page of a day's journal.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/base_state.h"
#include "base/journal.h"
#include "base/journal_summary.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"

namespace talmo {
namespace {

namespace fs = std::filesystem;

JournalStudent Student() { return {"Иванов И.И.", "М-21", "7"}; }

// In a folder of its own, left empty afterwards.
class JournalFolder {
 public:
  JournalFolder() : saved_(fs::current_path()) {
    char pattern[] = "/tmp/talmo2-journal-bench.XXXXXX";
    folder_ = mkdtemp(pattern) ? pattern : fs::temp_directory_path().string();
    fs::current_path(folder_);
  }
  ~JournalFolder() {
    fs::current_path(saved_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  JournalFolder(const JournalFolder&) = delete;
  JournalFolder& operator=(const JournalFolder&) = delete;

 private:
  fs::path saved_;
  std::string folder_;
};

void BM_JournalLine(benchmark::State& state) {
  JournalFolder folder;
  HeadlessHost host(std::vector<KeyPair>{});
  ResetBaseState();
  InstallMachine(&host);
  StartRecord start;
  start.journal = true;
  SetStartRecord(start);
  StartJournal();
  SetJournalStudentSource(Student);
  for (auto _ : state) {
    Journal(JournalLine(journal::kAnswer)
                .Set(JournalColumn::kQuestion, 2)
                .Set(JournalColumn::kAnswer, "ω √R*R + r*r; \"2\"")
                .Set(JournalColumn::kResult, journal::kWrong)
                .Set(JournalColumn::kHint, "Ваш ответ отличается от верного постоянным множителем √2")
                .Set(JournalColumn::kSeconds, 17));
  }
  if (!JournalTrouble().empty()) state.SkipWithError(JournalTrouble().c_str());
  ResetBaseState();
  InstallMachine(nullptr);
}
BENCHMARK(BM_JournalLine)->Unit(benchmark::kMicrosecond);

// A day of a class: thirty students, each with a training of three
// problems of four answers and a typical-calculation run.
void BM_JournalSummary(benchmark::State& state) {
  std::string text;
  for (int s = 0; s < 30; ++s) {
    const std::string student = "Студент " + std::to_string(s) + ";М-21;7;";
    const std::string head = "2000-01-01T10:00:00;R" + std::to_string(s) + ";EGA;";
    for (int p = 0; p < 3; ++p) {
      text += head + "problem-start;" + student + "9;катушка на рельсе, правая панель;SpoolFigureC;;;;;;;;;;;;;\r\n";
      for (int a = 0; a < 4; ++a)
        text += head + "answer;" + student + ";;;1;u r sqrt2/(R+r);wrong;Проверьте знак ответа.;3;;;;;;;;\r\n";
      text += head + "problem-end;" + student + ";;;;;;solved;;40;;;;;;;;\r\n";
    }
    text += head + "typical-run;" + student + ";;;;;;completed;;;r1 = 0.953;\"ω1z=1\nω2z=2\";;;;0.0290;0.0001;\r\n";
  }
  const std::vector<JournalSource> journals = {{"talmo2-journal.csv", text}};
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string html = JournalSummaryHtml(journals);
    bytes = html.size();
    benchmark::DoNotOptimize(html);
  }
  state.SetLabel(std::to_string(text.size()) + " bytes of journal, " + std::to_string(bytes) + " of page");
}
BENCHMARK(BM_JournalSummary)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talmo

// Scripted runs one after another in one process: each must show the screens
// and write the log that its golden record holds (those of the program as
// first described with the start record's classic, as the golden screens
// run them). The records were made with
// every run alone in a process of its own, so whatever a run leaves behind
// that the next run's start-up does not put back shows here as a changed
// picture or line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "devtools/golden/pictures.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/replay_script.h"
#include "shell/startup.h"

namespace talmo {
namespace {

namespace fs = std::filesystem;

// The folder of tests/RUN.keys: "replay/menus", "monkey/variant".
fs::path TestsFolder() { return fs::path(__FILE__).parent_path().parent_path(); }

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string HashOfShot(const fs::path& shots, int number) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d.png", number);
  const std::optional<golden::Picture> p = golden::ReadPicture((shots / name).string());
  return p ? golden::Hash(*p) : "-";
}

// The record of the golden screens for tests/RUN.keys on `adapter`, without
// its comment lines: the log with "wait N HASH" for each key wait and
// "end HASH" after the exit line.
std::vector<std::string> Recorded(const std::string& run, const char* adapter) {
  const fs::path keys = TestsFolder() / (run + ".keys");
  const fs::path record = keys.parent_path() / "golden" / (keys.stem().string() + "." + adapter + ".txt");
  std::vector<std::string> lines;
  for (const std::string& line : Lines(ReadText(record)))
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

class TwoRunsTest : public ::testing::TestWithParam<Adapter> {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    scratch_ = fs::temp_directory_path() / ("talmo2-two-runs-" + std::to_string(::getpid()));
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
  }
  void TearDown() override {
    fs::current_path(home_);
    fs::remove_all(scratch_);
  }

  // The script tests/RUN.keys run in this process, in an empty folder of its
  // own, at the clock its header names and as first described where it says
  // so, as the golden screens run it; the same form as Recorded.
  std::vector<std::string> Play(const std::string& run) {
    const fs::path keys = TestsFolder() / (run + ".keys");
    const std::string name = fs::path(run).parent_path().string() + "-" + keys.stem().string();
    const fs::path work = scratch_ / (name + "-work"), shots = scratch_ / (name + "-shots");
    fs::create_directories(work);
    fs::create_directories(shots);
    HeadlessOptions options;
    options.adapter = GetParam();
    StartRecord start;
    for (const std::string& line : Lines(ReadText(keys))) {
      if (line.rfind("# clock ", 0) == 0) options.startSeconds = ParseClock(line.substr(8)).value();
      if (line == "# classic") start.classic = true;
    }
    options.shotsDir = shots.string();
    std::ostringstream log, console;
    options.log = &log;
    options.console = &console;
    fs::current_path(work);
    HeadlessHost host(ReadReplayScript(keys.string()), options);
    int status;
    try {
      status = RunTalmo(host, start);
    } catch (const ScriptExhausted&) {
      status = 100;
    }
    host.Finish(status);
    fs::current_path(home_);

    std::vector<std::string> record;
    int waits = 0;
    for (const std::string& line : Lines(log.str())) {
      if (line.rfind("key ", 0) == 0) {
        waits = std::stoi(line.substr(4));
        record.push_back("wait " + std::to_string(waits) + " " + HashOfShot(shots, waits));
      } else {
        record.push_back(line);
      }
    }
    record.push_back("end " + HashOfShot(shots, waits + 1));
    return record;
  }

  static const char* AdapterName() { return GetParam() == Adapter::Hercules ? "hercules" : "ega"; }

 private:
  fs::path home_, scratch_;
};

// The runs touch every activity, and the monkey's prefixes end where their
// script runs out, in the middle of one: a student's variant with its
// formulas, its parameter screen, the assignment check's entry screen. Each
// is followed by a run that goes where it was.
TEST_P(TwoRunsTest, EachRunAfterAnotherShowsWhatItShowsAlone) {
  for (const char* run : {"monkey/formulas", "replay/menus", "monkey/variant", "replay/demonstration",
                          "monkey/assignment", "replay/training", "replay/consultant", "replay/assignment"}) {
    SCOPED_TRACE(run);
    const std::vector<std::string> now = Play(run);
    const std::vector<std::string> recorded = Recorded(run, AdapterName());
    ASSERT_FALSE(recorded.empty());
    size_t i = 0;
    while (i < now.size() && i < recorded.size() && now[i] == recorded[i]) ++i;
    if (i < now.size() || i < recorded.size())
      ADD_FAILURE() << "line " << i + 1 << " of the record: \"" << (i < recorded.size() ? recorded[i] : "nothing")
                    << "\" alone, \"" << (i < now.size() ? now[i] : "nothing") << "\" after the runs before";
  }
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, TwoRunsTest, ::testing::Values(Adapter::Ega, Adapter::Hercules),
                         [](const auto& info) { return info.param == Adapter::Hercules ? "Hercules" : "Ega"; });

}  // namespace
}  // namespace talmo

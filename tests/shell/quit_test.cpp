// Closing the window (the host's quit request) while the program runs: with
// a student's data not saved, wherever the request comes, the offer to save
// of "Завершение работы" follows on the typical calculation's menu, and the
// file it writes holds the data as the screens kept them; a second request
// during that offer, or a request with nothing to lose, ends the program at
// once through its normal end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "manipulator/choose_variant.h"
#include "manipulator/student_file.h"
#include "platform/graphics.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"
#include "shell/startup.h"
#include "tests/platform/run_log.h"

namespace talmo {
namespace {

constexpr char kOffer[] = "Хотите ли Вы сохранить свои данные?";

// The screen shown at the first key wait after each offer to save was drawn.
class OfferWatchingHost : public HeadlessHost {
 public:
  OfferWatchingHost(const std::string& script, HeadlessOptions options) : HeadlessHost(script, options) {}

  bool NotesTexts() const override { return true; }
  void NoteText(int x, int y, std::string_view utf8) override {
    if (utf8 == kOffer) ++offers_;
    HeadlessHost::NoteText(x, y, utf8);
  }
  KeyPair ReadKey() override {
    if (offers_ > static_cast<int>(screens_.size())) {
      std::vector<uint32_t> screen(static_cast<size_t>(video()->width()) * video()->height());
      ConvertPage(*video(), visualPage(), screen.data());
      screens_.push_back(std::move(screen));
    }
    return HeadlessHost::ReadKey();
  }

  int offers() const { return offers_; }
  const std::vector<std::vector<uint32_t>>& offerScreens() const { return screens_; }

 private:
  int offers_ = 0;
  std::vector<std::vector<uint32_t>> screens_;
};

void NoTraining() {}

// Variant 7 taken for the first time, Иванов И.И. of М-21, no training: the
// parameter screen follows.
const std::string kVariant7 =
    "Right Enter Right Enter \"7\" Enter Enter Enter \"Bdfyjd B/B/\" Enter Enter \"V-21\" Enter Enter ";
// The offer answered: yes, ivanov.dat, sure, the note.
const std::string kSave = " \"y\" \"ivanov\" Enter Enter Enter";
// On the parameter screen: r3 = 0.5.
const std::string kR3 = "Down Down Enter \"0.5\" Enter ";
// On the formula screen: ω1z = 1 entered and confirmed.
const std::string kOmega1 = "Enter F3 \"w\" Down \"1z\" Up \"=1\" Enter Enter ";
// All four formulas, each a constant, and the screen finished: the motion
// follows.
const std::string kFourFormulas =
    kOmega1 + "Enter F3 \"w\" Down \"2z\" Up \"=0\" Enter Enter Enter F3 \"w\" Down \"3z\" Up \"=0\" Enter Enter "
              "Enter \"v\" Down \"Cx\" Up \"=0\" Enter Enter Up Enter ";

struct Defaults {
  double r[3] = {0.953, 0.847, 0.457};
  double phi[3] = {0.9, 3.37, 2.87};
};

class QuitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    folder_ = std::filesystem::temp_directory_path() /
              ("talmo2-quit-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(folder_);
  }

  struct Run {
    int code = -1;
    int offers = 0;
    std::vector<std::vector<uint32_t>> offerScreens;
    std::vector<std::string> log;
    bool graphicsOpen = true;
  };
  static Run RunScript(const std::string& script, Adapter adapter = Adapter::Ega) {
    RunLog log;
    HeadlessOptions options;
    options.adapter = adapter;
    options.log = log.sink();
    OfferWatchingHost host(script, options);
    Run run;
    try {
      // The program as described: its variants start from the shared data.
      run.code = RunTalmo(host, StartRecord{.classic = true}, [] { SetTrainingForTesting(NoTraining); });
    } catch (const ScriptExhausted&) {
      ADD_FAILURE() << "the program still waits for a key after the script";
    }
    EXPECT_EQ(host.stepsLeft(), 0u) << "the run ended before its script did";
    run.offers = host.offers();
    run.offerScreens = host.offerScreens();
    run.log = log.lines();
    run.graphicsOpen = gfx().open();
    return run;
  }

  // ivanov.dat as the loader of variant 7 reads it.
  static StudentRecord Saved() {
    std::ifstream in("ivanov.dat", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    StudentRecord record;
    EXPECT_EQ(DecodeStudentFile(bytes, 7, record), -1) << "ivanov.dat is no file of variant 7";
    return record;
  }

  std::filesystem::path home_, folder_;
};

// Wherever the request comes while the data are not saved, the same offer,
// once, and the file keeps what the screens had taken.
TEST_F(QuitTest, AQuitRequestWithUnsavedDataOffersToSaveWhatTheScreensKept) {
  struct Case {
    const char* where;
    std::string keys;
    double r3;
    bool omega1;  // formula 1 saved, the others absent
  } cases[] = {
      {"the parameter screen, nothing changed (a new variant)", kVariant7 + "Quit", 0.457, false},
      {"the parameter screen after r3 was stored", kVariant7 + kR3 + "Quit", 0.5, false},
      {"a value half typed", kVariant7 + kR3 + "Down Down Enter \"0.4\" Quit", 0.5, false},
      {"a formula half typed", kVariant7 + kR3 + "F10 " + kOmega1 + "Enter F3 \"w\" Down \"2z\" Quit", 0.5, true},
      {"a correction half done", kVariant7 + "F10 " + kOmega1 + "Down Enter Enter Backspace Backspace Quit",
       0.457, true},
      {"the consultant over the formula screen", kVariant7 + "F10 " + kOmega1 + "F1 Quit", 0.457, true},
      {"the choice of another variant, whose offer for variant 7 is on the screen",
       kVariant7 + kR3 + "F10 Up Enter Enter \"8\" Enter Enter Quit", 0.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    std::filesystem::remove("ivanov.dat");
    const Run run = RunScript(c.keys + kSave);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.offers, 1);
    const StudentRecord saved = Saved();
    EXPECT_EQ(saved.variant, 7);
    const Defaults d;
    EXPECT_EQ(saved.r[0], d.r[0]);
    EXPECT_EQ(saved.r[1], d.r[1]);
    EXPECT_EQ(saved.r[2], c.r3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(saved.phi[k], d.phi[k]);
    EXPECT_EQ(saved.slots[0].absent, !c.omega1);
    if (c.omega1) {
      EXPECT_EQ(saved.slots[0].text, "#w#<1z#==1");
    }
    for (int s = 1; s < 4; ++s) EXPECT_TRUE(saved.slots[s].absent);
  }
}

// The offer stands on the typical calculation's menu exactly as that menu's
// own end of work shows it, on both adapters, whatever screen (its pages,
// palette and planes) the request came in.
TEST_F(QuitTest, TheOfferLooksAsTheEndOfWorksOffer) {
  for (const Adapter adapter : {Adapter::Ega, Adapter::Hercules}) {
    SCOPED_TRACE(adapter == Adapter::Ega ? "EGA" : "Hercules");
    std::filesystem::remove("ivanov.dat");
    // "Завершение работы" of the menu, then of the main menu.
    const Run reference = RunScript(kVariant7 + "F10 Up Enter Right Enter" + kSave + " Right Enter", adapter);
    ASSERT_EQ(reference.offerScreens.size(), 1u);
    const std::string places[] = {
        kVariant7 + "Quit",
        kVariant7 + kR3 + "Down Down Enter \"0.4\" Quit",
        kVariant7 + "F10 " + kOmega1 + "F1 Quit",
        kVariant7 + "F10 " + kFourFormulas + "Quit",                // the motion's first key
        kVariant7 + "F10 " + kFourFormulas + "\" \" \"y\" Quit",  // a graph's menu
    };
    for (const std::string& keys : places) {
      SCOPED_TRACE(keys);
      std::filesystem::remove("ivanov.dat");
      const Run run = RunScript(keys + kSave, adapter);
      ASSERT_EQ(run.offerScreens.size(), 1u);
      EXPECT_TRUE(run.offerScreens[0] == reference.offerScreens[0]) << "the offer's screen differs";
    }
  }
}

// A second request while the offer runs, at any of its questions, ends the
// program at once: nothing is written, and the end is the normal one (the
// farewell picture, graphics closed, code 0).
TEST_F(QuitTest, ASecondRequestDuringTheOfferEndsAtOnce) {
  for (const std::string answers : {"Quit", "\"y\" Quit", "\"y\" \"iva\" Quit", "\"y\" \"ivanov\" Enter Quit"}) {
    SCOPED_TRACE(answers);
    const Run run = RunScript(kVariant7 + kR3 + "Quit " + answers);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.offers, 1);
    EXPECT_FALSE(std::filesystem::exists("ivanov.dat"));
    EXPECT_FALSE(run.graphicsOpen);
    ASSERT_FALSE(run.log.empty());
    EXPECT_EQ(run.log.back(), "delay 200");
  }
}

// With nothing to lose the request ends the program at once, as before.
TEST_F(QuitTest, WithNothingUnsavedAQuitRequestEndsAtOnce) {
  // The data that the offer saves load again unchanged.
  ASSERT_EQ(RunScript(kVariant7 + kR3 + "Quit" + kSave).offers, 1);
  const std::string loaded =
      "Right Enter Right Enter \"7\" Enter Enter \"n\" Enter \"ivanov\" Enter Enter "
      "\"Bdfyjd B/B/\" Enter Enter \"V-21\" Enter Enter ";
  const std::string places[] = {
      "Quit",                                                          // the main menu
      "Right Enter Enter Quit",                                        // the demonstration's motion
      "Right Enter Right Enter \"7\" Enter Enter Enter \"Bdf\" Quit",  // the surname of a new variant
      loaded + "Quit",                                                 // a variant as it was loaded
      loaded + "F10 Up Enter Quit",                                    // and back on the menu
  };
  for (const std::string& keys : places) {
    SCOPED_TRACE(keys);
    const Run run = RunScript(keys);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.offers, 0);
    EXPECT_FALSE(run.graphicsOpen);
  }
  EXPECT_EQ(Saved().r[2], 0.5);
}

}  // namespace
}  // namespace talmo

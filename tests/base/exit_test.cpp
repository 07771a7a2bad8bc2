#include "base/exit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base_state.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"

namespace talmo {
namespace {

std::vector<std::string> steps;

int ExitCodeOf(int16_t code) {
  try {
    ExitProgram(code);
  } catch (const ProgramExit& e) {
    return e.code;
  }
  return -1;
}

TEST(ExitProgram, AnExitDuringTheShutdownKeepsTheFirstCodeAndCutsItShort) {
  HeadlessHost host(std::vector<KeyPair>{});
  ResetBaseState();
  InstallMachine(&host);
  steps.clear();
  exitState().exitMessage = "bye";
  exitState().closeGraphicsHook = [] { steps.push_back("close"); };
  exitState().exitHook = [] {
    steps.push_back("alarm");
    ExitProgram(0);  // the window closed while the alarm played
    steps.push_back("picture");
  };
  EXPECT_EQ(ExitCodeOf(5), 5);
  EXPECT_EQ(exitState().exitCode, 5);
  EXPECT_EQ(steps, (std::vector<std::string>{"alarm", "close"}));
  EXPECT_EQ(host.consoleText(), "bye");  // once
  EXPECT_EQ(exitState().closeGraphicsHook, nullptr);
  // Any later request ends the run the same way.
  EXPECT_EQ(ExitCodeOf(1), 5);
  EXPECT_EQ(steps.size(), 2u);

  ResetBaseState();
  EXPECT_EQ(ExitCodeOf(1), 1);  // a fresh program ends with what it asks
  InstallMachine(nullptr);
}

}  // namespace
}  // namespace talmo

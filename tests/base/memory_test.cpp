/*
 * Checks the block allocator and the string helpers whose results FreeBlock releases, above all
 * how a refused request ends the program: a report in sorry.inf, a message, exit code 5 and a
 * ProgramExit that travels up to the caller. The current folder, the free-memory limit and the
 * exit state are shared by the whole process, so the fixture sets them up afresh around each test.
 * A refusal is first turned into a number by ExitCodeOfAllocate, and only then does ReadReport
 * have a text to compare.
 */
#include "base/memory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/base_state.h"
#include "base/exit.h"
#include "platform/cp866.h"
#include "platform/machine.h"

namespace talmo {
namespace {

class MemoryTest : public ::testing::Test {
 protected:
  // The report goes to the current directory: each test has its own. No
  // host: the message of the exit goes nowhere (and not to the host of a
  // test that ran before in this process, which is gone).
  void SetUp() override {
    ResetBaseState();
    InstallMachine(nullptr);
    saved_ = std::filesystem::current_path();
    // The test's name in the path keeps two tests of this fixture from finding each other's
    // sorry.inf.
    dir_ = std::filesystem::temp_directory_path() /
           ("talmo2-memory-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  // The free-memory limit a test set must not reach the next one.
  void TearDown() override {
    ResetBaseState();
    // The old folder must be current again before dir_ is removed; otherwise the next SetUp would
    // ask for a current path that no longer exists.
    std::filesystem::current_path(saved_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path saved_, dir_;
  // The report is stored in CP866 and turned into UTF-8 here, so it can be compared with plain
  // literals. Binary mode keeps its line ends as written; a missing file reads as an empty string.
  static std::string ReadReport() {
    std::ifstream in("sorry.inf", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return Cp866ToUtf8(ss.str());
  }
  // Runs Allocate(size) and returns the exit code it ended with, or -1.
  static int ExitCodeOfAllocate(unsigned long size) {
    // A granted block is freed at once, so -1 means that the allocation succeeded and nothing is
    // left behind.
    try {
      void* p = Allocate(size);
      FreeBlock(p);
    } catch (const ProgramExit& e) {
      return e.code;
    }
    return -1;
  }
};

TEST_F(MemoryTest, FirstAllocationMakesTheScratchBlocks) {
  void* p = Allocate(10);
  ASSERT_NE(scratchText(), nullptr);
  ASSERT_NE(scratchImage(), nullptr);
  std::memset(scratchText(), 'x', kScratchSize);
  std::memset(scratchImage(), 'y', kScratchSize);
  FreeBlock(p);
}

TEST_F(MemoryTest, LargestBlockIsGivenOneMoreIsRefusedWithTheOneLineReport) {
  void* p = Allocate(kLargestBlock);
  ASSERT_NE(p, nullptr);
  FreeBlock(p);

  // With no limit set, the size alone causes this refusal, so the report names one size and no
  // largest free block.
  EXPECT_EQ(ExitCodeOfAllocate(65529), 5);
  const std::string expected =
      std::string(5, ' ') + "Была сделана попытка заказать блок памяти размером в 65529 байтов;\n"
      "увы, связный блок такого размера выделен быть не может.\n" +
      std::string(5, ' ') + "Извините, но работу программы пришлось прервать.\n\n";
  EXPECT_EQ(ReadReport(), expected);
  EXPECT_STREQ(exitState().exitMessage,
               "\nНЕХВАТКА ОПЕРАТИВНОЙ ПАМЯТИ...  См. файл SORRY.INF\n"_cp866);
}

TEST_F(MemoryTest, RefusedBlockGivesTheTwoSizeReport) {
  // 2000 is more than the 1022 bytes allowed, so both sizes are reported, each with its own
  // ending: 2000 ends in 0, 1022 in 2.
  SetRuntimeFreeLimitForTesting(1022);
  EXPECT_EQ(ExitCodeOfAllocate(2000), 5);
  const std::string expected =
      std::string(5, ' ') + "Была сделана попытка заказать блок памяти размером в 2000 байтов;\n"
      "максимальный же свободный блок имел размер в 1022 байта.\n" +
      std::string(5, ' ') + "Извините, но работу программы пришлось прервать.\n\n";
  EXPECT_EQ(ReadReport(), expected);
}

TEST_F(MemoryTest, ByteWordTakesItsSuffixFromTheLastDigit) {
  // The last digit alone decides: 11 is worded as 1 is, 22 and 34 as 2 is, and 10 and 100 as 5 is.
  const struct {
    unsigned long size;
    const char* word;
  } cases[] = {{1, "байт;"}, {2, "байта;"}, {5, "байтов;"}, {11, "байт;"},
               {22, "байта;"}, {100, "байтов;"}, {34, "байта;"}, {10, "байтов;"}};
  for (const auto& c : cases) {
    // A limit of 0 makes even a request for one byte fail, so small sizes reach the report too.
    SetRuntimeFreeLimitForTesting(0);
    EXPECT_EQ(ExitCodeOfAllocate(c.size), 5);
    const std::string report = ReadReport();
    // The space in front keeps 1 from being found inside 11, and the semicolon in the word keeps
    // the shorter form from matching a longer one.
    const std::string needle = " " + std::to_string(c.size) + " " + c.word + "\n";
    EXPECT_NE(report.find(needle), std::string::npos) << c.size << ": " << report;
  }
}

TEST_F(MemoryTest, ExitCallsTheHookAndSetsTheCode) {
  // A static is reachable from a lambda without captures; it is zeroed by hand because it outlives
  // one run of the test.
  static int calls;
  calls = 0;
  exitState().exitHook = [] { ++calls; };
  EXPECT_EQ(ExitCodeOfAllocate(70000), 5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(exitState().exitCode, 5);
}

TEST_F(MemoryTest, UnwritableReportStillEndsTheProgram) {
  // A directory in the report's place: the file cannot be created.
  std::filesystem::create_directory("sorry.inf");
  // Failing to write the report must not change the exit code or lose the message.
  EXPECT_EQ(ExitCodeOfAllocate(70000), 5);
  EXPECT_NE(exitState().exitMessage, nullptr);
}

TEST_F(MemoryTest, StringHelpers) {
  char* s = StrDup("abc");
  EXPECT_STREQ(s, "abc");
  StrAppend(s, "de");
  EXPECT_STREQ(s, "abcde");
  FreeBlock(s);

  char* empty = StrDup("");
  StrAppend(empty, "");
  EXPECT_STREQ(empty, "");
  FreeBlock(empty);
}

TEST_F(MemoryTest, SplitFileName) {
  // The last dot splits the name, and one to three characters after it make an extension. A bare
  // dot or a longer ending is dropped from both parts: data.text gives data and an empty
  // extension.
  const struct {
    const char* name;
    const char* base;
    const char* extension;
  } cases[] = {{"data.dat", "data", ".dat"}, {"data", "data", ""},   {"data.text", "data", ""},
               {"data.", "data", ""},        {"a.b.cd", "a.b", ".cd"}, {"x.c", "x", ".c"},
               {"", "", ""},                 {".dat", "", ".dat"}};
  for (const auto& c : cases) {
    // Both parts come back as blocks the caller owns, empty ones included, so each row frees two.
    char *base = nullptr, *ext = nullptr;
    SplitFileName(c.name, base, ext);
    EXPECT_STREQ(base, c.base) << c.name;
    EXPECT_STREQ(ext, c.extension) << c.name;
    FreeBlock(base);
    FreeBlock(ext);
  }
}

}  // namespace
}  // namespace talmo

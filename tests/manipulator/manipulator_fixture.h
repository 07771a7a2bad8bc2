// A started program for the screens of the typical calculation: the
// layer's state and all below it at their start-up values, keys typed as a student types them, and a
// working folder of its own for the student's files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/start_record.h"
#include "manipulator/manipulator_state.h"
#include "manipulator/student_file.h"
#include "manipulator/variant.h"
#include "platform/cp866.h"
#include "tests/tools/tools_fixture.h"

namespace talmo {

// Key sequences: text typed character by character (UTF-8 in, CP866 keys
// out), and the named keys the screens use.
class Keys {
 public:
  Keys& Type(std::string_view utf8) {
    for (char c : Utf8ToCp866(utf8)) keys_.push_back({static_cast<uint8_t>(c), 0});
    return *this;
  }
  Keys& Greek(char latin) { return Ext(61).Type(std::string(1, latin)); }  // F3 and the letter
  Keys& Enter() { return Key(13); }
  Keys& Esc() { return Key(27); }
  Keys& Backspace() { return Key(8); }
  Keys& Down() { return Ext(80); }
  Keys& Up() { return Ext(72); }
  Keys& Left() { return Ext(75); }
  Keys& Right() { return Ext(77); }
  Keys& Key(uint8_t ascii) {
    keys_.push_back({ascii, 0});
    return *this;
  }
  Keys& Ext(uint8_t scan) {
    keys_.push_back({0, scan});
    return *this;
  }
  Keys& Then(const Keys& more) {
    keys_.insert(keys_.end(), more.keys_.begin(), more.keys_.end());
    return *this;
  }
  operator std::vector<KeyPair>() const { return keys_; }
  size_t size() const { return keys_.size(); }

 private:
  std::vector<KeyPair> keys_;
};

class ManipulatorTest : public ToolsTest {
 protected:
  void ResetState() override { ResetManipulatorState(); }
  void StartScreens(const Keys& keys, std::vector<std::function<void()>> probes = {},
                    Adapter adapter = Adapter::Ega) {
    StartTools(keys, std::move(probes), adapter);
  }

  // The program exactly as described (--classic), once the screens started.
  static void UseClassic() { SetStartRecord(StartRecord{.classic = true}); }

  // The test's own empty current folder, removed afterwards.
  void UseScratchFolder() {
    home_ = std::filesystem::current_path();
    folder_ = std::filesystem::temp_directory_path() /
              ("talmo2-manipulator-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
  }

  void TearDown() override {
    ResetManipulatorState();
    if (!folder_.empty()) {
      std::filesystem::current_path(home_);
      std::filesystem::remove_all(folder_);
    }
    ToolsTest::TearDown();
  }

  // How many of the drawn lines were exactly `utf8`.
  int TimesDrawn(const std::string& utf8) {
    int n = 0;
    for (const std::string& t : TextsDrawn()) n += t == utf8;
    return n;
  }
  // The keys the program read.
  size_t KeysRead() { return runLog().linesOf("key ").size(); }

 private:
  std::filesystem::path home_, folder_;
};

}  // namespace talmo

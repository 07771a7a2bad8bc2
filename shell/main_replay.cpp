// talmo2-replay: the program on the headless host, keys from a script.
//   talmo2-replay [--hercules] [--classic] [--no-journal] [--clock HH:MM:SS] [--shots DIR] [--log FILE] SCRIPT
// Exit status: the program's exit code; 100 when the script ran out while the
// program waited for a key; 2 for a bad command line, script, shot folder or
// log file.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/headless/headless_host.h"
#include "shell/startup.h"

namespace {

constexpr int kScriptExhaustedStatus = 100;
constexpr int kUsageStatus = 2;

int Usage(const std::string& why) {
  std::cerr << "talmo2-replay: " << why << "\n"
            << "usage: talmo2-replay [--hercules] [--classic] [--no-journal] [--clock HH:MM:SS] [--shots DIR] [--log FILE] SCRIPT\n";
  return kUsageStatus;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace talmo;
  HeadlessOptions options;
  StartRecord start;
  // The journal's times are the virtual clock's, so that a run writes the
  // same lines each time.
  start.journal = true;
  std::string scriptPath, logPath;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--hercules") {
      options.adapter = Adapter::Hercules;
    } else if (arg == "--classic") {
      start.classic = true;
    } else if (arg == "--no-journal") {
      start.journal = false;
    } else if (arg == "--clock" || arg == "--shots" || arg == "--log") {
      if (!hasValue) return Usage(std::string(arg) + " needs a value");
      const std::string value = argv[++i];
      if (arg == "--clock") {
        const std::optional<long> seconds = ParseClock(value);
        if (!seconds) return Usage("bad clock \"" + value + "\" (HH:MM:SS expected)");
        options.startSeconds = *seconds;
      } else if (arg == "--shots") {
        options.shotsDir = value;
      } else {
        logPath = value;
      }
    } else if (arg.starts_with("--") || !scriptPath.empty()) {
      return Usage("unexpected argument \"" + std::string(arg) + "\"");
    } else {
      scriptPath = arg;
    }
  }
  if (scriptPath.empty()) return Usage("no script given");

  std::vector<ScriptStep> script;
  try {
    script = ReadReplayScript(scriptPath);
  } catch (const ScriptError& e) {
    std::cerr << "talmo2-replay: " << scriptPath << ": " << e.what() << "\n";
    return kUsageStatus;
  }
  if (!options.shotsDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.shotsDir, ec);
    if (ec || !std::filesystem::is_directory(options.shotsDir)) {
      std::cerr << "talmo2-replay: cannot make shot folder " << options.shotsDir << "\n";
      return kUsageStatus;
    }
  }
  std::ofstream log;
  if (!logPath.empty()) {
    log.open(logPath, std::ios::trunc);
    if (!log) {
      std::cerr << "talmo2-replay: cannot write log " << logPath << "\n";
      return kUsageStatus;
    }
    options.log = &log;
  }
  options.console = &std::cout;

  HeadlessHost host(std::move(script), options);
  try {
    int status;
    try {
      status = RunTalmo(host, start);
    } catch (const ScriptExhausted&) {
      status = kScriptExhaustedStatus;
    }
    host.Finish(status);
    return status;
  } catch (const ShotError& e) {
    std::cerr << "talmo2-replay: " << e.what() << "\n";
    return kUsageStatus;
  }
}

// An impatient student at the keyboard: random key scripts for talmo2-replay,
// run on both adapters with a few configuration files, until the time is up
// or a run goes wrong. A run goes wrong when the program crashes, the
// sanitizers report, it ends with a code other than 0, 5 or 100, it does not
// finish within its time bound, or it leaves a half-written file behind (a
// student file that does not load, a journal whose lines are not whole). The
// failing script is then cut down by halving to the shortest one that still
// fails, and printed with its seed.
//
//   talmo2-monkey --replay PATH [--seconds S] [--seeds A-B|A,B,..] [--fresh]
//                 [--tokens N] [--run-timeout S] [--check-dat CMD] [--keep DIR]
//                 [--prefixes DIR]
//
// --check-dat CMD is run as `CMD FILE` on every .dat file a run leaves; a
// nonzero status means the file is damaged.
//
// --prefixes DIR: random keys alone seldom get a training problem right, so
// the screens behind a training would go untried. Each DIR/*.keys is a
// script that gets there, headed by "# clock HH:MM:SS" (the clock it needs)
// and "# reaches TEXT" (a text its last screens show). Two runs in three
// start with one of them and go on with random keys; each prefix is first
// run alone and must still reach its text, so that a prefix outdated by a
// change of the program fails loudly instead of quietly losing depth.
#include <dirent.h>
#include <algorithm>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/journal.h"
#include "base/journal_summary.h"
#include "platform/cp866.h"
#include "platform/headless/replay_script.h"

namespace {

using talmo::JournalIsWhole;
using talmo::kJournalFileName;

using Clock = std::chrono::steady_clock;

struct Options {
  std::string replay;
  double seconds = 60;
  std::vector<unsigned> seeds;
  bool fresh = false;
  int tokens = 300;
  int runTimeout = 60;
  std::string checkDat;
  std::string keepDir;
  std::string prefixDir;
};

struct Prefix {
  std::string name;
  std::string script;
  std::string clock = "10:00:00";
  std::string reaches;
};

// Every key name the replay accepts, with the weight of its choice: Enter and
// the arrows often, so that runs get deep into the activities; the ways out
// rarely.
struct WeightedKey {
  std::string_view name;
  int weight;
};
constexpr WeightedKey kKeys[] = {
    {"Enter", 300}, {"Left", 70},   {"Right", 90},   {"Up", 60},       {"Down", 80},
    {"Home", 15},   {"End", 15},    {"Tab", 15},     {"Backspace", 25}, {"Delete", 10},
    {"Esc", 40},    {"F10", 30},    {"F1", 25},      {"F2", 25},       {"F3", 25},
    {"F4", 12},     {"F5", 4},      {"F6", 4},       {"F7", 4},        {"F8", 4},
    {"F9", 4},      {"Ctrl-Enter", 6}, {"Ctrl-F1", 2}, {"Ctrl-F2", 2}, {"Ctrl-F3", 2},
    {"Ctrl-F4", 2}, {"Ctrl-F5", 2}, {"Ctrl-F6", 2},  {"Ctrl-F7", 8},   {"Ctrl-F8", 2},
    {"Ctrl-F9", 2}, {"Ctrl-F10", 2}, {"Ctrl-C", 1},  {"Ctrl-Break", 1}, {"Quit", 1},
};
constexpr int kSleepWeight = 20;
constexpr int kTextWeight = 90;

// The configuration files the runs take turns with: none (the defaults), the
// answer pause on, a one-minute limit per problem, nine problems.
struct ConfigChoice {
  std::string_view name;
  std::string_view digits;  // empty: no talmo.cfg
};
constexpr ConfigChoice kConfigs[] = {
    {"defaults", ""},
    {"answer-pause", "1161211114 2112061111 1161111111 1011111411"},
    {"time-limit", "1161111114 1112061111 1061110111 1111111411"},
    {"nine-problems", "1161111114 1112061111 1161111191 1111111411"},
};

std::string Utf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

class Generator {
 public:
  explicit Generator(unsigned seed) : rng_(seed) {}

  std::vector<std::string> Script(int tokens) {
    std::vector<std::string> out;
    out.reserve(tokens);
    for (int i = 0; i < tokens; ++i) out.push_back(Token());
    return out;
  }

 private:
  unsigned Below(unsigned n) { return static_cast<unsigned>(rng_() % n); }

  std::string Token() {
    int total = kSleepWeight + kTextWeight;
    for (const WeightedKey& k : kKeys) total += k.weight;
    int pick = static_cast<int>(Below(total));
    for (const WeightedKey& k : kKeys) {
      if (pick < k.weight) return std::string(k.name);
      pick -= k.weight;
    }
    if (pick < kSleepWeight) {
      // Mostly a short think; now and then long past any time limit.
      const unsigned s = Below(8) == 0 ? 61 + Below(4000) : Below(90);
      return "Sleep:" + std::to_string(s);
    }
    return Quote(Text());
  }

  std::string Text() {
    static constexpr std::string_view kWords[] = {
        "7", "31", "0", "-0", "1e308", "12.5", "-3", "18.5", "19", "0.005", "2",
        "w*r", "V=7", "sqrt(0-1)", "1/0", "(", "r*r*r", "x=y", "a", "Z",
        "Иванов И.И.", "гр. 101", "data", "stud", "*", "file.dat", "Вариант",
    };
    switch (Below(5)) {
      case 0:
        return std::string(kWords[Below(std::size(kWords))]);
      case 1:  // a number, as the entry screens ask for them
        return Below(2) ? std::to_string(Below(25))
                        : std::to_string(Below(3)) + "." + std::to_string(10 + Below(90));
      case 2: {  // Latin letters, digits and the signs of formulas
        static constexpr std::string_view kChars = "abcdefghijklmnopqrstuvwxyzABCXYZ0123456789+-*/^=()., ";
        return Chars(kChars);
      }
      case 3: {  // Cyrillic
        std::string s;
        for (unsigned n = 1 + Below(10); n > 0; --n) s += Utf8(0x0410 + Below(64));
        return s;
      }
      default: {  // any printable byte of the code page, but no path separator
        std::string s;
        for (unsigned n = 1 + Below(8); n > 0; --n) {
          unsigned byte;
          do byte = 32 + Below(224);
          while (byte == '/' || byte == '\\' || byte == ':' || byte == 127);
          s += Utf8(talmo::Cp866ToUnicode(static_cast<uint8_t>(byte)));
        }
        return s;
      }
    }
  }

  std::string Chars(std::string_view from) {
    std::string s;
    for (unsigned n = 1 + Below(12); n > 0; --n) s += from[Below(from.size())];
    return s;
  }

  static std::string Quote(const std::string& text) {
    std::string q = "\"";
    for (char c : text) {
      if (c == '"' || c == '\\') q += '\\';
      q += c;
    }
    return q + "\"";
  }

  std::mt19937 rng_;
};

struct Case {
  unsigned seed;
  bool hercules;
  const ConfigChoice* config;
  const Prefix* prefix = nullptr;  // the run's opening keys, if any

  std::string clock() const { return prefix ? prefix->clock : "10:00:00"; }
};

std::string Describe(const Case& c) {
  return "seed " + std::to_string(c.seed) + (c.hercules ? ", Hercules" : ", EGA") + ", talmo.cfg " +
         std::string(c.config->name) + (c.prefix ? ", after " + c.prefix->name : "");
}

std::string JoinScript(const std::vector<std::string>& tokens) {
  std::string s;
  int column = 0;
  for (const std::string& t : tokens) {
    s += t;
    column += static_cast<int>(t.size()) + 1;
    if (column > 72) {
      s += '\n';
      column = 0;
    } else {
      s += ' ';
    }
  }
  return s + '\n';
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void RemoveTree(const std::string& dir) {
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      const std::string path = dir + "/" + name;
      struct stat st {};
      if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        RemoveTree(path);
      else
        unlink(path.c_str());
    }
    closedir(d);
  }
  rmdir(dir.c_str());
}

// Runs a program in `dir` with stdout and stderr to files there; the status
// as waitpid gives it, or nothing when it ran past `timeout` and was killed.
std::optional<int> RunIn(const std::string& dir, const std::vector<std::string>& argv, int timeout,
                         const std::string& outName) {
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    const int fd = open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
      close(fd);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  const auto deadline = Clock::now() + std::chrono::seconds(timeout);
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return status;
    if (r < 0) return std::nullopt;
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char buf[4096];
  if (!getcwd(buf, sizeof buf)) return path;
  return std::string(buf) + "/" + path;
}

class Monkey {
 public:
  explicit Monkey(Options o) : o_(std::move(o)) {
    o_.replay = AbsolutePath(o_.replay);
    if (!o_.checkDat.empty() && o_.checkDat.find('/') != std::string::npos) o_.checkDat = AbsolutePath(o_.checkDat);
  }

  // Empty when the run went well; else what went wrong.
  std::string Run(const Case& c, const std::vector<std::string>& tokens) {
    char pattern[] = "/tmp/talmo2-monkey.XXXXXX";
    if (!mkdtemp(pattern)) return "cannot make a working folder";
    const std::string dir = pattern;
    const std::string verdict = RunInFolder(dir, c, tokens);
    if (!verdict.empty() && !o_.keepDir.empty()) {
      const std::string keep = o_.keepDir + "/seed-" + std::to_string(c.seed) + (c.hercules ? "-hgc" : "-ega");
      RemoveTree(keep);
      mkdir(o_.keepDir.c_str(), 0755);
      if (rename(dir.c_str(), keep.c_str()) == 0) return verdict;
    }
    RemoveTree(dir);
    return verdict;
  }

  const Options& options() const { return o_; }
  int studentFiles() const { return studentFiles_; }

  // Runs the prefix alone: empty when it still ends waiting for a key with
  // its text on the screen, else why not.
  std::string CheckPrefix(const Prefix& p, bool hercules) {
    logged_ = true;
    const Case c{0, hercules, &kConfigs[0], &p};
    const std::string verdict = Run(c, {});
    logged_ = false;
    if (!verdict.empty()) return verdict;
    std::istringstream log(lastLog_);
    bool reached = false, waited = false;
    for (std::string line; std::getline(log, line);) {
      if (line.rfind("text ", 0) == 0 && line.find(": ") != std::string::npos &&
          line.find(p.reaches, line.find(": ")) != std::string::npos)
        reached = true;
      if (line == "exit 100") waited = true;
    }
    if (!waited) return "it does not end waiting for a key";
    if (!reached) return "its screens no longer show \"" + p.reaches + "\"";
    return "";
  }

 private:
  std::string RunInFolder(const std::string& dir, const Case& c, const std::vector<std::string>& tokens) {
    if (!c.config->digits.empty() && !WriteFile(dir + "/talmo.cfg", std::string(c.config->digits) + "\n"))
      return "cannot write talmo.cfg";
    const std::string script = (c.prefix ? c.prefix->script + "\n" : "") + JoinScript(tokens);
    if (!WriteFile(dir + "/monkey.script", script)) return "cannot write the script";
    std::vector<std::string> argv = {o_.replay};
    if (c.hercules) argv.push_back("--hercules");
    if (logged_) argv.insert(argv.end(), {"--log", "monkey.log"});
    argv.insert(argv.end(), {"--clock", c.clock(), "monkey.script"});
    const std::optional<int> status = RunIn(dir, argv, o_.runTimeout, "replay.out");
    const std::string out = ReadFile(dir + "/replay.out");
    if (logged_) lastLog_ = ReadFile(dir + "/monkey.log");
    if (!status) return "did not finish within " + std::to_string(o_.runTimeout) + " s";
    if (out.find("Sanitizer") != std::string::npos || out.find("runtime error:") != std::string::npos)
      return "sanitizer report:\n" + out.substr(0, 4000);
    if (WIFSIGNALED(*status)) return "killed by signal " + std::to_string(WTERMSIG(*status)) + "\n" + out.substr(0, 2000);
    const int code = WEXITSTATUS(*status);
    if (code != 0 && code != 5 && code != 100)
      return "exit code " + std::to_string(code) + "\n" + out.substr(0, 2000);
    return CheckFiles(dir);
  }

  // What a run may leave: its own files, the memory report, the journal,
  // and student files that load.
  std::string CheckFiles(const std::string& dir) {
    DIR* d = opendir(dir.c_str());
    if (!d) return "";
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) names.push_back(e->d_name);
    closedir(d);
    for (const std::string& name : names) {
      if (name == "." || name == ".." || name == "talmo.cfg" || name == "monkey.script" || name == "replay.out" ||
          name == "monkey.log" || name == "sorry.inf")
        continue;
      if (name == kJournalFileName) {
        std::string why;
        if (!JournalIsWhole(ReadFile(dir + "/" + name), why)) return "the journal is damaged: " + why;
        continue;
      }
      const bool dat = name.size() > 4 && name.compare(name.size() - 4, 4, ".dat") == 0;
      // A run's report, whole: the page to its end, the frames from their header.
      auto endsWith = [&](const std::string& tail) {
        return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
      };
      if (endsWith("-k3.html") || endsWith("-k3.csv")) {
        const std::string text = ReadFile(dir + "/" + name);
        const bool whole = endsWith(".csv") ? text.rfind("k,t,", 0) == 0
                                            : text.size() > 8 && text.compare(text.size() - 8, 8, "</html>\n") == 0;
        if (!whole) return "report file " + name + " is not whole";
        continue;
      }
      if (!dat) return "left a file behind that no student asked for: " + name;
      ++studentFiles_;
      if (o_.checkDat.empty()) continue;
      const std::optional<int> status = RunIn(dir, {o_.checkDat, name}, o_.runTimeout, "check.out");
      const std::string why = ReadFile(dir + "/check.out");
      unlink((dir + "/check.out").c_str());
      if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
        return "student file " + name + " is damaged: " + why;
    }
    return "";
  }

  Options o_;
  bool logged_ = false;
  std::string lastLog_;
  int studentFiles_ = 0;  // .dat files the runs left, each checked
};

// The prefixes of a folder, in name order; a file without its "# reaches"
// line is an error.
std::vector<Prefix> ReadPrefixes(const std::string& dir, std::string& error) {
  std::vector<Prefix> prefixes;
  DIR* d = opendir(dir.c_str());
  if (!d) {
    error = "cannot read the prefix folder " + dir;
    return prefixes;
  }
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".keys") == 0) names.push_back(name);
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    Prefix p;
    p.name = name;
    p.script = ReadFile(dir + "/" + name);
    std::istringstream in(p.script);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("# clock ", 0) == 0) p.clock = line.substr(8);
      if (line.rfind("# reaches ", 0) == 0) p.reaches = line.substr(10);
    }
    if (p.reaches.empty()) {
      error = name + " has no \"# reaches TEXT\" line";
      return {};
    }
    prefixes.push_back(std::move(p));
  }
  return prefixes;
}

// Cuts the script down, half of it at a time, then quarters and so on, as
// long as what is left still fails.
std::vector<std::string> Shrink(Monkey& monkey, const Case& c, std::vector<std::string> tokens,
                                Clock::time_point until) {
  for (size_t chunk = tokens.size() / 2; chunk >= 1 && Clock::now() < until; chunk /= 2) {
    for (size_t at = 0; at < tokens.size() && Clock::now() < until;) {
      std::vector<std::string> trial(tokens.begin(), tokens.begin() + at);
      trial.insert(trial.end(), tokens.begin() + std::min(tokens.size(), at + chunk), tokens.end());
      if (!trial.empty() && !monkey.Run(c, trial).empty())
        tokens = std::move(trial);
      else
        at += chunk;
    }
  }
  return tokens;
}

std::vector<unsigned> ParseSeeds(const std::string& text) {
  std::vector<unsigned> seeds;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    const size_t dash = part.find('-');
    if (dash == std::string::npos) {
      seeds.push_back(static_cast<unsigned>(std::stoul(part)));
    } else {
      const unsigned a = static_cast<unsigned>(std::stoul(part.substr(0, dash)));
      const unsigned b = static_cast<unsigned>(std::stoul(part.substr(dash + 1)));
      for (unsigned s = a; s <= b; ++s) seeds.push_back(s);
    }
  }
  return seeds;
}

int Usage(const std::string& why) {
  std::cerr << "talmo2-monkey: " << why << "\n"
            << "usage: talmo2-monkey --replay PATH [--seconds S] [--seeds A-B|A,B,..] [--fresh]\n"
               "                     [--tokens N] [--run-timeout S] [--check-dat CMD] [--keep DIR]\n"
               "                     [--prefixes DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      auto value = [&]() -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
        return argv[++i];
      };
      if (arg == "--replay") o.replay = value();
      else if (arg == "--seconds") o.seconds = std::stod(value());
      else if (arg == "--seeds") o.seeds = ParseSeeds(value());
      else if (arg == "--fresh") o.fresh = true;
      else if (arg == "--tokens") o.tokens = std::stoi(value());
      else if (arg == "--run-timeout") o.runTimeout = std::stoi(value());
      else if (arg == "--check-dat") o.checkDat = value();
      else if (arg == "--keep") o.keepDir = AbsolutePath(value());
      else if (arg == "--prefixes") o.prefixDir = value();
      else return Usage("unexpected argument \"" + arg + "\"");
    }
  } catch (const std::exception& e) {
    return Usage(e.what());
  }
  if (o.replay.empty()) return Usage("no --replay given");
  if (o.tokens < 1 || o.runTimeout < 1) return Usage("--tokens and --run-timeout must be positive");
  for (const WeightedKey& k : kKeys)
    if (!talmo::KeyByName(k.name)) return Usage("the replay does not know the key " + std::string(k.name));
  if (o.fresh) {
    const unsigned fresh = std::random_device{}();
    o.seeds.push_back(fresh);
    std::cout << "talmo2-monkey: fresh seed " << fresh << "\n";
  }
  if (o.seeds.empty()) o.seeds = {1};

  std::vector<Prefix> prefixes;
  if (!o.prefixDir.empty()) {
    std::string error;
    prefixes = ReadPrefixes(o.prefixDir, error);
    if (!error.empty()) return Usage(error);
  }
  Monkey monkey(o);
  for (const Prefix& p : prefixes)
    for (bool hercules : {false, true})
      if (const std::string why = monkey.CheckPrefix(p, hercules); !why.empty()) {
        std::cout << "talmo2-monkey: the prefix " << p.name << (hercules ? " (Hercules)" : "")
                  << " no longer gets where it should: " << why << "\n";
        return 1;
      }
  const auto start = Clock::now();
  const auto until = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
  int runs = 0, prefixed = 0;
  // Fixed seeds first, the fresh one last; each on both adapters, cycling
  // through the configurations; then round again with longer scripts while
  // time remains.
  for (int round = 0;; ++round) {
    for (size_t k = 0; k < o.seeds.size(); ++k) {
      for (bool hercules : {false, true}) {
        if (Clock::now() >= until && runs > 0) {
          std::cout << "talmo2-monkey: " << runs << " runs (" << prefixed << " after a prefix), "
                    << monkey.studentFiles() << " student files left and checked, no fault\n";
          return 0;
        }
        const unsigned seed = o.seeds[k] + static_cast<unsigned>(round) * 1000003u;
        Case c{seed, hercules, &kConfigs[(seed + (hercules ? 1 : 0)) % std::size(kConfigs)]};
        // The prefixes answer one training problem without the answer
        // pause: the defaults or the time limit.
        if (!prefixes.empty() && seed % 3 != 0) {
          c.prefix = &prefixes[(seed / 3) % prefixes.size()];
          c.config = &kConfigs[(seed + (hercules ? 1 : 0)) % 2 == 0 ? 0 : 2];
        }
        const std::vector<std::string> tokens = Generator(seed).Script(o.tokens);
        ++runs;
        if (c.prefix) ++prefixed;
        const std::string verdict = monkey.Run(c, tokens);
        if (verdict.empty()) continue;
        std::cout << "talmo2-monkey: FAULT (" << Describe(c) << "): " << verdict << "\n";
        const std::vector<std::string> shortest =
            Shrink(monkey, c, tokens, Clock::now() + std::chrono::seconds(120));
        const std::string last = monkey.Run(c, shortest);
        std::cout << "talmo2-monkey: shortest script that still fails (" << shortest.size() << " of "
                  << tokens.size() << " random tokens" << (c.hercules ? ", run with --hercules" : "")
                  << ", --clock " << c.clock() << ", talmo.cfg " << c.config->name
                  << (c.config->digits.empty() ? "" : " = " + std::string(c.config->digits))
                  << (c.prefix ? ", after the keys of " + c.prefix->name : "") << "):\n"
                  << (c.prefix ? c.prefix->script + "\n" : "") << JoinScript(shortest)
                  << "talmo2-monkey: it fails with: " << last << "\n";
        return 1;
      }
    }
  }
}

// talmo2-golden: the golden screens of the scripted runs. Every KEYS file in
// the folders given is a run; it is replayed with talmo2-replay on both
// adapters, and its record, FOLDER/golden/NAME.ADAPTER.txt, holds the run's
// log with the hash of the picture shown at every key wait in place of the
// "key N" line ("wait N HASH"), and the hash of the last picture after the
// exit line ("end HASH"). Without --record, every run must give its record
// again line for line: a change is reported by the key wait it shows at, with
// the recorded and the new picture side by side in --out. With --record the
// records are written anew, and so is the store of recorded pictures
// (--pictures: one small indexed PNG per picture, named by its hash).
//
//   talmo2-golden --replay REPLAY [--record] [--pictures DIR] [--out DIR]
//                 [--jobs N] [--timeout SECONDS] [--only NAME]... FOLDER...
//
// The comment lines at the head of a KEYS file may set its run up:
//   # clock HH:MM:SS   the clock the run starts at (else the replay's own)
//   # classic          the run is of the program exactly as described (the
//                      replay's --classic): none of the additions
//   # file NAME TEXT   a line of a file the run finds in its folder
//   # after RUN        the run starts in the folder that RUN, a KEYS file of
//                      the same folder, left on the same adapter
// Otherwise a run starts in an empty folder of its own; its script, log and
// shots are kept outside that folder, so that nothing of the test's own
// files or paths can reach the screens.
//
// The hash is FNV-1a (64 bits) of the picture's width, height and RGB
// values, so that it does not depend on how a PNG file packs them.
//
// Exit status: 0 when every run is as recorded (or was recorded); 1 when a
// run changed, a record is missing or left over, or a recorded picture is
// missing from the store; 2 for a bad command line or a run that could not
// be made: a script the replay refuses, a crash, a sanitizer report, a
// timeout, or an exit status that is not the one its log ends with.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "devtools/golden/pictures.h"
#include "platform/pointer.h"

namespace fs = std::filesystem;

namespace {

using golden::Hash;
using golden::Picture;
using golden::ReadPicture;
using golden::StorePicture;
using golden::WriteSideBySide;

struct Adapter {
  const char* name;   // in file names
  const char* label;  // in messages
  const char* flag;   // for the replay, or nullptr
};
constexpr Adapter kAdapters[] = {{"ega", "EGA", nullptr}, {"hercules", "Hercules", "--hercules"}};

// Waits after the first changed one whose pictures are also written out.
constexpr int kMorePictures = 4;

struct Options {
  std::string replay, pictures, out;
  std::vector<std::string> folders, only;
  bool record = false;
  int jobs = 0;
  int timeoutSeconds = 600;
};

struct Run {
  std::string folder;  // the folder of scripts, absolute
  std::string group;   // its last component, in messages and picture names
  std::string name;    // the KEYS file's name without ".keys"
  std::string keys;    // the KEYS file, absolute
  std::string clock;
  bool classic = false;
  std::vector<std::pair<std::string, std::string>> files;  // name, content
  std::string after;
  std::string Title() const { return group + "/" + name; }
  std::string RecordPath(const Adapter& a) const { return folder + "/golden/" + name + "." + a.name + ".txt"; }
};

// --- records -----------------------------------------------------------------

struct Wait {
  int number = 0;  // the key wait, or the last picture's number for the end
  bool end = false;
  std::string hash;                // "-" when no picture was shown
  std::vector<std::string> lines;  // the log lines since the wait before
};

std::vector<Wait> ParseRecord(const std::string& text) {
  std::vector<Wait> waits;
  Wait current;
  std::istringstream in(text);
  int last = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("wait ", 0) == 0 || line.rfind("end ", 0) == 0) {
      std::istringstream fields(line);
      std::string word;
      fields >> word;
      current.end = word == "end";
      if (!current.end) fields >> current.number;
      else current.number = last + 1;
      fields >> current.hash;
      last = current.number;
      waits.push_back(std::move(current));
      current = Wait{};
    } else {
      current.lines.push_back(line);
    }
  }
  if (!current.lines.empty()) waits.push_back(std::move(current));  // lines after the end: a damaged record
  return waits;
}

std::string RecordText(const Run& run, const Adapter& a, const std::vector<Wait>& waits) {
  std::string text = "# " + run.Title() + " on the " + a.label +
                     " adapter: the log, each key wait with the hash of the picture shown\n"
                     "# (wait N HASH), the last picture after the exit (end HASH).\n"
                     "# Written by tests/replay/golden.sh --record REPLAY.\n";
  for (const Wait& w : waits) {
    for (const std::string& line : w.lines) text += line + "\n";
    text += w.end ? "end " + w.hash + "\n" : "wait " + std::to_string(w.number) + " " + w.hash + "\n";
  }
  return text;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// --- runs --------------------------------------------------------------------

// The runs of a folder, in the order of their names; empty with `error` set
// for a header that cannot be followed.
std::vector<Run> ReadRuns(const std::string& folder, std::string& error) {
  std::vector<Run> runs;
  std::error_code ec;
  const std::string absolute = fs::absolute(folder, ec).lexically_normal().string();
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(absolute, ec))
    if (e.path().extension() == ".keys") names.push_back(e.path().stem().string());
  if (ec) {
    error = "cannot read the folder " + folder;
    return {};
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    Run run;
    run.folder = absolute;
    run.group = fs::path(absolute).filename().string();
    run.name = name;
    run.keys = absolute + "/" + name + ".keys";
    std::istringstream in(ReadText(run.keys));
    for (std::string line; std::getline(in, line) && line.rfind('#', 0) == 0;) {
      if (line.rfind("# clock ", 0) == 0) {
        run.clock = line.substr(8);
      } else if (line == "# classic") {
        run.classic = true;
      } else if (line.rfind("# after ", 0) == 0) {
        run.after = line.substr(8);
      } else if (line.rfind("# file ", 0) == 0) {
        const std::string rest = line.substr(7);
        const size_t space = rest.find(' ');
        const std::string file = rest.substr(0, space);
        const std::string content = space == std::string::npos ? "" : rest.substr(space + 1);
        if (file.empty() || file.find('/') != std::string::npos || file == "." || file == "..") {
          error = run.keys + ": a file of the run must be named, inside its folder";
          return {};
        }
        auto it = std::find_if(run.files.begin(), run.files.end(), [&](const auto& f) { return f.first == file; });
        if (it == run.files.end()) run.files.push_back({file, content + "\n"});
        else it->second += content + "\n";
      }
    }
    runs.push_back(std::move(run));
  }
  return runs;
}

// The runs in chains: each starts from a fresh folder and goes on with the
// runs that come after it. A run that two others follow, or that follows a
// run of its own chain or one not there, is an error.
std::vector<std::vector<const Run*>> Chains(const std::vector<Run>& runs, std::string& error) {
  std::map<std::string, const Run*> byTitle;
  for (const Run& r : runs) byTitle[r.group + "/" + r.name] = &r;
  std::map<const Run*, const Run*> next;
  for (const Run& r : runs) {
    if (r.after.empty()) continue;
    auto it = byTitle.find(r.group + "/" + r.after);
    if (it == byTitle.end()) {
      error = r.keys + ": there is no run " + r.after + " to follow";
      return {};
    }
    if (next.count(it->second)) {
      error = r.keys + ": " + r.after + " is followed by " + next[it->second]->name + " already";
      return {};
    }
    next[it->second] = &r;
  }
  std::vector<std::vector<const Run*>> chains;
  size_t chained = 0;
  for (const Run& r : runs) {
    if (!r.after.empty()) continue;
    std::vector<const Run*> chain{&r};
    while (next.count(chain.back())) chain.push_back(next[chain.back()]);
    chained += chain.size();
    chains.push_back(std::move(chain));
  }
  if (chained != runs.size()) {
    error = "the runs that follow one another go round in a circle";
    return {};
  }
  return chains;
}

struct Outcome {
  std::string report;
  bool fault = false;
  int runs = 0, waits = 0, changed = 0;
};

// Runs argv with the working folder `dir`, standard output and error into
// `output`; the wait status, or nothing once `timeout` has passed (the run
// is then killed).
std::optional<int> Spawn(const std::vector<std::string>& argv, const std::string& dir, const std::string& output,
                         int timeoutSeconds) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || chdir(dir.c_str()) != 0) _exit(127);
    dup2(fd, 1);
    dup2(fd, 2);
    execv(args[0], args.data());
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return status;
    if (done < 0) return std::nullopt;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::string Quoted(const std::string& line) { return "\"" + line + "\""; }

// The line of the KEYS text each key wait's answer stands on: a key name
// or a click answers one wait, quoted text one wait a character, Wheel:N a
// wait a notch, Sleep:N none. A click that sent nothing answered no wait,
// and a turn outside a menu none: lines named after them in a report are a
// little late. The replay has parsed the text already, so nothing is
// checked here.
std::vector<int> AnswerLines(const std::string& text) {
  std::vector<int> lines;
  int line = 1;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '"') {
      for (++i; i < text.size() && text[i] != '"' && text[i] != '\n'; ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) lines.push_back(line);  // a character's first byte
      }
      ++i;
    } else {
      const size_t start = i;
      while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '#') ++i;
      if (text.compare(start, 6, "Wheel:") == 0) {
        const long notches = std::clamp(std::strtol(text.c_str() + start + 6, nullptr, 10),
                                        -long{talmo::kMaxWheelNotches}, long{talmo::kMaxWheelNotches});
        lines.insert(lines.end(), static_cast<size_t>(notches < 0 ? -notches : notches), line);
      } else if (text.compare(start, 6, "Sleep:") != 0) {
        lines.push_back(line);
      }
    }
  }
  return lines;
}

class Golden {
 public:
  explicit Golden(Options o) : o_(std::move(o)) {}

  // One chain on one adapter, in a scratch folder of its own.
  Outcome Play(const std::vector<const Run*>& chain, const Adapter& a) {
    Outcome out;
    std::string pattern = (fs::temp_directory_path() / "talmo2-golden-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      out.fault = true;
      out.report = "cannot make a scratch folder\n";
      return out;
    }
    const std::string scratch = pattern, work = scratch + "/work";
    std::error_code ec;
    fs::create_directory(work, ec);
    for (size_t i = 0; i < chain.size() && !out.fault; ++i) PlayOne(*chain[i], a, scratch, work, i, out);
    fs::remove_all(scratch, ec);
    return out;
  }

 private:
  void PlayOne(const Run& run, const Adapter& a, const std::string& scratch, const std::string& work, size_t i,
               Outcome& out) {
    const std::string title = run.Title() + " (" + a.label + ")";
    auto fault = [&](const std::string& why) {
      out.fault = true;
      out.report += title + ": " + why + "\n";
    };
    for (const auto& [name, content] : run.files) {
      std::ofstream f(work + "/" + name, std::ios::binary | std::ios::trunc);
      f << content;
      if (!f) return fault("cannot write " + name);
    }
    const std::string shots = scratch + "/shots" + std::to_string(i), log = scratch + "/log" + std::to_string(i);
    const std::string output = scratch + "/out" + std::to_string(i);
    std::vector<std::string> argv{o_.replay};
    if (a.flag) argv.push_back(a.flag);
    if (!run.clock.empty()) argv.insert(argv.end(), {"--clock", run.clock});
    if (run.classic) argv.push_back("--classic");
    argv.insert(argv.end(), {"--shots", shots, "--log", log, run.keys});
    const std::optional<int> status = Spawn(argv, work, output, o_.timeoutSeconds);
    const std::string said = ReadText(output).substr(0, 4000);
    if (!status) return fault("did not end within " + std::to_string(o_.timeoutSeconds) + " s\n" + said);
    if (said.find("Sanitizer") != std::string::npos || said.find("runtime error:") != std::string::npos)
      return fault("a sanitizer report:\n" + said);
    if (WIFSIGNALED(*status)) return fault("killed by signal " + std::to_string(WTERMSIG(*status)) + "\n" + said);

    // The log in waits, each with its picture.
    std::vector<Wait> waits;
    Wait current;
    std::istringstream in(ReadText(log));
    std::string line, lastLine;
    for (; std::getline(in, line); lastLine = line) {
      if (line.rfind("key ", 0) == 0) {
        current.number = std::atoi(line.c_str() + 4);
        waits.push_back(std::move(current));
        current = Wait{};
      } else {
        current.lines.push_back(line);
      }
    }
    const int code = WEXITSTATUS(*status);
    if (lastLine != "exit " + std::to_string(code))
      return fault("exit status " + std::to_string(code) + ", but the log ends with \"" + lastLine + "\"\n" + said);
    current.end = true;
    current.number = static_cast<int>(waits.size()) + 1;
    waits.push_back(std::move(current));
    for (Wait& w : waits) {
      const std::optional<Picture> p = ReadPicture(ShotPath(shots, w.number));
      w.hash = p ? Hash(*p) : "-";
      if (p && o_.record && !fs::exists(StorePath(w.hash)) && !StorePicture(*p, StorePath(w.hash)))
        return fault("cannot store the picture " + StorePath(w.hash));
    }
    out.runs += 1;
    out.waits += static_cast<int>(waits.size()) - 1;

    const std::string recordPath = run.RecordPath(a);
    if (o_.record) {
      std::error_code ec;
      fs::create_directories(fs::path(recordPath).parent_path(), ec);
      std::ofstream f(recordPath, std::ios::binary | std::ios::trunc);
      f << RecordText(run, a, waits);
      if (!f) fault("cannot write " + recordPath);
      return;
    }
    if (!fs::exists(recordPath)) {
      ++out.changed;
      out.report += title + ": no record " + recordPath + "\n";
      return;
    }
    Compare(run, a, ParseRecord(ReadText(recordPath)), waits, shots, out);
  }

  void Compare(const Run& run, const Adapter& a, const std::vector<Wait>& recorded, const std::vector<Wait>& now,
               const std::string& shots, Outcome& out) {
    const std::string title = run.Title() + " (" + a.label + ")";
    bool missing = false;
    for (const Wait& w : recorded) {
      if (w.hash != "-" && !fs::exists(StorePath(w.hash))) {
        missing = true;
        out.report += title + ": the recorded picture " + w.hash + " is missing from " + o_.pictures + "\n";
        break;
      }
    }
    std::vector<size_t> changed;
    for (size_t i = 0; i < std::max(recorded.size(), now.size()); ++i) {
      if (i >= recorded.size() || i >= now.size() || recorded[i].hash != now[i].hash ||
          recorded[i].lines != now[i].lines || recorded[i].end != now[i].end)
        changed.push_back(i);
    }
    if (changed.empty() && !missing) return;
    ++out.changed;
    if (changed.empty()) return;
    auto name = [](const std::vector<Wait>& ws, size_t i) {
      if (i >= ws.size()) return std::string("nothing");
      return ws[i].end ? "the end (picture " + std::to_string(ws[i].number) + ")"
                       : "key wait " + std::to_string(ws[i].number);
    };
    const size_t first = changed[0];
    const int recordedWaits = recorded.empty() ? 0 : static_cast<int>(recorded.size()) - 1;
    std::string& r = out.report;
    const Wait& firstWait = first < recorded.size() ? recorded[first] : now[first];
    r += title + ": " + name(first < recorded.size() ? recorded : now, first) + " of " +
         std::to_string(recordedWaits) + " recorded changed";
    if (changed.size() > 1) r += " (" + std::to_string(changed.size() - 1) + " more waits after it differ)";
    r += "\n";
    const std::vector<int> answers = AnswerLines(ReadText(run.keys));
    if (!firstWait.end && firstWait.number >= 1 && firstWait.number <= static_cast<int>(answers.size()))
      r += "  line " + std::to_string(answers[firstWait.number - 1]) + " of " + run.name +
           ".keys answers that key wait\n";
    if (recorded.size() != now.size())
      r += "  the run now has " + std::to_string(now.size() - 1) + " key waits\n";
    // The first log line that differs, wherever it is.
    for (size_t i : changed) {
      const std::vector<std::string> none;
      const std::vector<std::string>& was = i < recorded.size() ? recorded[i].lines : none;
      const std::vector<std::string>& is = i < now.size() ? now[i].lines : none;
      if (was == is) continue;
      size_t k = 0;
      while (k < was.size() && k < is.size() && was[k] == is[k]) ++k;
      r += "  the first log line that differs is line " + std::to_string(k + 1) + " before " +
           name(i < recorded.size() ? recorded : now, i) + ":\n";
      r += "    recorded: " + (k < was.size() ? Quoted(was[k]) : "(no line)") + "\n";
      r += "    now:      " + (k < is.size() ? Quoted(is[k]) : "(no line)") + "\n";
      break;
    }
    // The pictures of the first changed wait, whatever changed there, and
    // of a few more waits whose pictures differ.
    int written = 0;
    for (size_t i : changed) {
      const bool pixels = i >= recorded.size() || i >= now.size() || recorded[i].hash != now[i].hash;
      if (i != first && !pixels) continue;
      if (written > kMorePictures) break;
      const Wait& w = i < now.size() ? now[i] : recorded[i];
      std::optional<Picture> before, after;
      if (i < recorded.size() && recorded[i].hash != "-") before = ReadPicture(StorePath(recorded[i].hash));
      if (i < now.size()) after = ReadPicture(ShotPath(shots, now[i].number));
      char number[16];
      std::snprintf(number, sizeof number, "%04d", w.number);
      const std::string path = o_.out + "/" + run.group + "/" + run.name + "." + a.name + "." + number + ".png";
      const std::string was = i < recorded.size() ? recorded[i].hash : "nothing";
      const std::string is = i < now.size() ? now[i].hash : "nothing";
      if (!WriteSideBySide(before, after, path)) {
        r += "  " + name(i < now.size() ? now : recorded, i) + ": no picture to show\n";
        continue;
      }
      ++written;
      r += "  " + name(i < now.size() ? now : recorded, i) + ": " +
           (pixels ? "the picture " + was + " is now " + is : "the picture is as recorded") + "; recorded | now | " +
           "differences: " + path + "\n";
    }
  }

  static std::string ShotPath(const std::string& shots, int number) {
    char name[16];
    std::snprintf(name, sizeof name, "/%04d.png", number);
    return shots + name;
  }
  std::string StorePath(const std::string& hash) const { return o_.pictures + "/" + hash + ".png"; }

  Options o_;
};

int Usage(const std::string& why) {
  std::cerr << "talmo2-golden: " << why << "\n"
            << "usage: talmo2-golden --replay REPLAY [--record] [--pictures DIR] [--out DIR] [--jobs N]\n"
            << "                     [--timeout SECONDS] [--only NAME]... FOLDER...\n";
  return 2;
}

int Processors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The hashes a record names.
std::set<std::string> HashesOf(const std::string& recordPath) {
  std::set<std::string> hashes;
  for (const Wait& w : ParseRecord(ReadText(recordPath)))
    if (w.hash != "-") hashes.insert(w.hash);
  return hashes;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (arg == "--record") {
      o.record = true;
    } else if (arg == "--replay" || arg == "--pictures" || arg == "--out" || arg == "--only" || arg == "--jobs" ||
               arg == "--timeout") {
      const std::optional<std::string> v = value();
      if (!v) return Usage(arg + " needs a value");
      if (arg == "--replay") o.replay = *v;
      else if (arg == "--pictures") o.pictures = *v;
      else if (arg == "--out") o.out = *v;
      else if (arg == "--only") o.only.push_back(*v);
      else if (arg == "--jobs") o.jobs = std::atoi(v->c_str());
      else o.timeoutSeconds = std::atoi(v->c_str());
      if ((arg == "--jobs" || arg == "--timeout") && std::atoi(v->c_str()) <= 0)
        return Usage(arg + " needs a positive number");
    } else if (arg.rfind("--", 0) == 0) {
      return Usage("unknown option " + arg);
    } else {
      o.folders.push_back(arg);
    }
  }
  if (o.replay.empty()) return Usage("no --replay given");
  if (o.folders.empty()) return Usage("no folder of scripts given");
  std::error_code ec;
  o.replay = fs::absolute(o.replay, ec).string();
  if (o.pictures.empty()) o.pictures = o.folders[0] + "/golden/pictures";
  o.pictures = fs::absolute(o.pictures, ec).string();
  if (o.out.empty()) o.out = "golden-changes";
  o.out = fs::absolute(o.out, ec).string();
  if (o.jobs == 0) o.jobs = Processors();

  std::vector<Run> runs;
  for (const std::string& folder : o.folders) {
    std::string error;
    std::vector<Run> more = ReadRuns(folder, error);
    if (!error.empty()) return Usage(error);
    for (Run& r : more) runs.push_back(std::move(r));
  }
  std::string error;
  std::vector<std::vector<const Run*>> chains = Chains(runs, error);
  if (!error.empty()) return Usage(error);
  if (!o.only.empty()) {
    std::vector<std::vector<const Run*>> chosen;
    for (const auto& chain : chains) {
      const bool wanted = std::any_of(chain.begin(), chain.end(), [&](const Run* r) {
        return std::any_of(o.only.begin(), o.only.end(), [&](const std::string& n) { return n == r->name || n == r->Title(); });
      });
      if (wanted) chosen.push_back(chain);
    }
    if (chosen.empty()) return Usage("no run is named " + o.only[0]);
    chains = std::move(chosen);
  }
  if (o.record) fs::create_directories(o.pictures, ec);
  std::set<std::string> storedBefore;
  for (const fs::directory_entry& e : fs::directory_iterator(o.pictures, ec))
    if (e.path().extension() == ".png") storedBefore.insert(e.path().stem().string());

  // The changed pictures of an earlier check go, so that what --out holds is this check's.
  if (!o.record) {
    for (const auto& chain : chains)
      for (const Run* r : chain)
        for (const fs::directory_entry& e : fs::directory_iterator(o.out + "/" + r->group, ec))
          if (e.path().filename().string().rfind(r->name + ".", 0) == 0 && e.path().extension() == ".png")
            fs::remove(e.path(), ec);
  }

  struct Job {
    const std::vector<const Run*>* chain;
    const Adapter* adapter;
  };
  std::vector<Job> jobs;
  for (const auto& chain : chains)
    for (const Adapter& a : kAdapters) jobs.push_back({&chain, &a});
  // The longest first, so that the last to start is a short one.
  std::vector<uintmax_t> cost(jobs.size());
  for (size_t j = 0; j < jobs.size(); ++j)
    for (const Run* r : *jobs[j].chain) cost[j] += fs::file_size(r->keys, ec);
  std::vector<size_t> order(jobs.size());
  for (size_t j = 0; j < order.size(); ++j) order[j] = j;
  std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return cost[x] > cost[y]; });

  Golden golden(o);
  std::vector<Outcome> outcomes(jobs.size());
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < std::min<int>(o.jobs, static_cast<int>(jobs.size())); ++w) {
    workers.emplace_back([&] {
      for (size_t k; (k = next++) < order.size();) {
        const Job& job = jobs[order[k]];
        outcomes[order[k]] = golden.Play(*job.chain, *job.adapter);
      }
    });
  }
  for (std::thread& t : workers) t.join();

  int runCount = 0, waitCount = 0, changed = 0;
  bool fault = false;
  for (const Outcome& out : outcomes) {
    std::cout << out.report;
    runCount += out.runs;
    waitCount += out.waits;
    changed += out.changed;
    fault = fault || out.fault;
  }
  if (fault) {
    std::cout << "talmo2-golden: a run could not be made; nothing is judged\n";
    return 2;
  }

  // Records whose script is gone, and (on a whole recording) the pictures no
  // record names.
  std::set<std::string> expected;
  for (const Run& r : runs)
    for (const Adapter& a : kAdapters) expected.insert(fs::path(r.RecordPath(a)).lexically_normal().string());
  std::set<std::string> named;
  for (const std::string& folder : o.folders) {
    for (const fs::directory_entry& e : fs::directory_iterator(fs::absolute(folder, ec) / "golden", ec)) {
      if (e.path().extension() != ".txt") continue;
      const std::string path = e.path().lexically_normal().string();
      if (expected.count(path)) {
        for (const std::string& h : HashesOf(path)) named.insert(h);
      } else if (o.record && o.only.empty()) {
        fs::remove(path, ec);
        std::cout << "talmo2-golden: removed " << path << ", whose script is gone\n";
      } else if (!o.record) {
        std::cout << "talmo2-golden: " << path << " is the record of no script\n";
        ++changed;
      }
    }
  }
  if (o.record) {
    int removed = 0;
    if (o.only.empty()) {
      for (const std::string& h : storedBefore) {
        if (!named.count(h) && fs::remove(o.pictures + "/" + h + ".png", ec)) ++removed;
      }
    }
    uintmax_t bytes = 0;
    int stored = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(o.pictures, ec)) {
      if (e.path().extension() != ".png") continue;
      bytes += e.file_size(ec);
      ++stored;
    }
    std::cout << "talmo2-golden: recorded " << runCount << " runs, " << waitCount << " key waits; " << stored
              << " pictures in " << o.pictures << " (" << bytes / 1024 << " KiB, "
              << stored - static_cast<int>(storedBefore.size()) + removed << " new, " << removed << " removed)\n";
    return 0;
  }
  if (changed) {
    std::cout << "talmo2-golden: " << changed << " of " << runCount
              << " runs differ from their records; if that is meant, record them again with\n"
              << "  tests/replay/golden.sh --record " << o.replay << "\n";
    return 1;
  }
  std::cout << "talmo2-golden: " << runCount << " runs, " << waitCount << " key waits, all as recorded\n";
  return 0;
}

// The log of a headless run, kept by the test that owns it: hand sink() to
// HeadlessOptions::log, then read back what the host wrote.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace talmo {

class RunLog {
 public:
  std::ostream* sink() { return &stream_; }
  void clear() { stream_.str(""); }

  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    std::istringstream in(stream_.str());
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  // The lines that begin with `prefix` ("key", "text", ...), whole.
  std::vector<std::string> linesOf(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : lines())
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }

  // What the "text X Y: T" lines showed: T, in order.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const std::string& line : linesOf("text ")) {
      const size_t colon = line.find(": ");
      out.push_back(colon == std::string::npos ? std::string() : line.substr(colon + 2));
    }
    return out;
  }

 private:
  std::ostringstream stream_;
};

}  // namespace talmo

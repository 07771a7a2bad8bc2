// talmo2-datcheck FILE...: checks student data files as the typical
// calculation loads them, for the variant each file names: only a regular
// file, read the way the loader reads it (a pipe or a device is refused at
// once); its signature, every field present, the counts within their limits,
// the formulas' code as a compilation leaves it, the values the parameter
// screen allows, the closing "\nfino" and nothing after it. A file that
// loads must also be exactly what the program would write for the data it
// holds (the frame interval aside, which loading derives from τ).
// Exit status 0 when every file passes; else 1, with one line per failing
// file giving the reason.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "manipulator/student_file.h"

namespace {

using namespace talmo;

// Where the frame interval τ/160 lies in a file.
constexpr size_t kFrameIntervalAt = 170, kFrameIntervalEnd = 178;

// Empty when the file passes; else why not.
std::string Verdict(const std::vector<uint8_t>& bytes) {
  const int16_t variant = bytes.size() >= 26 ? static_cast<int16_t>(bytes[24] | bytes[25] << 8) : 0;
  StudentRecord record;
  switch (DecodeStudentFile(bytes, variant, record)) {
    case -1: break;
    case kFileNotThisStudent: return "not a student data file: its signature is not the program's";
    case kFileDamaged:
      return "damaged: a field is missing or out of its limits, a formula's code is not as compiled, a value "
             "lies outside what the parameter screen allows, or the closing \"\\nfino\" is missing or not "
             "the file's end";
    default: return "the loader gave an error it does not have";
  }
  const std::vector<uint8_t> written = EncodeStudentFile(record);
  for (size_t i = 0; i < written.size() && i < bytes.size(); ++i) {
    if (i >= kFrameIntervalAt && i < kFrameIntervalEnd) continue;
    if (written[i] != bytes[i])
      return "loads, but byte " + std::to_string(i) + " is not what the program writes for its data";
  }
  if (bytes.size() != written.size())
    return "loads, but holds " + std::to_string(bytes.size()) + " bytes where the program writes " +
           std::to_string(written.size());
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: talmo2-datcheck FILE...\n");
    return 2;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    std::vector<uint8_t> bytes;
    const std::string why = ReadStudentFileBytes(argv[i], bytes)
                                ? Verdict(bytes)
                                : "cannot be opened: missing, unreadable, or not a regular file";
    if (!why.empty()) {
      std::printf("%s: %s\n", argv[i], why.c_str());
      status = 1;
    }
  }
  return status;
}

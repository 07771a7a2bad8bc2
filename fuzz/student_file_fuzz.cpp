// libFuzzer target: the bytes are a student data file. Loading it, for the
// variant it names and for another, gives one of the three load errors or a
// record; which error follows from the signature and the variant as the
// format has them. A record that loads is what the file holds: written out
// again it gives the file's own bytes (up to the frame interval, which
// loading derives from τ, and anything after the closing "\nfino"); put in
// force and saved as the program saves, it loads again to the same bytes.
// The same bytes also go through a real file and LoadStudentFile, which
// must agree.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "manipulator/student_file.h"
#include "manipulator/variant.h"

namespace {

using namespace talmo;

constexpr size_t kFrameIntervalAt = 170, kFrameIntervalEnd = 178;

[[noreturn]] void Fault(const std::string& what, const std::vector<uint8_t>& bytes) {
  std::fprintf(stderr, "student_file_fuzz: %s\nfor the %zu bytes:\n", what.c_str(), bytes.size());
  for (uint8_t c : bytes) std::fprintf(stderr, "%02X ", c);
  std::fprintf(stderr, "\n");
  std::abort();
}

struct Folder {
  std::string path;
  int home = -1;
  Folder() {
    char pattern[] = "/tmp/talmo2-student-file-fuzz.XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    path = pattern;
    home = open(".", O_RDONLY | O_DIRECTORY);
    if (home < 0) std::abort();
  }
};

// The error the first fields call for, before the data is read: a file that
// does not begin with the signature is not this student's, nor one of
// another variant; one cut inside the variant number is damaged. -1: the
// rest of the file decides.
int ErrorOfHead(const std::vector<uint8_t>& bytes, int16_t variant) {
  static constexpr char kSignature[24] = {'D', 'a', 't', 'u', 'm', 'a', 'r', 'o', ' ', 'p', 'o', 'r',
                                          ' ', 'r', 'o', 'b', 'o', 't', '3', '.', 'k', ':', ' ', 0};
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 24) != 0) return kFileNotThisStudent;
  if (bytes.size() < 26) return kFileDamaged;
  if (static_cast<int16_t>(bytes[24] | bytes[25] << 8) != variant) return kFileNotThisStudent;
  return -1;
}

bool SameAsWritten(const std::vector<uint8_t>& file, const std::vector<uint8_t>& written) {
  if (file.size() < written.size()) return false;
  for (size_t i = 0; i < written.size(); ++i)
    if (file[i] != written[i] && (i < kFrameIntervalAt || i >= kFrameIntervalEnd)) return false;
  return true;
}

void CheckRecord(const StudentRecord& r, const std::vector<uint8_t>& bytes, int16_t variant) {
  if (r.variant != variant) Fault("the record is of another variant", bytes);
  if (r.data.theta != 0 || r.data.t != 0 || r.data.frameInterval != r.data.tau / 160)
    Fault("θ, t or the frame interval not as loading sets them", bytes);
  for (const FormulaSlot& s : r.slots) {
    if (s.absent) {
      if (!s.text.empty() || !s.code.empty()) Fault("an absent formula that holds something", bytes);
      continue;
    }
    if (s.text.size() > 500 || s.code.size() > 500 || s.slotCount < 14 || s.slotCount > 500 ||
        s.constants.size() != static_cast<size_t>(std::max(1, s.slotCount - 14)))
      Fault("a formula past the limits of the format", bytes);
  }
  const std::vector<uint8_t> written = EncodeStudentFile(r);
  if (!SameAsWritten(bytes, written)) Fault("the record written out is not the file", bytes);
  StudentRecord again;
  if (DecodeStudentFile(written, variant, again) != -1) Fault("the record written out does not load", bytes);
  if (EncodeStudentFile(again) != written) Fault("the record written out loads to another", bytes);

  // In force, and saved the way the program saves.
  ResetVariantState();
  variantState().currentVariant = variant;
  ApplyStudentRecord(r);
  const std::vector<uint8_t> saved = EncodeStudentFile(CurrentStudentRecord(variant));
  StudentRecord reloaded;
  if (DecodeStudentFile(saved, variant, reloaded) != -1) Fault("the data in force saves as a damaged file", bytes);
  if (!SameAsWritten(bytes, saved)) Fault("the data in force saves as another file", bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Folder folder;
  const std::vector<uint8_t> bytes(data, data + size);
  const int16_t own = size >= 26 ? static_cast<int16_t>(data[24] | data[25] << 8) : 0;

  int ownResult = -2;
  for (const int16_t variant : {own, static_cast<int16_t>(own + 1)}) {
    StudentRecord record;
    const int result = DecodeStudentFile(bytes, variant, record);
    if (result != -1 && result != kFileCannotOpen && result != kFileNotThisStudent && result != kFileDamaged)
      Fault("a result that is neither a record nor a load error: " + std::to_string(result), bytes);
    if (result == kFileCannotOpen) Fault("bytes in hand that \"cannot be opened\"", bytes);
    const int head = ErrorOfHead(bytes, variant);
    if (head >= 0 && result != head)
      Fault("error " + std::to_string(result) + " where the head of the file calls for " + std::to_string(head),
            bytes);
    if (result == -1) CheckRecord(record, bytes, variant);
    if (variant == own) ownResult = result;
  }

  // Through a file, as the load dialog reads it.
  if (chdir(folder.path.c_str()) != 0) std::abort();
  if (std::FILE* f = std::fopen("fuzz.dat", "wb")) {
    const bool written = std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !written) std::abort();
  } else {
    std::abort();
  }
  ResetVariantState();
  variantState().currentVariant = own;
  const LoadResult loaded = LoadStudentFile("FUZZ.TXT");
  std::remove("fuzz.dat");
  if (fchdir(folder.home) != 0) std::abort();
  if (loaded.fullName != "FUZZ.dat") Fault("the full name is " + loaded.fullName, bytes);
  const int fileResult = loaded.success ? -1 : loaded.error;
  if (fileResult != ownResult)
    Fault("the file loads with " + std::to_string(fileResult) + ", its bytes with " + std::to_string(ownResult),
          bytes);
  if (loaded.success) {
    const std::vector<uint8_t> inForce = EncodeStudentFile(CurrentStudentRecord(own));
    if (!SameAsWritten(bytes, inForce)) Fault("the loaded file put other data in force", bytes);
  }
  return 0;
}

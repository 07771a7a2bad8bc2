// libFuzzer target: the bytes are a student data file. Loading it, for the
// variant it names and for another, gives one of the three load errors or a
// record; which error follows from the signature and the variant as the
// format has them. A record that loads is what the file holds: written out
// again it gives the file's own bytes, no more and no fewer (up to the frame
// interval, which loading derives from τ); put in force and saved as the
// program saves, it loads again to the same bytes.
// The same bytes also go through a real file and LoadStudentFile, which
// must agree.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "manipulator/manipulator_state.h"
#include "manipulator/student_file.h"
#include "manipulator/variant.h"

namespace {

using namespace talmo;

constexpr size_t kFrameIntervalAt = 170, kFrameIntervalEnd = 178;

using fuzzing::Finding;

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
  if (file.size() != written.size()) return false;
  for (size_t i = 0; i < written.size(); ++i)
    if (file[i] != written[i] && (i < kFrameIntervalAt || i >= kFrameIntervalEnd)) return false;
  return true;
}

void CheckRecord(const StudentRecord& r, const std::vector<uint8_t>& bytes, int16_t variant) {
  if (r.variant != variant) Finding("the record is of another variant");
  if (r.data.theta != 0 || r.data.t != 0 || r.data.frameInterval != r.data.tau / 160)
    Finding("θ, t or the frame interval not as loading sets them");
  for (const FormulaSlot& s : r.slots) {
    if (s.absent) {
      if (!s.text.empty() || !s.code.empty()) Finding("an absent formula that holds something");
      continue;
    }
    if (s.text.size() > 500 || s.code.size() > 500 || s.slotCount < 14 || s.slotCount > 500 ||
        s.constants.size() != static_cast<size_t>(std::max(1, s.slotCount - 14)))
      Finding("a formula past the limits of the format");
  }
  const std::vector<uint8_t> written = EncodeStudentFile(r);
  if (!SameAsWritten(bytes, written)) Finding("the record written out is not the file");
  StudentRecord again;
  if (DecodeStudentFile(written, variant, again) != -1) Finding("the record written out does not load");
  if (EncodeStudentFile(again) != written) Finding("the record written out loads to another");

  // In force, and saved the way the program saves.
  ResetManipulatorState();
  variantState().currentVariant = variant;
  ApplyStudentRecord(r);
  const std::vector<uint8_t> saved = EncodeStudentFile(CurrentStudentRecord(variant));
  StudentRecord reloaded;
  if (DecodeStudentFile(saved, variant, reloaded) != -1) Finding("the data in force saves as a damaged file");
  if (!SameAsWritten(bytes, saved)) Finding("the data in force saves as another file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const int16_t own = size >= 26 ? static_cast<int16_t>(data[24] | data[25] << 8) : 0;

  int ownResult = -2;
  for (const int16_t variant : {own, static_cast<int16_t>(own + 1)}) {
    StudentRecord record;
    const int result = DecodeStudentFile(bytes, variant, record);
    if (result != -1 && result != kFileCannotOpen && result != kFileNotThisStudent && result != kFileDamaged)
      Finding("a result that is neither a record nor a load error: " + std::to_string(result));
    if (result == kFileCannotOpen) Finding("bytes in hand that \"cannot be opened\"");
    const int head = ErrorOfHead(bytes, variant);
    if (head >= 0 && result != head)
      Finding("error " + std::to_string(result) + " where the head of the file calls for " + std::to_string(head));
    if (result == -1) CheckRecord(record, bytes, variant);
    if (variant == own) ownResult = result;
  }

  // Through a file, as the load dialog reads it.
  ResetManipulatorState();
  variantState().currentVariant = own;
  LoadResult loaded;
  {
    static const fuzzing::ScratchFolder folder;
    const fuzzing::ScratchFolder::Inside inside(folder);
    fuzzing::WriteFile("fuzz.dat", data, size);
    loaded = LoadStudentFile("FUZZ.TXT");
    std::remove("fuzz.dat");
  }
  if (loaded.fullName != "FUZZ.dat") Finding("the full name is " + loaded.fullName);
  const int fileResult = loaded.success ? -1 : loaded.error;
  if (fileResult != ownResult)
    Finding("the file loads with " + std::to_string(fileResult) + ", its bytes with " + std::to_string(ownResult));
  if (loaded.success) {
    const std::vector<uint8_t> inForce = EncodeStudentFile(CurrentStudentRecord(own));
    if (!SameAsWritten(bytes, inForce)) Finding("the loaded file put other data in force");
  }
  return 0;
}

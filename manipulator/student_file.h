// The student data file: the variant's data and the four control formulas,
// kept between visits in a file of the student's choosing. Binary,
// little-endian, IEEE doubles:
//   0    24   dataSignature
//   24   2    variant number
//   26   8×19 r1 r2 r3 φ1 φ2 φ3, xM yM xD yD, vDx vDy xD(τ), yD(τ) βx βy δ τ τ/160
//   178  …    four formula blocks: absent; when 0: L, text and its zero byte,
//             N, N code words, S, max(1, S − 14) constants
//   end  6    "\nfino" and a zero byte
// A file is read whole into a record of its own and checked before anything
// of the current data changes; a file is written beside its target under a
// temporary name and put in place only when it is complete.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "manipulator/variant.h"

namespace talmo {

// "Datumaro por robot3", a full stop, the letter, a colon, a blank, NUL.
inline constexpr char kDataSignature[24] = "Datumaro por robot3.k: ";

constexpr int kFormulaBlockCountLimit = 500;  // L, N and S lie within 0 … 500

// Everything a file holds.
struct StudentRecord {
  int16_t variant = 0;
  std::array<double, 3> r{}, phi{};
  ManipulatorData data;
  std::array<FormulaSlot, kFormulaSlots> slots;
};

// LoadStudentFile's error numbers.
enum StudentFileError : int {
  kFileCannotOpen = 0,
  kFileNotThisStudent = 1,
  kFileDamaged = 2,
};

// The current variant's data and formulas under the number `variant`.
StudentRecord CurrentStudentRecord(int16_t variant);
std::vector<uint8_t> EncodeStudentFile(const StudentRecord& record);
// Reads and checks a whole file: its signature and variant (against
// `expectedVariant`), every field present, the counts, the formulas' code as
// a compilation makes it, the values as the parameter screen allows them,
// and the closing "\nfino" as its last bytes. Returns −1 with `record`
// filled, or the error.
int DecodeStudentFile(const std::vector<uint8_t>& bytes, int16_t expectedVariant, StudentRecord& record);
// The bytes of the file at `path`, as loading reads them: only a regular
// file is read (a folder, a device, a pipe or a socket, or a link to one, is
// refused at once, without waiting on it), and no more of it than one byte
// past the longest file the format allows. False when it cannot be read.
bool ReadStudentFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes);
// Puts a checked record in force: data, link slots and formula slots.
void ApplyStudentRecord(const StudentRecord& record);

// The typed name (CP866) up to the last dot of its last part, then ".dat".
std::string StudentFileName(const std::string& typed);
// The host path of a full file name: UTF-8, "\" as well as "/" separating
// folders, and each part that differs from an existing entry only in letter
// case taken as that entry.
std::filesystem::path HostFilePath(const std::string& fullName);

struct LoadResult {
  bool success = false;
  std::string fullName;  // CP866
  int error = kFileCannotOpen;
};
// Reads the typed name's file; the current data change only on success.
LoadResult LoadStudentFile(const std::string& typed);

struct SaveResult {
  bool success = false;
  std::string fullName;  // CP866
  bool existed = false;  // the file is there and was left alone
};
// Writes the current data under `variant`. An existing file is replaced only
// when `replace` (the student said yes to erasing it); the old file stays
// until the new one is complete, and stays for good if the write fails. A
// name that is a symbolic link means the file it points to; anything but a
// regular file in the way (a folder, a device, a pipe) cannot be written.
SaveResult SaveStudentFile(int16_t variant, const std::string& typed, bool replace = false);

// Writes `bytes` into a new file beside `target` and renames it over the
// target: the target is either the whole new file or as it was. False when
// that cannot be done.
bool WriteFileBeside(const std::filesystem::path& target, const std::vector<uint8_t>& bytes);

// The load dialog at y0; true when a file was loaded.
bool OfferLoad(int y0);
// The save dialog at y0 for `variant`, naming it `name` when one is given.
// Esc in the name box offers to leave without saving.
void OfferSave(int16_t variant, const std::string* name, int y0);

// Test seam: writes fail once this many bytes of a file are written
// (negative: no limit), as on a full disk. The layer's reset lifts it.
void SetStudentFileWriteLimitForTesting(long bytes);

}  // namespace talmo

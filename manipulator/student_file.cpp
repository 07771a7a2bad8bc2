/*
 * Saves a student's variant (link lengths, joint angles, motion data and formula slots) to a
 * binary file and loads it back. Saving takes a snapshot of the live state, encodes it, and
 * renames a finished temporary file over the target. Loading turns the typed name into a host
 * path, reads a bounded number of bytes, decodes them into a separate record, and copies that into
 * the live state only once every check has passed. EncodeStudentFile and DecodeStudentFile share
 * one byte layout and must change together. The two dialogs at the end repeat these operations
 * until they succeed or the student gives up.
 */
#include "manipulator/student_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>

#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "manipulator/journal_events.h"
#include "manipulator/manipulator_state.h"
#include "manipulator/parameters.h"
#include "manipulator/prompts.h"
#include "platform/cp866.h"
#include "ui/keyboard.h"

namespace talmo {

namespace {

// The terminating zero belongs to the format: the array is written and compared with its full
// size, so all six bytes count.
constexpr char kClosing[6] = {'\n', 'f', 'i', 'n', 'o', 0};
// No file of the format is longer than four blocks at their limits.
constexpr size_t kLongestFile = 178 + 4 * (2 + 2 + 501 + 2 + 1000 + 2 + 8 * 500) + 6;

// --- the byte layout -------------------------------------------------------

class Writer {
 public:
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out_.insert(out_.end(), b, b + n);
  }
  // Words go out low byte first whatever the host's byte order: 0x0102 becomes 02 01.
  void Word(int16_t w) {
    const auto u = static_cast<uint16_t>(w);
    out_.push_back(static_cast<uint8_t>(u & 0xFF));
    out_.push_back(static_cast<uint8_t>(u >> 8));
  }
  // The double's bit pattern is written as eight bytes, lowest first, so each value comes back bit
  // for bit.
  void Double(double d) {
    uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
  std::vector<uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<uint8_t> out_;
};

// Holds a reference to the bytes, so the vector must outlive the reader. A read that does not fit
// returns false and leaves the position unmoved.
class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& in) : in_(in) {}
  bool AtEnd() const { return pos_ == in_.size(); }
  bool Bytes(void* p, size_t n) {
    // pos_ never exceeds the size, so the subtraction cannot wrap; testing pos_ + n against the
    // size could overflow for a large n.
    if (in_.size() - pos_ < n) return false;
    std::memcpy(p, in_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  bool Word(int16_t& w) {
    uint8_t b[2];
    if (!Bytes(b, 2)) return false;
    // The bytes are joined as an int and then narrowed to signed 16 bits: FF FF gives 65535 and so
    // −1.
    w = static_cast<int16_t>(b[0] | b[1] << 8);
    return true;
  }
  bool Double(double& d) {
    uint8_t b[8];
    if (!Bytes(b, 8)) return false;
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= uint64_t{b[i]} << (8 * i);
    std::memcpy(&d, &u, sizeof d);
    return true;
  }

 private:
  const std::vector<uint8_t>& in_;
  size_t pos_ = 0;
};

// The fixed part's doubles in file order.
template <typename Record, typename Visit>
void ForEachFixedDouble(Record& r, Visit visit) {
  // Writing, reading and the finiteness check all go through this one walk, so changing its order
  // or its list changes the file format. Theta and t are not in it; the decoder sets them to zero.
  for (auto& x : r.r) visit(x);
  for (auto& x : r.phi) visit(x);
  auto& d = r.data;
  for (auto* x : {&d.xM, &d.yM, &d.xD, &d.yD, &d.vDx, &d.vDy, &d.xDtau, &d.yDtau, &d.betaX, &d.betaY,
                  &d.delta, &d.tau, &d.frameInterval})
    visit(*x);
}

// Code as a compilation of one control formula leaves it: its target (one
// of ω1z … vC), an expression over the manipulator's names and the
// formula's own constants whose operations each find their operands, and
// the one assignment at the end.
bool CompiledFormulaCode(const std::vector<int16_t>& code, int slotCount) {
  // The shortest valid code has three words: the target, one operand and the assignment.
  if (code.size() < 3 || static_cast<int>(code.size()) > kMaxCodeWords) return false;
  if (code.front() < slot::kOmega1z || code.front() > slot::kVC || code.back() != kAssign) return false;
  // Follows the height of the evaluation stack without computing anything. For target, a, b, kAdd,
  // kAssign the depth runs 1, 2, 1 and the code is accepted; without b, kAdd would find only one
  // operand and the code is refused.
  int depth = 0;
  for (size_t i = 1; i + 1 < code.size(); ++i) {
    const int w = code[i];
    if (w >= 0) {
      // Words from 0 up are indices into the value table, so they must lie below the formula's own
      // slot count.
      if (w >= slotCount) return false;
      ++depth;
    } else if (w >= kDivide && w <= kAdd) {  // + − × ÷
      if (depth < 2) return false;
      // Two operands are taken and one result put back, a net loss of one.
      --depth;
    } else if (w <= kNegate && w >= kUp) {
      // These operations replace the top value with their result, so they need one operand and
      // leave the depth unchanged.
      if (depth < 1) return false;
    } else {
      return false;
    }
  }
  // Exactly one value must remain for the closing assignment to store.
  return depth == 1;
}

// The values the parameter screen can give: each field's range, but for the
// initial coordinate of D that the variant's restriction strip works on,
// which may lie as far as the strip ever reaches.
bool PlausibleValues(const StudentRecord& r) {
  // Finiteness comes first because a NaN compares false with both limits and would pass the range
  // test below.
  bool finite = true;
  ForEachFixedDouble(r, [&](const double& x) { finite = finite && std::isfinite(x); });
  if (!finite) return false;
  // Field numbers start at 1, so element 0 is a filler. The order must match the numbering behind
  // kParameterLeast, kParameterGreatest and the kField constants.
  const double fields[kParameterFields + 1] = {
      0, r.r[0], r.r[1], r.r[2], r.phi[0], r.phi[1], r.phi[2], r.data.xM, r.data.yM, r.data.xD,
      r.data.yD, r.data.xDtau, r.data.yDtau, r.data.betaX, r.data.betaY, r.data.delta, r.data.tau};
  const int stripField = StructureOf(r.variant).strip == 1 ? kFieldXD0 : kFieldYD0;
  for (int k = 1; k <= kParameterFields; ++k) {
    const bool strip = k == stripField;
    if (fields[k] < (strip ? kStripLeast : kParameterLeast[k]) ||
        fields[k] > (strip ? kStripGreatest : kParameterGreatest[k]))
      return false;
  }
  return true;
}

// Reads one slot in the order EncodeStudentFile writes it. The slot is filled only after every
// check has passed; a failure past the first word leaves it freshly reset.
bool ReadFormulaBlock(Reader& in, FormulaSlot& slot) {
  int16_t absent, length, codeLength, slotCount;
  if (!in.Word(absent) || (absent != 0 && absent != 1)) return false;
  slot = FormulaSlot{};
  // An absent formula consists of its flag word alone, so the next block starts right here.
  if (absent == 1) return true;
  if (!in.Word(length) || length < 0 || length > kFormulaBlockCountLimit) return false;
  std::vector<char> text(static_cast<size_t>(length) + 1);
  // The stored length leaves out the terminating zero, but the zero is in the file, hence the
  // extra byte read and checked.
  if (!in.Bytes(text.data(), text.size()) || text.back() != 0) return false;
  // A zero inside the text would make its length differ from that of the same text read as a C
  // string.
  if (std::memchr(text.data(), 0, static_cast<size_t>(length)) != nullptr) return false;
  if (!in.Word(codeLength) || codeLength < 0 || codeLength > kFormulaBlockCountLimit) return false;
  std::vector<int16_t> code(static_cast<size_t>(codeLength));
  for (int16_t& w : code)
    if (!in.Word(w)) return false;
  if (!in.Word(slotCount) || slotCount < slot::kFirstConstant || slotCount > kFormulaBlockCountLimit)
    return false;
  // A compiled formula's constants lie in the value table.
  if (slotCount > kValueSlots) return false;
  // At least one double is stored even when the formula has no constants: a slotCount equal to
  // kFirstConstant still takes eight bytes. Dropping the max here would shift everything read
  // after it.
  std::vector<double> constants(static_cast<size_t>(std::max(1, slotCount - slot::kFirstConstant)));
  for (double& c : constants)
    if (!in.Double(c)) return false;
  if (!CompiledFormulaCode(code, slotCount)) return false;
  slot.absent = false;
  slot.text.assign(text.data(), static_cast<size_t>(length));
  slot.code = std::move(code);
  slot.slotCount = slotCount;
  slot.constants = std::move(constants);
  return true;
}

// --- names and paths -------------------------------------------------------

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Letter case folded for Latin and Cyrillic, code point by code point.
std::u32string Folded(std::string_view utf8) {
  std::u32string out;
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t at = i;
    char32_t c = DecodeUtf8(utf8, i);
    // Bytes that do not decode are moved above 0x10FFFF, the last Unicode code point, so such a
    // byte matches only the same byte and no real character.
    if (c == 0xFFFFFFFF) c = 0x110000 + static_cast<unsigned char>(utf8[at]);
    // The Cyrillic capitals lie in two ranges with different distances to their small letters: А
    // (0x410) goes to 0x430 by adding 0x20, Ё (0x401) to 0x451 by adding 0x50.
    if (c >= U'A' && c <= U'Z') c += 0x20;
    else if (c >= 0x410 && c <= 0x42F) c += 0x20;
    else if (c >= 0x400 && c <= 0x40F) c += 0x50;
    out.push_back(c);
  }
  return out;
}

// The link itself is examined, not its target, so a dangling link counts as existing. A status
// that cannot be read counts as not existing.
bool Exists(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found && !ec;
}

// What a name stands for once its symbolic links are followed to the end;
// nothing for a loop of links or a link that cannot be read.
std::optional<std::filesystem::path> LinkTarget(std::filesystem::path p) {
  constexpr int kMostLinks = 40;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    std::error_code ec;
    // A name that does not exist is not a link either and is returned as it stands, which lets a
    // save create a new file.
    if (std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::symlink) return p;
    const std::filesystem::path to = std::filesystem::read_symlink(p, ec);
    if (ec) return std::nullopt;
    // A relative link target is counted from the folder holding the link, not from the current
    // directory.
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return std::nullopt;
}

// The entry of `folder` whose name is `name` but for letter case, if any;
// among several the first in the order of their names.
std::optional<std::string> EntryIgnoringCase(const std::filesystem::path& folder, const std::string& name) {
  const std::u32string want = Folded(name);
  std::optional<std::string> found;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    // Keeping the least name makes the choice independent of the order in which the directory
    // lists its entries.
    if (Folded(entry) == want && (!found || entry < *found)) found = entry;
  }
  return found;
}

// --- writing ---------------------------------------------------------------

bool WriteAll(std::FILE* f, const std::vector<uint8_t>& bytes) {
  size_t n = bytes.size();
  bool cut = false;
  // A negative limit means none. Otherwise only that many bytes are written and the result is
  // false, as on a full disk.
  const long writeLimit = manipulatorState().writeLimitForTesting;
  if (writeLimit >= 0 && n > static_cast<size_t>(writeLimit)) {
    n = static_cast<size_t>(writeLimit);
    cut = true;
  }
  const bool written = std::fwrite(bytes.data(), 1, n, f) == n;
  // Flushing brings out errors of data still in the buffer while they can still stop the rename.
  const bool flushed = std::fflush(f) == 0 && !std::ferror(f);
  return written && flushed && !cut;
}

// Writes `bytes` into a new file beside `target` and renames it over the
// target; on any failure the temporary file goes and the target is as it was.
// The temporary name is short of its own, so that any name the folder takes
// for the target leaves room for it.
bool WriteBeside(const std::filesystem::path& target, const std::vector<uint8_t>& bytes) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path temp = target.parent_path() / ("~talmo2-" + std::to_string(attempt) + ".tmp");
    // The x mode refuses a file that already exists, so a temporary file left behind or in use by
    // another run is not overwritten; the loop then tries the next number.
    std::FILE* f = std::fopen(temp.c_str(), "wbx");
    if (!f) {
      if (Exists(temp)) continue;
      return false;
    }
    const bool written = WriteAll(f, bytes);
    // The file is closed before the rename and the result of closing counts, since a late write
    // error may show up only there.
    const bool closed = std::fclose(f) == 0;
    std::error_code ec;
    if (written && closed) {
      // Both names are in the same folder, so the rename stays on one file system and replaces the
      // target in one step: a reader sees the old file or the new one, not a partial one.
      std::filesystem::rename(temp, target, ec);
      if (!ec) return true;
    }
    std::filesystem::remove(temp, ec);
    return false;
  }
  return false;
}

// A name whose file part is empty (a bare ".dat" or a folder) names no file.
bool NamesAFile(const std::string& fullName) {
  size_t start = 0;
  for (size_t i = 0; i < fullName.size(); ++i)
    if (IsSeparator(fullName[i])) start = i + 1;
  // The name already ends in the four characters ".dat", so something must stand before them:
  // "work/.dat" leaves exactly 4 and is refused, "a.dat" leaves 5.
  return fullName.size() - start > 4;
}

}  // namespace

bool WriteFileBeside(const std::filesystem::path& target, const std::vector<uint8_t>& bytes) {
  return WriteBeside(target, bytes);
}

// Copies the live values whichever variant is current; the argument only becomes the number stored
// in the record.
StudentRecord CurrentStudentRecord(int16_t variant) {
  const VariantState& v = variantState();
  StudentRecord r;
  r.variant = variant;
  for (int k = 1; k <= 3; ++k) {
    r.r[k - 1] = LinkLength(k);
    r.phi[k - 1] = JointAngle(k);
  }
  r.data = v.data;
  r.slots = v.slots;
  return r;
}

std::vector<uint8_t> EncodeStudentFile(const StudentRecord& record) {
  Writer out;
  out.Bytes(kDataSignature, sizeof kDataSignature);
  out.Word(record.variant);
  ForEachFixedDouble(record, [&](double x) { out.Double(x); });
  for (const FormulaSlot& s : record.slots) {
    out.Word(s.absent ? 1 : 0);
    if (s.absent) continue;
    out.Word(static_cast<int16_t>(s.text.size()));
    // The extra byte is the terminating zero that ReadFormulaBlock expects.
    out.Bytes(s.text.c_str(), s.text.size() + 1);
    out.Word(s.codeLength());
    for (int16_t w : s.code) out.Word(w);
    out.Word(s.slotCount);
    // Mirrors the reader's minimum of one constant; any constant the vector lacks is written as
    // 0.0.
    const size_t constants = static_cast<size_t>(std::max(1, s.constantCount()));
    for (size_t i = 0; i < constants; ++i) out.Double(i < s.constants.size() ? s.constants[i] : 0.0);
  }
  out.Bytes(kClosing, sizeof kClosing);
  return out.Take();
}

// Returns −1 on success and otherwise one of the kFile codes. The caller's record is assigned only
// at the very end, so a refused file leaves it untouched.
int DecodeStudentFile(const std::vector<uint8_t>& bytes, int16_t expectedVariant, StudentRecord& record) {
  Reader in(bytes);
  char signature[sizeof kDataSignature];
  if (!in.Bytes(signature, sizeof signature) ||
      std::memcmp(signature, kDataSignature, sizeof signature) != 0)
    return kFileNotThisStudent;
  StudentRecord r;
  if (!in.Word(r.variant)) return kFileDamaged;
  // A well-formed file of another variant is reported as not this student's rather than as
  // damaged, and the load dialog then asks for another name.
  if (r.variant != expectedVariant) return kFileNotThisStudent;
  bool complete = true;
  // After the first failed read the && skips the remaining ones, so the outcome is tested once
  // after the walk.
  ForEachFixedDouble(r, [&](double& x) { complete = complete && in.Double(x); });
  if (!complete) return kFileDamaged;
  r.data.theta = 0;
  // The stored interval is read to keep the layout but replaced by one derived from tau: for tau =
  // 8 it is 0.05.
  r.data.frameInterval = r.data.tau / 160;
  r.data.t = 0;
  for (FormulaSlot& s : r.slots)
    if (!ReadFormulaBlock(in, s)) return kFileDamaged;
  char closing[sizeof kClosing];
  // The closing mark must also be the last thing in the file; bytes after it make the file
  // damaged.
  if (!in.Bytes(closing, sizeof closing) || std::memcmp(closing, kClosing, sizeof closing) != 0 ||
      !in.AtEnd())
    return kFileDamaged;
  if (!PlausibleValues(r)) return kFileDamaged;
  record = std::move(r);
  return -1;
}

// Replaces the live lengths, angles, data and formula slots without asking. The joined code that
// SimulateMotion runs is not rebuilt here.
void ApplyStudentRecord(const StudentRecord& record) {
  VariantState& v = variantState();
  for (int k = 1; k <= 3; ++k) {
    LinkLength(k) = record.r[k - 1];
    JointAngle(k) = record.phi[k - 1];
  }
  v.data = record.data;
  v.slots = record.slots;
}

std::string StudentFileName(const std::string& typed) {
  size_t start = 0;
  for (size_t i = 0; i < typed.size(); ++i)
    if (IsSeparator(typed[i])) start = i + 1;
  const size_t dot = typed.rfind('.');
  // A dot counts as the start of an extension only within the file part: "work/ivan.txt" becomes
  // "work/ivan.dat", while "work.old/ivan" keeps its folder and becomes "work.old/ivan.dat".
  const size_t end = dot != std::string::npos && dot >= start ? dot : typed.size();
  return typed.substr(0, end) + ".dat";
}

// Builds the path part by part. An exact name wins; failing that, an entry differing only in
// letter case is taken, so names typed in either case find their files on a case-sensitive system.
std::filesystem::path HostFilePath(const std::string& fullName) {
  std::string utf8 = Cp866ToUtf8(fullName);
  std::replace(utf8.begin(), utf8.end(), '\\', '/');
  std::filesystem::path result;
  size_t i = 0;
  if (!utf8.empty() && utf8[0] == '/') {
    result = "/";
    i = 1;
  }
  bool resolving = true;
  while (i <= utf8.size()) {
    size_t next = utf8.find('/', i);
    if (next == std::string::npos) next = utf8.size();
    const std::string part = utf8.substr(i, next - i);
    i = next + 1;
    // Doubled or trailing separators give empty parts, which are skipped.
    if (part.empty()) continue;
    if (resolving && part != "." && part != ".." && !Exists(result / part)) {
      if (const std::optional<std::string> entry = EntryIgnoringCase(result, part)) {
        result /= *entry;
        continue;
      }
      // Nothing can exist below a missing part, so the rest is appended as typed with no further
      // searching.
      resolving = false;
    }
    result /= part;
  }
  return result;
}

bool ReadStudentFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  // Without O_NONBLOCK opening a pipe waits for a writer, and some devices
  // wait as well; a regular file reads the same either way.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // The opened descriptor is examined rather than the path, so the check and the reads concern the
  // same file.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok) {
    // A longer file than the format allows is damaged whatever follows.
    bytes.resize(kLongestFile + 1);
    size_t n = 0;
    while (n < bytes.size()) {
      // A read may deliver fewer bytes than asked, so the loop goes on until the end of the file
      // or a full buffer; an interrupted call is simply repeated.
      const ssize_t got = ::read(fd, bytes.data() + n, bytes.size() - n);
      if (got > 0) {
        n += static_cast<size_t>(got);
      } else if (got == 0) {
        break;
      } else if (errno != EINTR) {
        ok = false;
        break;
      }
    }
    bytes.resize(ok ? n : 0);
  }
  ::close(fd);
  return ok;
}

// Nothing in the live state changes until the file has been decoded. The early returns leave the
// result's default error in place.
LoadResult LoadStudentFile(const std::string& typed) {
  LoadResult result;
  result.fullName = StudentFileName(typed);
  if (!NamesAFile(result.fullName)) return result;
  std::vector<uint8_t> bytes;
  if (!ReadStudentFileBytes(HostFilePath(result.fullName), bytes)) return result;
  StudentRecord record;
  const int error = DecodeStudentFile(bytes, variantState().currentVariant, record);
  if (error >= 0) {
    result.error = error;
    return result;
  }
  ApplyStudentRecord(record);
  SetStudentDataUnsaved(false);
  variantState().studentFile = result.fullName;
  result.success = true;
  JournalStudentFile(journal::kFileLoaded, result.fullName);
  return result;
}

SaveResult SaveStudentFile(int16_t variant, const std::string& typed, bool replace) {
  SaveResult result;
  result.fullName = StudentFileName(typed);
  if (!NamesAFile(result.fullName)) return result;
  // Links are followed first because a rename onto a link would replace the link itself instead of
  // the file it points to.
  const std::optional<std::filesystem::path> target = LinkTarget(HostFilePath(result.fullName));
  if (!target) return result;
  std::error_code ec;
  const std::filesystem::file_type type = std::filesystem::symlink_status(*target, ec).type();
  if (type != std::filesystem::file_type::not_found) {
    // Folders and devices are refused even with replace set, and so is a target whose status
    // cannot be read, since its type is then neither not_found nor regular.
    if (type != std::filesystem::file_type::regular) return result;
    if (!replace) {
      // Tells the caller to ask the student and, if agreed, call again with replace set.
      result.existed = true;
      return result;
    }
  }
  result.success = WriteBeside(*target, EncodeStudentFile(CurrentStudentRecord(variant)));
  if (result.success) {
    SetStudentDataUnsaved(false);
    // The remembered file name goes with the current variant, so saving under another number
    // leaves it alone.
    if (variant == variantState().currentVariant) variantState().studentFile = result.fullName;
    JournalStudentFile(journal::kFileSaved, result.fullName);
  }
  return result;
}

void SetStudentFileWriteLimitForTesting(long bytes) { manipulatorState().writeLimitForTesting = bytes; }

// --- the dialogs -----------------------------------------------------------

namespace {

// A file name in quotes within a message, shortened as `width` requires.
std::string Quoted(const char* before, const std::string& fullName, const char* after, int width) {
  return FitName(std::string(before) + '"', fullName, '"' + std::string(after), width);
}

}  // namespace

// Returns true only after a file has been loaded. False means going on without one: a first
// attempt, no file, a confirmed "*", or a damaged file.
bool OfferLoad(int y0) {
  if (AskInCentredBox("Вы впервые решаете эту задачу^3?"_cp866, y0 - 17)) return false;
  if (!AskInCentredBox("Есть ли у Вас файл с данными^3?"_cp866, y0 - 17)) return false;
  const char* const kCorrect = "Исправьте имя Вашего файла^2:"_cp866;
  InputBox box(WideInputBox(y0), "Введите имя Вашего файла (^1или ^b*^D, если файла у Вас нет^1)^2:"_cp866);
  std::string text;
  for (;;) {
    // The previous entry is handed back for editing, so a mistyped name can be corrected rather
    // than typed again.
    text = box.Edit(text);
    if (!Confirmed(y0 - 17)) {
      if (box.title() != kCorrect) box.Retitle(kCorrect);
      continue;
    }
    if (text == "*") return false;
    const LoadResult loaded = LoadStudentFile(text);
    if (loaded.success) return true;
    if (loaded.error == kFileCannotOpen) {
      box.Retitle("Не могу открыть файл. Исправьте его имя^2:"_cp866);
    } else if (loaded.error == kFileNotThisStudent) {
      const std::string title = Quoted("Файл с именем ^b"_cp866, loaded.fullName,
                                       "^D не содержит Ваших данных."_cp866, box.TitleLimit()) +
                                "\nИсправьте имя файла^2:"_cp866;
      box.Retitle(title.c_str());
    } else {
      // Damaged data end the dialog instead of asking for another name; waiting for a key keeps
      // the message on the screen until it is read.
      box.Retitle("Увы, Ваши данные запорчены. Вводите все вновь..."_cp866);
      uint8_t ascii, scan;
      ReadKeyWithHelp(ascii, scan);
      return false;
    }
  }
}

// With a null name the question speaks of the student's own data, otherwise of the named variant.
// The loop ends by a successful save or by a confirmed exit without one.
void OfferSave(int16_t variant, const std::string* name, int y0) {
  const std::string question =
      name ? FitName("Хотите ли Вы сохранить данные варианта "_cp866, *name, "^3?", CentredTextLimit())
           : std::string("Хотите ли Вы сохранить свои данные^3?"_cp866);
  if (!AskInCentredBox(question.c_str(), y0 - 17, false)) return;
  const char* const kCorrect = "Исправьте имя Вашего файла^2:"_cp866;
  const char* const kCannotOpen = "Не могу открыть файл. Исправьте его имя^2:"_cp866;
  InputBox box(WideInputBox(y0), "Введите имя Вашего файла^2:"_cp866);
  std::string text;
  for (;;) {
    bool escaped = false;
    text = box.Edit(text, &escaped);
    // The way out when no name will do (a folder that cannot be written, a
    // full disk): the data stay in the program for a later save.
    if (escaped) {
      // Declining to leave returns to the input box with the typed text kept.
      if (AskInCentredBox("Выйти без сохранения^3?"_cp866, y0 - 17)) return;
      continue;
    }
    if (!Confirmed(y0 - 17)) {
      if (box.title() != kCorrect) box.Retitle(kCorrect);
      continue;
    }
    // The first try does not replace, so an existing file is overwritten only by the second call,
    // after the student has agreed.
    SaveResult saved = SaveStudentFile(variant, text);
    if (saved.existed) {
      const std::string erase = Quoted("Файл с именем ^b"_cp866, saved.fullName,
                                       "^D уже существует. Стереть его^3?"_cp866, CentredTextLimit());
      if (!AskInCentredBox(erase.c_str(), y0 - 17)) {
        box.Retitle("Измените имя Вашего файла^2:"_cp866);
        continue;
      }
      saved = SaveStudentFile(variant, text, true);
    }
    if (saved.success) {
      ShowCentredNote(Quoted("Ваши данные сохранены в файле с именем ^b"_cp866, saved.fullName,
                             "^D. Нажмите^5^b Enter"_cp866, CentredTextLimit())
                          .c_str(),
                      y0 - 17);
      return;
    }
    // Every remaining failure ends up here, whether the name, the folder or the writing was at
    // fault, and the student may try another name.
    box.Retitle(kCannotOpen);
  }
}

}  // namespace talmo

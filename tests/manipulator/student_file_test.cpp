#include "manipulator/student_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <fstream>
#include <future>
#include <iterator>

#include "formula/variables.h"
#include "tests/manipulator/manipulator_fixture.h"

namespace talmo {
namespace {

// The file layout written out field by field, with the offset of every
// field boundary kept for cutting files short.
class Layout {
 public:
  // Appends the bytes as they are, without a length or a terminator. A caller that needs a zero
  // byte puts it in the string, and lengths are written separately with Word.
  Layout& Raw(const std::string& bytes) {
    out_.insert(out_.end(), bytes.begin(), bytes.end());
    return Mark();
  }
  // Low byte first. The cast wraps negative numbers modulo 65536, so -4 becomes 65532 and is
  // stored as FC FF.
  Layout& Word(int v) {
    const auto u = static_cast<uint16_t>(v);
    out_.push_back(static_cast<uint8_t>(u % 256));
    out_.push_back(static_cast<uint8_t>(u / 256));
    return Mark();
  }
  // Takes the bit pattern apart by arithmetic, so the result is little-endian whatever the byte
  // order of the machine running the test.
  Layout& Real(double d) {
    uint64_t u = std::bit_cast<uint64_t>(d);
    for (int i = 0; i < 8; ++i, u /= 256) out_.push_back(static_cast<uint8_t>(u % 256));
    return Mark();
  }
  const std::vector<uint8_t>& bytes() const { return out_; }
  // Holds the size reached after each field. In Variant7Layout the first entry is 24, the end of
  // the signature, and the last is the size of the whole file.
  const std::vector<size_t>& boundaries() const { return marks_; }

 private:
  // Raw, Word and Real each end here, so a field leaves one mark however many bytes it has.
  Layout& Mark() {
    marks_.push_back(out_.size());
    return *this;
  }
  std::vector<uint8_t> out_;
  std::vector<size_t> marks_;
};

// The explicit length keeps the closing zero byte, at which a string built from the bare literal
// would stop.
const std::string kSignature("Datumaro por robot3.k: \0", 24);
// These texts say the same as the code arrays in SetUpVariant7. Their lengths of 18, 15 and 17
// bytes appear again as length words in Variant7Layout.
const char* const kText1 = "#w#<1z#==2r#<1#=+3";
const char* const kText2 = "#w#<2z#==r#<2#=";
const char* const kText4 = "v#<Cx#==-#w#<1z#=";

// Variant 7 with three formulas, numbers chosen to be exact in binary.
void SetUpVariant7() {
  VariantState& v = variantState();
  v.currentVariant = 7;
  const double r[3] = {0.5, 0.75, 1.0}, phi[3] = {0.25, 1.5, 2.0};
  for (int k = 1; k <= 3; ++k) {
    LinkLength(k) = r[k - 1];
    JointAngle(k) = phi[k - 1];
  }
  ManipulatorData& m = v.data;
  // The order here is not the file's: vDx and vDy stand near the end but are saved right after yD.
  // The two closing zeros have no place in the file.
  m = {-1, 0.5, -0.5, -0.25, 1, 0.25, 2, 0.5, 0.03125, 1.5, 0.009375, 0.125, -0.125, 0, 0};
  // The code is the target followed by the formula in postfix order: 14 and 2 are multiplied by
  // -4, 15 is added by -2, and -1 assigns to 10. Numbers from 14 on are the constants, here 2 and
  // 3, so this is 2 r1 + 3, and 16 is one past the last constant.
  v.slots[0] = {false, kText1, {10, 14, 2, -4, 15, -2, -1}, 16, {2, 3}};
  // A formula without constants has 14 here and still carries one number, which goes into the file
  // too.
  v.slots[1] = {false, kText2, {11, 3, -1}, 14, {0}};
  // An absent slot between present ones, so the reader must go on correctly after a block that is
  // a single word.
  v.slots[2] = FormulaSlot{};
  // Here -6 takes one operand: it changes the sign of variable 10.
  v.slots[3] = {false, kText4, {13, 10, -6, -1}, 14, {0}};
}

// What a save of SetUpVariant7 must write.
Layout Variant7Layout(int variant = 7) {
  // The variant changes only the word at offset 24, so Variant7Layout(8) is a well-formed file
  // that belongs to another variant.
  Layout f;
  f.Raw(kSignature).Word(variant);
  for (double x : {0.5, 0.75, 1.0, 0.25, 1.5, 2.0}) f.Real(x);        // r1..r3, φ1..φ3
  for (double x : {-1.0, 0.5, -0.5, -0.25}) f.Real(x);                // xM yM xD yD
  for (double x : {0.125, -0.125, 1.0}) f.Real(x);                    // vDx vDy xD(τ)
  for (double x : {0.25, 2.0, 0.5, 0.03125, 1.5, 0.009375}) f.Real(x);  // yD(τ) βx βy δ τ τ/160
  // The length word leaves out the zero byte: 18 is written and 19 bytes follow. The 7 counts the
  // code words.
  f.Word(0).Word(18).Raw(std::string(kText1) + '\0').Word(7);
  for (int w : {10, 14, 2, -4, 15, -2, -1}) f.Word(w);
  // 16 means two constants follow, numbers 14 and 15.
  f.Word(16).Real(2).Real(3);
  f.Word(0).Word(15).Raw(std::string(kText2) + '\0').Word(3);
  for (int w : {11, 3, -1}) f.Word(w);
  f.Word(14).Real(0);  // one filler constant
  // Slot 3 is absent: no length, code or constants follow the 1.
  f.Word(1);
  f.Word(0).Word(17).Raw(std::string(kText4) + '\0').Word(4);
  for (int w : {13, 10, -6, -1}) f.Word(w);
  f.Word(14).Real(0);
  // The explicit length of 6 keeps the zero byte that ends the file.
  f.Raw(std::string("\nfino\0", 6));
  return f;
}

// A file that cannot be opened gives an empty vector, so the comparison in the test fails instead
// of the helper.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening cuts an existing file to nothing first. The stream closes on return, so the bytes are on
// hand for the load that comes next.
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Everything a load may change, for comparing before and after.
struct Snapshot {
  std::array<double, 6> links;
  ManipulatorData data;
  std::array<FormulaSlot, kFormulaSlots> slots;
  static Snapshot Take() {
    Snapshot s;
    for (int i = 0; i < 6; ++i) s.links[i] = valueTable()[2 + i];
    s.data = variantState().data;
    s.slots = variantState().slots;
    return s;
  }
};

void ExpectSame(const Snapshot& a, const Snapshot& b) {
  EXPECT_EQ(a.links, b.links);
  // Compares bits, so 0 and -0 count as different, which == would miss.
  EXPECT_EQ(0, std::memcmp(&a.data, &b.data, sizeof a.data));
  for (int i = 0; i < kFormulaSlots; ++i) {
    EXPECT_EQ(a.slots[i].absent, b.slots[i].absent) << i;
    EXPECT_EQ(a.slots[i].text, b.slots[i].text) << i;
    EXPECT_EQ(a.slots[i].code, b.slots[i].code) << i;
    EXPECT_EQ(a.slots[i].slotCount, b.slots[i].slotCount) << i;
    EXPECT_EQ(a.slots[i].constants, b.slots[i].constants) << i;
  }
}

class StudentFileTest : public ManipulatorTest {
 protected:
  void SetUp() override {
    // No keys are scripted, because these tests call the file functions directly and never open a
    // dialog.
    StartScreens(Keys());
    UseScratchFolder();
  }
};

TEST_F(StudentFileTest, SaveWritesTheLayoutByteForByteAndLoadReadsItBack) {
  SetUpVariant7();
  const SaveResult saved = SaveStudentFile(7, "Work.txt");
  EXPECT_TRUE(saved.success);
  EXPECT_FALSE(saved.existed);
  EXPECT_EQ(saved.fullName, "Work.dat");
  const std::vector<uint8_t> bytes = ReadBytes("Work.dat");
  EXPECT_EQ(bytes, Variant7Layout().bytes());
  // IEEE doubles, little-endian: τ = 1.5 is 3FF8 0000 0000 0000 at 162.
  ASSERT_EQ(bytes.size(), 178u + 2 + 2 + 19 + 2 + 14 + 2 + 16 + 2 + 2 + 16 + 2 + 6 + 2 + 8 + 2 + 2 + 2 +
                              18 + 2 + 8 + 2 + 8 + 6);
  EXPECT_EQ(bytes[168], 0xF8);
  EXPECT_EQ(bytes[169], 0x3F);
  EXPECT_EQ(bytes[24], 7);
  EXPECT_EQ(bytes[25], 0);

  const Snapshot written = Snapshot::Take();
  StartScreens(Keys());  // a fresh program
  variantState().currentVariant = 7;
  variantState().data.theta = 3;
  variantState().data.t = 1;
  const LoadResult loaded = LoadStudentFile("Work");
  ASSERT_TRUE(loaded.success);
  EXPECT_EQ(loaded.fullName, "Work.dat");
  ExpectSame(Snapshot::Take(), written);
  EXPECT_EQ(variantState().data.theta, 0);
  EXPECT_EQ(variantState().data.t, 0);
}

TEST_F(StudentFileTest, NameIsTheTypedNameUpToItsLastDotThenDat) {
  struct Case {
    const char* typed;
    const char* full;
  } cases[] = {
      {"work.txt", "work.dat"}, {"a.b.c", "a.b.dat"},      {"work", "work.dat"},
      {"work.", "work.dat"},    {"../work", "../work.dat"}, {"dir.x/work", "dir.x/work.dat"},
      {"c:\\dir.x\\a.b", "c:\\dir.x\\a.dat"},
  };
  // Only a dot after the last "/" or "\" starts an extension: "dir.x/work" keeps its folder's dot
  // and gains ".dat", while "a.b.c" loses just ".c".
  for (const Case& c : cases) EXPECT_EQ(StudentFileName(c.typed), c.full) << c.typed;
}

TEST_F(StudentFileTest, NamesDifferingOnlyInLetterCaseMeanTheExistingFile) {
  std::filesystem::create_directory(u8"Данные");
  WriteBytes(std::filesystem::path(u8"Данные") / u8"Иванов.DAT", Variant7Layout().bytes());
  variantState().currentVariant = 7;
  // Typed in CP866, with the folder separated by "\" as on the PC.
  const std::string typed = Utf8ToCp866("данные\\иВАНОВ");
  // The path comes back in the letter case found on disk, for the folder as well as the file.
  EXPECT_EQ(HostFilePath(StudentFileName(typed)), std::filesystem::path(u8"Данные") / u8"Иванов.DAT");
  EXPECT_TRUE(LoadStudentFile(typed).success);
  EXPECT_DOUBLE_EQ(variantState().data.tau, 1.5);
  const SaveResult saved = SaveStudentFile(7, Utf8ToCp866("ДАННЫЕ/иванов.txt"));
  // Without permission to overwrite, a match in another letter case blocks the save just as an
  // exact one would.
  EXPECT_FALSE(saved.success);
  EXPECT_TRUE(saved.existed);
  // An absolute path works as well; a name that matches nothing is not found.
  const std::string absolute = Utf8ToCp866((std::filesystem::current_path() / u8"данные" / u8"ИВАНОВ").string());
  EXPECT_TRUE(LoadStudentFile(absolute).success);
  // Latin letters are not another case of the Cyrillic name.
  EXPECT_EQ(LoadStudentFile("ivanov").error, kFileCannotOpen);
  // This looks for "данные.dat", which the folder "Данные" does not match.
  EXPECT_EQ(LoadStudentFile(Utf8ToCp866("данные")).error, kFileCannotOpen);
}

// A damaged file, the error it gives, and what it is.
struct Damage {
  const char* what;
  // Edits a copy of the good file in place and may also shorten it.
  std::function<void(std::vector<uint8_t>&)> change;
  int error;
};

// Replaces two bytes in the order Layout::Word uses, without moving what follows: 501 becomes F5
// 01.
void SetWord(std::vector<uint8_t>& b, size_t at, int v) {
  b[at] = static_cast<uint8_t>(static_cast<uint16_t>(v) % 256);
  b[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) / 256);
}
void SetReal(std::vector<uint8_t>& b, size_t at, double d) {
  uint64_t u = std::bit_cast<uint64_t>(d);
  for (int i = 0; i < 8; ++i, u /= 256) b[at + i] = static_cast<uint8_t>(u % 256);
}

// Offsets in Variant7Layout: slot 1's block starts at 178 (absent), L 180,
// text 182..200, N 201, code 203..216, S 217, constants 219..234; slot 2's
// block at 235: absent, L 237, text 239..254, N 255, code 257..262, S 263.
TEST_F(StudentFileTest, DamagedFilesChangeNothing) {
  const Layout layout = Variant7Layout();
  const std::vector<uint8_t>& good = layout.bytes();
  std::vector<Damage> damages = {
      {"signature", [](auto& b) { b[20] = 'q'; }, kFileNotThisStudent},
      {"another variant", [](auto& b) { SetWord(b, 24, 8); }, kFileNotThisStudent},
      {"absent neither 0 nor 1", [](auto& b) { SetWord(b, 178, 2); }, kFileDamaged},
      {"L 501", [](auto& b) { SetWord(b, 180, 501); }, kFileDamaged},
      {"L negative", [](auto& b) { SetWord(b, 180, -1); }, kFileDamaged},
      {"text without its zero byte", [](auto& b) { b[200] = 'x'; }, kFileDamaged},
      {"N 501", [](auto& b) { SetWord(b, 201, 501); }, kFileDamaged},
      {"N negative", [](auto& b) { SetWord(b, 201, -3); }, kFileDamaged},
      {"S 13", [](auto& b) { SetWord(b, 263, 13); }, kFileDamaged},
      {"S 501", [](auto& b) { SetWord(b, 217, 501); }, kFileDamaged},
      {"S beyond the value table", [](auto& b) { SetWord(b, 263, 365); }, kFileDamaged},
      {"unknown operation -22", [](auto& b) { SetWord(b, 209, -22); }, kFileDamaged},
      {"constant slot beyond S", [](auto& b) { SetWord(b, 211, 16); }, kFileDamaged},
      {"target not a control", [](auto& b) { SetWord(b, 203, 2); }, kFileDamaged},
      {"no assignment at the end", [](auto& b) { SetWord(b, 215, -2); }, kFileDamaged},
      {"operation short of operands", [](auto& b) { SetWord(b, 205, -4); }, kFileDamaged},
      {"fino misspelt", [](auto& b) { b[b.size() - 2] = 'a'; }, kFileDamaged},
      {"no zero after fino", [](auto& b) { b.back() = '!'; }, kFileDamaged},
      {"delta not a number", [](auto& b) { SetReal(b, 154, std::nan("")); }, kFileDamaged},
      {"tau out of range", [](auto& b) { SetReal(b, 162, 5.0); }, kFileDamaged},
      {"r1 infinite", [](auto& b) { SetReal(b, 26, INFINITY); }, kFileDamaged},
      // Variant 7's strip works on xD(0) (at 90): it may reach 9 either way;
      // yD(0) (at 98) keeps its field's 5.
      {"xD(0) past the strip's reach", [](auto& b) { SetReal(b, 90, -9.25); }, kFileDamaged},
      {"yD(0) past its field", [](auto& b) { SetReal(b, 98, 5.5); }, kFileDamaged},
      {"xD(0) infinite", [](auto& b) { SetReal(b, 90, -INFINITY); }, kFileDamaged},
      {"yD(0) not a number", [](auto& b) { SetReal(b, 98, std::nan("")); }, kFileDamaged},
      {"a byte after the end", [](auto& b) { b.push_back(0); }, kFileDamaged},
      {"the file twice", [](auto& b) { b.insert(b.end(), b.begin(), b.end()); }, kFileDamaged},
      {"64 KiB of junk after the end", [](auto& b) { b.resize(b.size() + 65536, 'j'); }, kFileDamaged},
  };
  // Cut short at every field boundary: before the variant number the file
  // is no one's; after it, damaged.
  for (size_t cut : layout.boundaries()) {
    if (cut == good.size()) continue;
    damages.push_back({"cut", [cut](auto& b) { b.resize(cut); }, cut < 24 ? kFileNotThisStudent : kFileDamaged});
  }
  damages.push_back({"cut in the signature", [](auto& b) { b.resize(10); }, kFileNotThisStudent});
  damages.push_back({"empty", [](auto& b) { b.clear(); }, kFileNotThisStudent});
  damages.push_back({"cut in fino", [](auto& b) { b.erase(b.end() - 3, b.end()); }, kFileDamaged});

  // The current data: the defaults of variant 7 and one formula.
  variantState().currentVariant = 7;
  SetVariantDefaults(false);
  variantState().slots[2] = {false, "#w#<3z#==r#<3#="_cp866, {12, 4, -1}, 14, {0}};
  const Snapshot before = Snapshot::Take();
  for (const Damage& d : damages) {
    std::vector<uint8_t> bytes = good;
    d.change(bytes);
    WriteBytes("case.dat", bytes);
    const LoadResult loaded = LoadStudentFile("case");
    EXPECT_FALSE(loaded.success) << d.what << " " << bytes.size();
    EXPECT_EQ(loaded.error, d.error) << d.what << " " << bytes.size();
    ExpectSame(Snapshot::Take(), before);
  }
  // The stored frame interval is not read as input: τ/160 is.
  std::vector<uint8_t> odd = good;
  SetReal(odd, 170, 7.0);
  WriteBytes("case.dat", odd);
  EXPECT_TRUE(LoadStudentFile("case").success);
  EXPECT_DOUBLE_EQ(variantState().data.frameInterval, 0.009375);
}

// The start of D as far as the parameter screen lets it go, and no further.
TEST_F(StudentFileTest, TheStripsCoordinateMayReachAsFarAsTheStrip) {
  struct Case {
    int variant;  // 7: the strip works on xD(0); 10: on yD(0)
    size_t at;    // 90 xD(0), 98 yD(0)
    double value;
    bool loads;
  } cases[] = {
      {7, 90, -9.0, true},   {7, 90, 8.75, true},  {7, 90, 9.0625, false}, {7, 98, -5.0, true},
      {10, 98, 9.0, true},   {10, 98, -6.5, true}, {10, 98, -9.5, false},  {10, 90, 5.5, false},
      {10, 90, -5.0, true},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = Variant7Layout(c.variant).bytes();
    SetReal(bytes, c.at, c.value);
    WriteBytes("case.dat", bytes);
    variantState().currentVariant = static_cast<int16_t>(c.variant);
    const LoadResult loaded = LoadStudentFile("case");
    EXPECT_EQ(loaded.success, c.loads) << c.variant << " " << c.at << " " << c.value;
    if (!c.loads) {
      EXPECT_EQ(loaded.error, kFileDamaged);
    }
  }
}

// Anything but a regular file is "cannot open" at once: a pipe with no
// writer would otherwise hold the program in the open call for ever.
TEST_F(StudentFileTest, OnlyARegularFileIsReadAndNothingWaits) {
  variantState().currentVariant = 7;
  WriteBytes("real.dat", Variant7Layout().bytes());
  std::filesystem::create_symlink("real.dat", "to-real.dat");
  ASSERT_EQ(::mkfifo("pipe.dat", 0600), 0);
  std::filesystem::create_symlink("pipe.dat", "to-pipe.dat");
  std::filesystem::create_directory("folder.dat");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, "socket.dat");
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  std::vector<std::string> odd = {"pipe", "to-pipe", "folder", "socket"};
  if (std::filesystem::exists("/dev/zero")) {
    std::filesystem::create_symlink("/dev/zero", "device.dat");
    odd.push_back("device");
  }
  for (const std::string& name : odd) {
    std::future<LoadResult> pending = std::async(std::launch::async, [name] { return LoadStudentFile(name); });
    if (pending.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << name << ".dat holds the load";
      // A writer that comes and goes lets a waiting open go on.
      const int writer = ::open("pipe.dat", O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
    }
    const LoadResult loaded = pending.get();
    EXPECT_FALSE(loaded.success) << name;
    EXPECT_EQ(loaded.error, kFileCannotOpen) << name;
  }
  ::close(sock);
  EXPECT_TRUE(LoadStudentFile("to-real").success);
}

// The longest names a folder takes save: the temporary file beside the
// target has a short name of its own.
TEST_F(StudentFileTest, NamesUpToTheFileSystemsLimitSave) {
  SetUpVariant7();
  for (size_t bytes = 251; bytes <= 255; ++bytes) {  // ".dat" included
    const std::string typed(bytes - 4, static_cast<char>('a' + (bytes - 251)));
    EXPECT_TRUE(SaveStudentFile(7, typed).success) << bytes;
    WriteBytes(typed + ".dat", {'o', 'l', 'd'});
    EXPECT_TRUE(SaveStudentFile(7, typed, true).success) << bytes;
    EXPECT_EQ(ReadBytes(typed + ".dat"), Variant7Layout().bytes()) << bytes;
    EXPECT_TRUE(LoadStudentFile(typed).success) << bytes;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 5);
}

size_t Entries(const std::filesystem::path& folder) {
  return static_cast<size_t>(
      std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

TEST_F(StudentFileTest, ANameThatIsALinkReplacesTheFileItPointsTo) {
  SetUpVariant7();
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  const std::vector<uint8_t> saved = Variant7Layout().bytes();
  std::filesystem::create_directory("sub");
  WriteBytes("sub/real.dat", old);
  std::filesystem::create_symlink("sub/real.dat", "link.dat");
  EXPECT_TRUE(SaveStudentFile(7, "link").existed);
  EXPECT_EQ(ReadBytes("sub/real.dat"), old);
  EXPECT_TRUE(SaveStudentFile(7, "link", true).success);
  EXPECT_EQ(ReadBytes("sub/real.dat"), saved);
  EXPECT_TRUE(std::filesystem::is_symlink("link.dat"));
  EXPECT_EQ(std::filesystem::read_symlink("link.dat"), "sub/real.dat");

  // A link to a link that names its file from its own folder.
  WriteBytes("sub/real.dat", old);
  std::filesystem::create_symlink("real.dat", "sub/inner.dat");
  std::filesystem::create_symlink("sub/inner.dat", "chain.dat");
  EXPECT_TRUE(SaveStudentFile(7, "chain", true).success);
  EXPECT_EQ(ReadBytes("sub/real.dat"), saved);
  EXPECT_TRUE(std::filesystem::is_symlink("sub/inner.dat"));

  // A link to no file yet: nothing to erase, the file comes where it points.
  std::filesystem::create_symlink("sub/new.dat", "ahead.dat");
  const SaveResult fresh = SaveStudentFile(7, "ahead");
  EXPECT_TRUE(fresh.success);
  EXPECT_FALSE(fresh.existed);
  EXPECT_EQ(ReadBytes("sub/new.dat"), saved);
  EXPECT_TRUE(std::filesystem::is_symlink("ahead.dat"));

  // A loop of links, and a link to a pipe, cannot be written; the pipe stays.
  std::filesystem::create_symlink("loop2.dat", "loop1.dat");
  std::filesystem::create_symlink("loop1.dat", "loop2.dat");
  EXPECT_FALSE(SaveStudentFile(7, "loop1", true).success);
  ASSERT_EQ(::mkfifo("sub/pipe.dat", 0600), 0);
  std::filesystem::create_symlink("sub/pipe.dat", "to-pipe.dat");
  const SaveResult piped = SaveStudentFile(7, "to-pipe", true);
  EXPECT_FALSE(piped.success);
  EXPECT_FALSE(piped.existed);
  EXPECT_TRUE(std::filesystem::is_fifo("sub/pipe.dat"));
  // No temporary file left behind in either folder.
  EXPECT_EQ(Entries("."), 7u);
  EXPECT_EQ(Entries("sub"), 4u);
}

TEST_F(StudentFileTest, AFailedWriteLeavesTheOldFileAndNothingElse) {
  SetUpVariant7();
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  WriteBytes("old.dat", old);
  // Without the third argument an existing file is not replaced, and existed gives the reason.
  const SaveResult refused = SaveStudentFile(7, "old");
  EXPECT_FALSE(refused.success);
  EXPECT_TRUE(refused.existed);
  EXPECT_EQ(ReadBytes("old.dat"), old);

  // The disk fills up after 100 bytes of the new file.
  SetStudentFileWriteLimitForTesting(100);
  const SaveResult failed = SaveStudentFile(7, "old", true);
  EXPECT_FALSE(failed.success);
  // existed stays false when overwriting was allowed, so a caller can tell a failed write from a
  // name that is taken.
  EXPECT_FALSE(failed.existed);
  EXPECT_EQ(ReadBytes("old.dat"), old);
  // A single entry means that no partly written file is left beside old.dat.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
  // Lifts the limit; the saves below would otherwise fail for the wrong reason.
  SetStudentFileWriteLimitForTesting(-1);

  // A folder in the way.
  std::filesystem::create_directory("dir.dat");
  const SaveResult blocked = SaveStudentFile(7, "dir", true);
  EXPECT_FALSE(blocked.success);
  EXPECT_FALSE(blocked.existed);
  EXPECT_TRUE(std::filesystem::is_directory("dir.dat"));

  // A folder that cannot be written (where permissions count).
  if (::geteuid() != 0) {
    std::filesystem::create_directory("locked");
    std::filesystem::permissions("locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(SaveStudentFile(7, "locked/x").success);
    // Gives write permission back so that the folder can be removed afterwards.
    std::filesystem::permissions("locked", std::filesystem::perms::owner_all);
  }

  // With room again the new file replaces the old one whole.
  EXPECT_TRUE(SaveStudentFile(7, "old", true).success);
  EXPECT_EQ(ReadBytes("old.dat"), Variant7Layout().bytes());
}

class StudentFileDialogTest : public ManipulatorTest {
 protected:
  // Probe n runs at key n of the script, counted from 0; an empty entry does nothing.
  void Begin(const Keys& keys, std::vector<std::function<void()>> probes = {}) {
    StartScreens(keys, std::move(probes));
    UseScratchFolder();
  }
};

// The box keeps the rejected name, so n is the length of that name: 4 for "none", 5 for "other".
Keys Erase(int n) {
  Keys k;
  for (int i = 0; i < n; ++i) k.Backspace();
  return k;
}

TEST_F(StudentFileDialogTest, LoadingRetitlesTheBoxForEachFaultAndAnAsteriskMeansNoFile) {
  const Keys keys = Keys()
                        .Type("n").Enter()                   // not the first time; a file: yes
                        .Type("none").Enter().Enter()        // no such file
                        .Then(Erase(4)).Type("other").Enter().Enter()  // variant 8's file
                        .Enter().Type("n")                   // not sure
                        .Then(Erase(5)).Type("*").Enter().Enter();
  Begin(keys);
  SetUpVariant7();
  // Sound in itself but written for variant 8, so it is refused for its owner and not as damaged.
  WriteBytes("other.dat", Variant7Layout(8).bytes());
  const Snapshot before = Snapshot::Take();
  EXPECT_FALSE(OfferLoad(244));
  EXPECT_TRUE(Drew("Введите имя Вашего файла (или *, если файла у Вас нет):"));
  EXPECT_TRUE(Drew("Не могу открыть файл. Исправьте его имя:"));
  EXPECT_TRUE(Drew("Файл с именем \"other.dat\" не содержит Ваших данных."));
  EXPECT_TRUE(Drew("Исправьте имя файла:"));
  EXPECT_TRUE(Drew("Исправьте имя Вашего файла:"));
  ExpectSame(Snapshot::Take(), before);
  // Equal counts show that the dialog took the whole script and asked for nothing beyond it.
  EXPECT_EQ(KeysRead(), keys.size());
}

TEST_F(StudentFileDialogTest, ADamagedFileIsReportedAndLeavesTheDataAlone) {
  const Keys keys = Keys().Type("n").Enter().Type("bad").Enter().Enter().Key('x');
  Begin(keys);
  SetUpVariant7();
  std::vector<uint8_t> bytes = Variant7Layout().bytes();
  // Drops the six-byte end mark, leaving the data before it complete.
  bytes.resize(bytes.size() - 6);
  WriteBytes("bad.dat", bytes);
  const Snapshot before = Snapshot::Take();
  // Unlike a wrong name, damage ends the dialog: one key, the 'x', is read after the message and
  // no other name is asked for.
  EXPECT_FALSE(OfferLoad(244));
  EXPECT_TRUE(Drew("Увы, Ваши данные запорчены. Вводите все вновь..."));
  ExpectSame(Snapshot::Take(), before);
  EXPECT_EQ(KeysRead(), keys.size());
}

TEST_F(StudentFileDialogTest, TheFirstVisitAndNoFileAskNothingMore) {
  // Enter answers the first call; the two "n" answer the two questions of the second.
  Begin(Keys().Enter().Type("n").Type("n"));
  EXPECT_FALSE(OfferLoad(244));  // first time
  EXPECT_FALSE(OfferLoad(244));  // not the first time, but no file
  EXPECT_FALSE(Drew("Введите имя Вашего файла (или *, если файла у Вас нет):"));
}

TEST_F(StudentFileDialogTest, SavingOverAnExistingFileAsksFirst) {
  const Keys keys = Keys()
                        .Esc().Type("y")                 // Esc is no answer here
                        .Type("work").Enter().Enter()    // exists
                        .Type("n")                       // keep it
                        .Enter().Enter()                 // the same name again
                        .Type("y")                       // erase it
                        .Enter();                        // the note
  Begin(keys);
  SetUpVariant7();
  WriteBytes("work.dat", {'o', 'l', 'd'});
  const std::string name = "7";
  // With a name the question speaks of variant 7. The next test passes nullptr and gets the
  // wording without a number.
  OfferSave(7, &name, 244);
  EXPECT_TRUE(Drew("Хотите ли Вы сохранить данные варианта 7?"));
  // Drawn twice because the same name is entered again after the first refusal.
  EXPECT_EQ(TimesDrawn("Файл с именем \"work.dat\" уже существует. Стереть его?"), 2);
  EXPECT_TRUE(Drew("Измените имя Вашего файла:"));
  EXPECT_TRUE(Drew("Ваши данные сохранены в файле с именем \"work.dat\". Нажмите Enter"));
  EXPECT_EQ(ReadBytes("work.dat"), Variant7Layout().bytes());
  EXPECT_EQ(KeysRead(), keys.size());
}

TEST_F(StudentFileDialogTest, AFailedSaveAsksForAnotherNameAndKeepsTheOldFile) {
  const Keys keys = Keys()
                        .Type("y").Type("work").Enter().Enter().Type("y")  // erase: the write fails
                        .Then(Erase(4)).Type("new").Enter().Enter()        // another name
                        .Enter();
  // The disk is full for the first write only: room comes back by the time
  // the student corrects the name (key 8).
  std::vector<std::function<void()>> probes(9);
  // Keys 0 to 7 are "y", the four letters, two Enters and "y"; key 8 is the first Backspace, after
  // the failed write.
  probes[8] = [] { SetStudentFileWriteLimitForTesting(-1); };
  Begin(keys, std::move(probes));
  SetUpVariant7();
  WriteBytes("work.dat", {'o', 'l', 'd'});
  // The file needs 323 bytes, so the write breaks off partway.
  SetStudentFileWriteLimitForTesting(50);
  OfferSave(7, nullptr, 244);
  EXPECT_TRUE(Drew("Хотите ли Вы сохранить свои данные?"));
  EXPECT_TRUE(Drew("Не могу открыть файл. Исправьте его имя:"));
  EXPECT_EQ(ReadBytes("work.dat"), (std::vector<uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(ReadBytes("new.dat"), Variant7Layout().bytes());
  EXPECT_EQ(KeysRead(), keys.size());
}

// A folder that cannot be written: under "plain", a regular file, nobody can
// create anything, root included; "locked" has no write permission, which
// counts where the test does not run as root. Esc in the name box offers the
// way out; no goes back to the box, yes leaves with nothing written.
TEST_F(StudentFileDialogTest, EscInTheNameBoxLeadsOutWithoutSaving) {
  std::vector<std::string> places = {"plain/work"};
  if (::geteuid() != 0) places.push_back("locked/work");
  Keys keys;
  for (const std::string& place : places)
    keys.Type("y").Type(place).Enter().Enter()  // cannot be written
        .Enter().Enter()                        // the same name again
        .Esc().Type("n")                        // stay in the box
        .Enter().Enter()                        // once more
        .Esc().Type("y");                       // leave without saving
  keys.Type("y").Type("good").Enter().Enter().Enter();  // a later save keeps the data
  Begin(keys);
  SetUpVariant7();
  WriteBytes("plain", {'x'});
  std::filesystem::create_directory("locked");
  std::filesystem::permissions("locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const Snapshot before = Snapshot::Take();
  for (size_t i = 0; i < places.size(); ++i) OfferSave(7, nullptr, 244);
  EXPECT_EQ(TimesDrawn("Выйти без сохранения?"), static_cast<int>(2 * places.size()));
  EXPECT_EQ(TimesDrawn("Не могу открыть файл. Исправьте его имя:"), static_cast<int>(3 * places.size()));
  EXPECT_FALSE(Drew("Ваши данные сохранены"));
  EXPECT_EQ(ReadBytes("plain"), (std::vector<uint8_t>{'x'}));
  std::filesystem::permissions("locked", std::filesystem::perms::owner_all);
  EXPECT_TRUE(std::filesystem::is_empty("locked"));
  ExpectSame(Snapshot::Take(), before);

  OfferSave(7, nullptr, 244);
  EXPECT_EQ(ReadBytes("good.dat"), Variant7Layout().bytes());
  EXPECT_EQ(KeysRead(), keys.size());
}

// A long name in a message: the whole message is drawn (the log has it),
// the name shortened in its middle, keeping its start and its end; where the
// message leaves room, the name's file name whole. The centred box lies
// inside the screen, the input box's title inside its box. Names of 30, 60
// and 150 characters, the last two in folders.
TEST_F(StudentFileDialogTest, LongNamesAreShortenedToFitTheirBoxes) {
  const std::string folder60 = "kursovaya_rabota_po_teormekhanike/tipovoy_raschet_k3/";
  const std::string folder150 =
      "Moi_dokumenty/Universitet/Vtoroy_kurs/Teoreticheskaya_mekhanika/Kinematika/"
      "Tipovoy_raschet_K3/Manipulyator_varianty/Sokhranyonnye_dannye_24/";
  const std::string names[] = {
      "ivanov_ivan_ivanovich_gruppa_7",  // 30
      folder60 + "ivanov7",              // 60
      folder150 + "ivanov_i_i",          // 150
  };
  ASSERT_EQ(names[0].size(), 30u);
  ASSERT_EQ(names[1].size(), 60u);
  ASSERT_EQ(names[2].size(), 150u);
  struct Message {
    const char* before;
    const char* after;
    bool centred;
    bool fileNameStays[2];  // EGA, Hercules: the room for "Xxx.../ivanov_i_i.dat"
  } messages[] = {
      {"Файл с именем \"", "\" уже существует. Стереть его?", true, {true, true}},
      {"Ваши данные сохранены в файле с именем \"", "\". Нажмите Enter", true, {false, true}},
      {"Файл с именем \"", "\" не содержит Ваших данных.", false, {true, true}},
  };
  for (const Adapter adapter : {Adapter::Ega, Adapter::Hercules}) {
    const bool mono = adapter == Adapter::Hercules;
    for (const std::string& name : names) {
      const std::string what = (mono ? "Hercules " : "EGA ") + std::to_string(name.size());
      Keys keys = Keys().Type("y").Type(name).Enter().Enter().Type("y").Enter();  // erase it; the note
      keys.Type("n").Enter().Type(name).Enter().Enter()                           // load: another variant's
          .Then(Erase(static_cast<int>(name.size()))).Type("*").Enter().Enter();
      StartScreens(keys, {}, adapter);
      if (name == names[0] && !mono) UseScratchFolder();
      std::filesystem::create_directories(folder150);
      std::filesystem::create_directories(folder60);
      SetUpVariant7();
      WriteBytes(name + ".dat", {'o', 'l', 'd'});
      OfferSave(7, nullptr, 244);
      EXPECT_EQ(ReadBytes(name + ".dat"), Variant7Layout().bytes()) << what;
      variantState().currentVariant = 8;
      EXPECT_FALSE(OfferLoad(244)) << what;
      EXPECT_EQ(KeysRead(), keys.size()) << what;

      const std::string full = name + ".dat";
      const size_t slash = full.rfind('/');
      const int maxX = display().maxX;
      for (const Message& m : messages) {
        // In a folder, the file name from its "/" on where room allows; in
        // any case ".dat" and what comes before it.
        const bool fileNameStays = slash != std::string::npos && m.fileNameStays[mono];
        const std::string end = fileNameStays ? full.substr(slash) : full.substr(full.size() - 6);
        int found = 0;
        for (const std::string& line : runLog().linesOf("text ")) {
          const std::string text = line.substr(line.find(": ") + 2);
          if (text.find(m.after) == std::string::npos) continue;
          ++found;
          EXPECT_EQ(text.rfind(m.before + full.substr(0, 3), 0), 0u) << what << ": " << text;
          const std::string tail = end + m.after;
          ASSERT_GE(text.size(), tail.size()) << what << ": " << text;
          EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << what << ": " << text;
          EXPECT_TRUE(text == m.before + full + m.after || text.find("...") != std::string::npos)
              << what << ": " << text;
          const int x = std::stoi(line.substr(5));
          const int width = TextWidth(Utf8ToCp866(text).c_str());
          if (m.centred) {
            // The box runs from 20 pixels left of the text to the mirrored edge.
            EXPECT_GE(x - 20, 0) << what << ": " << text;
            EXPECT_LE(x + width, maxX - (x - 20) - 9) << what << ": " << text;
          } else {
            EXPECT_EQ(x, 60) << what;
            EXPECT_LE(x + width, maxX - 40 - 3) << what << ": " << text;
          }
        }
        EXPECT_EQ(found, 1) << what << ": " << m.after;
      }
      // A name that fits is shown whole.
      if (mono && name == names[0]) {
        EXPECT_TRUE(Drew("Файл с именем \"" + full + "\" уже существует. Стереть его?"));
      }
    }
  }
}

// The variant's number as typed may run on ("7" and then anything): the
// question names it shortened as well.
TEST_F(StudentFileDialogTest, ALongVariantNameIsShortenedInTheQuestion) {
  const std::string typed = "7" + std::string(99, 'x');
  for (const Adapter adapter : {Adapter::Ega, Adapter::Hercules}) {
    StartScreens(Keys().Type("n"), {}, adapter);
    OfferSave(7, &typed, 244);
    const std::vector<std::string> lines = runLog().linesOf("text ");
    ASSERT_EQ(lines.size(), 1u);
    const std::string text = lines[0].substr(lines[0].find(": ") + 2);
    EXPECT_EQ(text.rfind("Хотите ли Вы сохранить данные варианта 7xx", 0), 0u) << text;
    EXPECT_NE(text.find("x...x"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 4), "xxx?") << text;
    EXPECT_GE(std::stoi(lines[0].substr(5)) - 20, 0) << text;
  }
}

}  // namespace
}  // namespace talmo

#include "manipulator/report.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "manipulator/animation.h"
#include "manipulator/graphs.h"
#include "manipulator/student_file.h"
#include "platform/host.h"
#include "tests/manipulator/exact_controls.h"
#include "tests/manipulator/motion_fixture.h"

namespace talmo {
namespace {

constexpr KeyPair kEnter{13, 0}, kSpace{' ', 0}, kYes{'y', 0}, kNo{'n', 0}, kStar{'*', 0}, kDown{0, 80};

// Keys one after another; a text typed key by key.
std::vector<KeyPair> Keys(std::initializer_list<std::variant<KeyPair, const char*>> parts) {
  std::vector<KeyPair> keys;
  for (const auto& part : parts) {
    if (const KeyPair* key = std::get_if<KeyPair>(&part)) {
      keys.push_back(*key);
      continue;
    }
    for (const char* c = std::get<const char*>(part); *c; ++c) keys.push_back({static_cast<uint8_t>(*c), 0});
  }
  return keys;
}

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// --- a small reader of the page ---------------------------------------------------

// Whether `html` is well formed: every tag closed in order (but the void
// ones), attributes quoted, and in the text no '<' and no '&' but entities.
// Empty when it is, else what is wrong.
std::string CheckHtml(const std::string& html) {
  static const char* const kVoid[] = {"meta", "img", "br", "link", "hr", "input"};
  std::vector<std::string> open;
  size_t i = 0;
  if (html.rfind("<!DOCTYPE html>\n", 0) != 0) return "no doctype";
  i = std::string("<!DOCTYPE html>\n").size();
  while (i < html.size()) {
    if (html[i] == '&') {
      const size_t semi = html.find(';', i);
      const std::string entity = semi == std::string::npos ? "" : html.substr(i + 1, semi - i - 1);
      bool named = !entity.empty(), numeric = entity.size() > 1 && entity[0] == '#';
      for (size_t k = 0; k < entity.size(); ++k) {
        named = named && std::isalpha(static_cast<unsigned char>(entity[k]));
        if (k > 0) numeric = numeric && std::isdigit(static_cast<unsigned char>(entity[k]));
      }
      if (!named && !numeric) return "a bare & at " + std::to_string(i);
      i = semi + 1;
      continue;
    }
    if (html[i] != '<') {
      if (html[i] == '>') return "a bare > at " + std::to_string(i);
      ++i;
      continue;
    }
    const size_t end = html.find('>', i);
    if (end == std::string::npos) return "a tag left open at " + std::to_string(i);
    std::string tag = html.substr(i + 1, end - i - 1);
    const bool closing = !tag.empty() && tag[0] == '/';
    if (closing) tag.erase(0, 1);
    const std::string name = tag.substr(0, tag.find(' '));
    // Attributes: name="value", the values free of quotes and brackets.
    std::string rest = tag.substr(name.size());
    while (!rest.empty()) {
      if (rest[0] == ' ') {
        rest.erase(0, 1);
        continue;
      }
      const size_t eq = rest.find("=\"");
      if (eq == std::string::npos) return "an attribute without a quoted value in <" + tag + ">";
      const size_t close = rest.find('"', eq + 2);
      if (close == std::string::npos) return "an attribute left open in <" + tag + ">";
      if (rest.substr(eq + 2, close - eq - 2).find('<') != std::string::npos) return "< in an attribute";
      rest.erase(0, close + 1);
    }
    bool isVoid = false;
    for (const char* v : kVoid) isVoid = isVoid || name == v;
    if (closing) {
      if (open.empty() || open.back() != name)
        return "</" + name + "> closes " + (open.empty() ? "nothing" : open.back());
      open.pop_back();
    } else if (!isVoid) {
      open.push_back(name);
    }
    i = end + 1;
    if (!closing && name == "style") {
      // The style sheet is CSS, read as such.
      const size_t after = html.find("</style>", i);
      if (after == std::string::npos) return "style left open";
      if (html.substr(i, after - i).find('<') != std::string::npos) return "< in the style sheet";
      i = after;
    }
  }
  if (!open.empty()) return "<" + open.back() + "> never closed";
  return "";
}

std::vector<uint8_t> FromBase64(const std::string& text) {
  std::vector<uint8_t> out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+') v = 62;
    else if (c == '/') v = 63;
    else break;
    bits = bits << 6 | static_cast<uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<uint8_t>(bits >> count));
    }
  }
  return out;
}

// The data of every "data:<kind>;base64," URI of the page, in order.
std::vector<std::vector<uint8_t>> Embedded(const std::string& html, const std::string& kind) {
  std::vector<std::vector<uint8_t>> out;
  const std::string head = "data:" + kind + ";base64,";
  for (size_t at = html.find(head); at != std::string::npos; at = html.find(head, at + 1)) {
    const size_t start = at + head.size();
    out.push_back(FromBase64(html.substr(start, html.find('"', start) - start)));
  }
  return out;
}

struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB
  uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};
Image DecodePng(const std::vector<uint8_t>& png) {
  Image image;
  png_image p{};
  p.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&p, png.data(), png.size())) return image;
  p.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(p));
  if (!png_image_finish_read(&p, nullptr, bytes.data(), 0, nullptr)) return image;
  image.width = static_cast<int>(p.width);
  image.height = static_cast<int>(p.height);
  for (size_t i = 0; i + 2 < bytes.size(); i += 3)
    image.rgb.push_back(uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2]);
  png_image_free(&p);
  return image;
}

// The colours of the adapter's default palette (EGA colour values).
constexpr uint32_t kYellow = 0xFFFF55, kLightRed = 0xFF5555;

class ReportTest : public MotionTest {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    folder_ = std::filesystem::temp_directory_path() /
              ("talmo2-report-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(folder_);
    MotionTest::TearDown();
  }
  // Variant v with the starting data its defaults give it, its exact
  // controls, identity and student's file.
  void StudentRun(int v) {
    UseStudentVariant(v, {kExactControls[v - 1][0], kExactControls[v - 1][1], kExactControls[v - 1][2],
                          kExactControls[v - 1][3]});
    VariantState& s = variantState();
    for (int i = 0; i < 4; ++i) {
      s.slots[static_cast<size_t>(i)].absent = false;
      s.slots[static_cast<size_t>(i)].text = Utf8ToCp866(kExactControls[v - 1][i]);
    }
    s.studentName = Utf8ToCp866("Иванов И.И.");
    s.studentGroup = Utf8ToCp866("М-21");
    s.variantText = std::to_string(v);
    BuildFullTitle();
    SimulateMotion();
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::filesystem::path home_, folder_;
};

TEST(ReportNameTest, TheReportIsNamedAfterTheStudentsFile) {
  struct Case {
    const char* typed;
    const char* base;
  } cases[] = {{"ivanov.dat", "ivanov-k3"}, {"ivanov", "ivanov-k3"}, {"work/a.b.dat", "work/a.b-k3"},
               {"dir.x\\petrov", "dir.x\\petrov-k3"}, {"", "-k3"}};
  for (const Case& c : cases) EXPECT_EQ(ReportBaseName(c.typed), c.base) << c.typed;
}

TEST(HtmlCheckerTest, FindsWhatIsNotWellFormed) {
  EXPECT_EQ(CheckHtml("<!DOCTYPE html>\n<p>a &amp; b<br><img src=\"x\"></p>"), "");
  EXPECT_NE(CheckHtml("<!DOCTYPE html>\n<p>a & b</p>"), "");
  EXPECT_NE(CheckHtml("<!DOCTYPE html>\n<p><b>x</p></b>"), "");
  EXPECT_NE(CheckHtml("<!DOCTYPE html>\n<p>x"), "");
  EXPECT_NE(CheckHtml("<!DOCTYPE html>\n<p class=x>y</p>"), "");
  EXPECT_NE(CheckHtml("<!DOCTYPE html>\n<p>1 > 0</p>"), "");
}

TEST_F(ReportTest, TheDemonstrationsReportHoldsTheRunAndShowsItsPictures) {
  for (Adapter adapter : {Adapter::Ega, Adapter::Hercules}) {
    SCOPED_TRACE(adapter == Adapter::Ega ? "EGA" : "Hercules");
    StartMotion(adapter);
    SimulateMotion();
    const std::vector<uint32_t> before = [] {
      std::vector<uint32_t> p(static_cast<size_t>(video().width()) * video().height());
      ConvertPage(video(), gfx().visualPage(), p.data());
      return p;
    }();
    const size_t textsBefore = log_.linesOf("text ").size();
    const ReportWritten w = WriteReport("demo");
    ASSERT_TRUE(w.success);
    EXPECT_EQ(w.htmlName, "demo-k3.html");
    EXPECT_EQ(w.csvName, "demo-k3.csv");
    // Drawn off the screen: the screen as it was, and nothing noted as shown.
    std::vector<uint32_t> after(before.size());
    ConvertPage(video(), gfx().visualPage(), after.data());
    EXPECT_EQ(after, before);
    EXPECT_EQ(log_.linesOf("text ").size(), textsBefore);

    const std::string html = Read("demo-k3.html");
    EXPECT_EQ(CheckHtml(html), "");
    for (const char* part : {
             "<title>Типовой расчёт K-3. Вариант 31</title>", "<td>31 (демонстрационный)</td>", "@page { size: A4",
             "<li>ω<sub>3z</sub>=v<sub>My</sub>/((2cosφ<sub>3</sub>+sinφ<sub>3</sub>)r<sub>3</sub>)</li>",
             // The table's first row, from the separate model of the demonstration.
             "<tr><td>0.0</td><td>-1.113</td><td>0.800</td><td>3.161</td><td>-5.927</td><td>0.900</td>"
             "<td>3.370</td><td>2.870</td><td>-8.708</td><td>-7.415</td><td>7.820</td><td>8.521</td></tr>",
             // (1 − dt/T)^320 · 1.35 m.
             "<p class=\"note good\">Захват M достиг детали D: расхождение 0.029 м.</p>",
             "<p class=\"note good\">Конец манипулятора P4 следовал за захватом M: отклонение не более",
             "<td>τ</td><td class=\"value\">1.2</td><td>с</td>", "download=\"demo-k3.csv\""})
      EXPECT_NE(html.find(part), std::string::npos) << part;

    // Four graphs and the last frame, twice the native size.
    const std::vector<std::vector<uint8_t>> pngs = Embedded(html, "image/png");
    ASSERT_EQ(pngs.size(), 5u);
    const bool mono = adapter == Adapter::Hercules;
    for (const std::vector<uint8_t>& png : pngs) {
      const Image image = DecodePng(png);
      EXPECT_EQ(image.width, mono ? 1440 : 1280);
      EXPECT_EQ(image.height, mono ? 696 : 700);
    }
    // The graph of ω1z is the one the screen shows, each pixel a square of four.
    const Image graph = DecodePng(pngs[0]);
    DrawCurve(0, motionRecord().control[0].data(), motionRecord().computedFrames);
    std::vector<uint32_t> screen(before.size());
    ConvertPage(video(), gfx().activePage(), screen.data());
    int differing = 0;
    for (int y = 0; y < video().height(); ++y)
      for (int x = 0; x < video().width(); ++x)
        for (int d = 0; d < 4; ++d)
          differing += graph.at(2 * x + d % 2, 2 * y + d / 2) != (screen[y * video().width() + x] & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
    // The part D in the last frame where the separate model has it at
    // frame 160, (215, 138): its lower rows right of its centre, clear of
    // the gripper and the ring at M (215, 135) and of the linkage's end at
    // P4 (216, 137), in its colour, light red through the animation's
    // palette.
    if (!mono) {
      const Image frame = DecodePng(pngs[4]);
      for (int dy = 1; dy <= 2; ++dy)
        for (int dx = 2; dx <= 5; ++dx) EXPECT_EQ(frame.at(2 * (215 + dx), 2 * (138 + dy)), kLightRed) << dx << dy;
    }
  }
}

// A constant curve of 1 on frames 0 … 80 and 0 after, τ = 1.2: from the
// graphs' own test of a run cut short, its axis is 0 … 1 by 0.1, 1 on row 26
// and the curve ending at column 364.
TEST_F(ReportTest, AGraphOfARunCutShortEndsWhereItsCurveEnds) {
  StartMotion();
  SimulateMotion();
  MotionRecord& r = motionRecord();
  for (int k = 0; k < kMotionFrames; ++k) r.control[0][k] = k <= 80 ? k : 1000;
  r.computedFrames = 81;
  const Image graph = DecodePng(DrawReportPictures()[0].png);
  ASSERT_EQ(graph.width, 1280);
  EXPECT_EQ(graph.at(2 * 130, 2 * 298), kYellow);
  EXPECT_EQ(graph.at(2 * 364 + 1, 2 * 26 + 1), kYellow);
  int beyond = 0;
  for (int y = 0; y < graph.height; ++y)
    for (int x = 2 * 365; x < graph.width; ++x) beyond += graph.at(x, y) == kYellow;
  EXPECT_EQ(beyond, 0);
}

TEST_F(ReportTest, AStudentsReportKeepsTheFormulasAsTypedAndEveryFrame) {
  StartMotion(Adapter::Ega, {kEnter});
  StudentRun(1);
  ASSERT_TRUE(SaveStudentFile(1, "ivanov").success);
  const std::string data = Read("ivanov.dat");
  ASSERT_EQ(variantState().studentFile, "ivanov.dat");
  SaveReport(100);  // named after the file at once; the note, until a key
  EXPECT_EQ(TextLines("Отчёт записан в файл \"ivanov-k3.html\". Нажмите Enter").size(), 1u);
  EXPECT_EQ(Files(), (std::vector<std::string>{"ivanov-k3.csv", "ivanov-k3.html", "ivanov.dat"}));
  EXPECT_EQ(Read("ivanov.dat"), data);

  const std::string html = Read("ivanov-k3.html");
  EXPECT_EQ(CheckHtml(html), "");
  for (const char* part : {
           "<title>Типовой расчёт K-3. Вариант 1. Иванов И.И., гр. М-21</title>", "<td>Иванов И.И.</td>",
           "<td>М-21</td>", "<td>x<sub>M</sub>(0)</td><td class=\"value\">-1.1131</td><td>м</td>",
           "<li>ω<sub>3z</sub>=v<sub>My</sub>/(2r<sub>3</sub>cosφ<sub>3</sub> + r<sub>3</sub>sinφ<sub>3</sub>)</li>",
           "<li>v<sub>Cx</sub>=v<sub>Mx</sub> + ω<sub>3z</sub>2r<sub>3</sub>sinφ<sub>3</sub> - "
           "ω<sub>3z</sub>r<sub>3</sub>cosφ<sub>3</sub></li>",
           "<p class=\"note good\">Захват M достиг детали D: расхождение 0.020 м.</p>",
           "<p class=\"note good\">Конец манипулятора P4 следовал за захватом M: отклонение не более 0.004 м.</p>",
           "<th>v<sub>Cx</sub></th>"})
    EXPECT_NE(html.find(part), std::string::npos) << part;
  EXPECT_EQ(html.find("особое положение"), std::string::npos);

  // The frames as the simulation recorded them, beside the page and in it.
  const std::string csv = Read("ivanov-k3.csv");
  const std::vector<std::vector<uint8_t>> embedded = Embedded(html, "text/csv;charset=utf-8");
  ASSERT_EQ(embedded.size(), 1u);
  EXPECT_EQ(std::string(embedded[0].begin(), embedded[0].end()), csv);
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "k,t,phi1,phi2,phi3,xM,yM,vMx,vMy,xD,yD,xP4,yP4,omega1z,omega2z,omega3z,vCx");
  const MotionRecord& r = motionRecord();
  int k = 0;
  for (; std::getline(lines, line); ++k) {
    ASSERT_LT(k, kMotionFrames);
    std::vector<double> v;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) v.push_back(std::strtod(cell.c_str(), nullptr));
    ASSERT_EQ(v.size(), 17u) << line;
    const FrameValues& f = r.values[static_cast<size_t>(k)];
    const double expected[17] = {static_cast<double>(k), f.t, f.phi1, f.phi2, f.phi3, f.xM, f.yM, f.vMx, f.vMy,
                                 f.xD, f.yD, f.xP4, f.yP4, r.control[0][k], r.control[1][k], r.control[2][k],
                                 r.control[3][k]};
    for (int c = 0; c < 17; ++c) ASSERT_EQ(v[c], expected[c]) << "frame " << k << " column " << c;
  }
  EXPECT_EQ(k, kMotionFrames);
  // The end of the run: D at D(τ) = (0, 0), t = τ.
  EXPECT_NEAR(r.values[160].t, 1.2, 1e-12);
  EXPECT_NEAR(r.values[160].xD, 0, 1e-12);
}

TEST_F(ReportTest, AReportOfARunPastADeadPositionSaysWhen) {
  StartMotion();
  UseClassic();
  StudentRun(11);
  // Variant 11 with the data every variant shared, M put on P4: the same
  // run as the dead-position test of the starting data.
  variantState().data.xM = -1.553353435;
  variantState().data.yM = 0.922520037;
  SimulateMotion();
  SetStartRecord(StartRecord{});
  ASSERT_TRUE(WriteReport("dead").success);
  const std::string html = Read("dead-k3.html");
  EXPECT_EQ(CheckHtml(html), "");
  EXPECT_NE(html.find("<p class=\"note bad\">При t ~ 0.87 с манипулятор проходит особое положение: требуемые "
                      "угловые скорости неограниченно растут.</p>"),
            std::string::npos);
}

// A folder that cannot be written (a path under a regular file): the
// system's "Не могу открыть файл" and another name, or "*" for none; the
// student's data stay as they were.
TEST_F(ReportTest, ANameThatCannotBeWrittenIsAskedForAgain) {
  std::ofstream("blocker") << "a file, not a folder";
  struct Case {
    const char* name;
    std::string studentFile;
    std::vector<KeyPair> keys;
    std::vector<std::string> files;
  } cases[] = {
      {"the student's file in a folder that cannot be", "blocker/ivanov.dat", Keys({kStar, kEnter, kEnter}),
       {"blocker"}},
      {"the typed name's folder, then none (the name kept, taken back)", "",
       Keys({"blocker/x", kEnter, kEnter, "\b\b\b\b\b\b\b\b\b", kStar, kEnter, kEnter}), {"blocker"}},
      {"then a good name", "blocker/ivanov.dat", Keys({"good", kEnter, kEnter, kEnter}),
       {"blocker", "good-k3.csv", "good-k3.html"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    StartMotion(Adapter::Ega, c.keys);
    StudentRun(1);
    const ManipulatorData before = variantState().data;
    variantState().studentFile = Utf8ToCp866(c.studentFile);
    SaveReport(100);
    EXPECT_EQ(headless().stepsLeft(), 0u);
    EXPECT_EQ(TextLines("Не могу открыть файл. Исправьте его имя:").size() > 0, true);
    EXPECT_EQ(Files(), c.files);
    EXPECT_EQ(std::memcmp(&variantState().data, &before, sizeof before), 0);
    for (const std::string& f : c.files)
      if (f != "blocker") std::filesystem::remove(f);
  }
}

// The question at the end of a run, where the last question stood: at the
// animation window's bottom, over the graphs' menu, over the table's titles.
TEST_F(ReportTest, TheEndOfARunOffersTheReportUnlessClassic) {
  struct Case {
    const char* name;
    bool classic;
    std::vector<KeyPair> keys;
    const char* where;  // the question's line in the log
    std::vector<std::string> files;
  } cases[] = {
      {"no graphs, no table", false, {kSpace, kNo, kNo, kNo}, "text 214 312: Сохранить отчёт о расчёте?", {}},
      {"after the graphs", false, {kSpace, kYes, kDown, kDown, kDown, kDown, kEnter, kNo, kNo},
       "text 214 267: Сохранить отчёт о расчёте?", {}},
      {"after the table", false, Keys({kSpace, kNo, kYes, kSpace, kYes, "d", kEnter, kEnter, kEnter}),
       "text 214 24: Сохранить отчёт о расчёте?", {"d-k3.csv", "d-k3.html"}},
      {"classic", true, {kSpace, kNo, kYes, kSpace}, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    StartMotion(Adapter::Ega, c.keys);
    if (c.classic) UseClassic();
    SimulateMotion();
    ShowMotion();
    EXPECT_EQ(headless().stepsLeft(), 0u);
    EXPECT_EQ(TextLines("Сохранить отчёт о расчёте?").size(), c.where ? 1u : 0u);
    if (c.where) {
      EXPECT_EQ(TextLines(c.where).size(), 1u);
    }
    EXPECT_EQ(Files(), c.files);
    for (const std::string& f : c.files) std::filesystem::remove(f);
  }
}

}  // namespace
}  // namespace talmo

// Letter spacing of the system's own texts. Every text the program's sources
// write as a _cp866 literal (menus, the welcome, the help pages, the
// calculator, boxes, messages…) is drawn line by line with the real font and
// text engine, and inside every word the blank columns between neighbouring
// letters are measured on the screen: the font leaves 2 of them, a hand-set
// "^1" one more; a wider blank is a hole in the word.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp866.h"
#include "text/font_file.h"
#include "text_fixture.h"

namespace talmo {
namespace {

namespace fs = std::filesystem;

constexpr int kWidestLetterBlank = 3;
// Texts space the letters of a word out with "^1"; a hand-set gap of 2
// pixels or more stands between words, or between the factors of a formula
// ("#w^2r").
constexpr int kWordGap = 2;

// ---- The texts of the sources ----

struct SourceText {
  std::string where;  // file:line
  std::string text;   // CP866
};

// The program's own folders (tests, benchmarks and tools are not the program).
const char* const kProgramFolders[] = {"platform", "shell", "text", "ui", "formula",
                                       "tools", "training", "assignment", "manipulator"};

fs::path SourceRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

// The bytes a C++ string literal's body stands for.
std::string Unescape(const std::string& body) {
  std::string out;
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] != '\\' || i + 1 == body.size()) {
      out += body[i];
      continue;
    }
    const char c = body[++i];
    switch (c) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'x': {
        int value = 0;
        while (i + 1 < body.size() && std::isxdigit(static_cast<unsigned char>(body[i + 1])))
          value = value * 16 + std::stoi(std::string(1, body[++i]), nullptr, 16);
        out += static_cast<char>(value);
        break;
      }
      default:
        if (c >= '0' && c <= '7') {
          int value = c - '0';
          for (int k = 0; k < 2 && i + 1 < body.size() && body[i + 1] >= '0' && body[i + 1] <= '7'; ++k)
            value = value * 8 + (body[++i] - '0');
          out += static_cast<char>(value);
        } else {
          out += c;  // \\ \" \' \?
        }
    }
  }
  return out;
}

// Every run of adjacent string literals followed by _cp866 in one file;
// comments and character literals are skipped.
void CollectTexts(const fs::path& file, std::vector<SourceText>& texts) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string s = buffer.str();
  size_t i = 0;
  int line = 1;
  auto skipSpaceAndComments = [&] {
    for (;;) {
      if (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) {
        line += s[i++] == '\n';
      } else if (s.compare(i, 2, "//") == 0) {
        while (i < s.size() && s[i] != '\n') ++i;
      } else if (s.compare(i, 2, "/*") == 0) {
        const size_t end = s.find("*/", i + 2);
        const size_t stop = end == std::string::npos ? s.size() : end + 2;
        line += static_cast<int>(std::count(s.begin() + i, s.begin() + stop, '\n'));
        i = stop;
      } else {
        return;
      }
    }
  };
  auto readLiteral = [&] {  // at the opening quote; returns the body
    std::string body;
    for (++i; i < s.size() && s[i] != '"'; ++i) {
      if (s[i] == '\\' && i + 1 < s.size()) body += s[i++];
      body += s[i];
    }
    ++i;
    return body;
  };
  while (i < s.size()) {
    skipSpaceAndComments();
    if (i >= s.size()) break;
    if (s[i] == '\'') {
      for (++i; i < s.size() && s[i] != '\''; ++i)
        if (s[i] == '\\') ++i;
      ++i;
    } else if (s[i] == '"') {
      const int startLine = line;
      std::string body = readLiteral();
      for (;;) {
        const size_t before = i;
        const int beforeLine = line;
        skipSpaceAndComments();
        if (i < s.size() && s[i] == '"') {
          body += readLiteral();
          continue;
        }
        if (s.compare(i, 6, "_cp866") != 0) {
          i = before;
          line = beforeLine;
        }
        break;
      }
      if (s.compare(i, 6, "_cp866") == 0) {
        texts.push_back({file.lexically_relative(SourceRoot()).string() + ":" + std::to_string(startLine),
                         Utf8ToCp866(Unescape(body))});
        i += 6;
      }
    } else {
      ++i;
    }
  }
}

const std::vector<SourceText>& ProgramTexts() {
  static const std::vector<SourceText> texts = [] {
    std::vector<SourceText> all;
    for (const char* folder : kProgramFolders) {
      const fs::path dir = SourceRoot() / folder;
      if (!fs::is_directory(dir)) continue;
      std::vector<fs::path> files;
      for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());
      for (const fs::path& file : files) CollectTexts(file, all);
    }
    return all;
  }();
  return texts;
}

// ---- Words of a marked-up line ----

bool IsPlainLetter(unsigned char b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
         (b >= 128 && b <= 175) || (b >= 224 && b <= 241);
}

bool IsColourCode(unsigned char b) {
  return std::string_view("nbvtrpfaNBVTRPFAdD").find(static_cast<char>(b)) != std::string_view::npos;
}

// The glyph "^" makes of a byte that is no colour and no gap: the Esperanto
// letters, Ø, the extra Cyrillic letters, the signs; else the byte itself.
int CaretGlyph(unsigned char b) {
  static const std::string extra = Utf8ToCp866("ГЕИЙКНОУХЪЫЬЭгеийкноухъыьэ");
  static const std::string_view esperanto = "CGHJSU", small = "cghjsu";
  if (const size_t k = esperanto.find(static_cast<char>(b)); k != std::string_view::npos) return 283 + static_cast<int>(k);
  if (const size_t k = small.find(static_cast<char>(b)); k != std::string_view::npos) return 315 + static_cast<int>(k);
  if (const size_t k = extra.find(static_cast<char>(b)); k != std::string::npos) return 328 + static_cast<int>(k);
  switch (b) {
    case 'O': return 321;
    case 'o': return 322;
    case '<': return 324;
    case '=': return 325;
    case '>': return 326;
    case '!': return 327;
    case '/': return 354;
    default: return b;
  }
}

bool IsLetterGlyph(int glyph) {
  return glyph < 256 ? IsPlainLetter(static_cast<unsigned char>(glyph))
                     : (glyph >= 257 && glyph <= 321 && glyph != 278) || (glyph >= 328 && glyph <= 353);
}

std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

struct Word {
  size_t begin, end;    // byte range within the line, from the first letter's escape
  std::string letters;  // UTF-8, for the messages
};

// The words of one line (no line end in it): runs of letters with nothing
// drawn between them but markup that draws nothing and gaps narrower than
// a word gap.
std::vector<Word> WordsOf(const std::string& line) {
  std::vector<Word> words;
  bool inWord = false;
  int gap = 0;
  auto glyph = [&](size_t begin, size_t end, int number) {
    const bool letter = IsLetterGlyph(number);
    if (letter && inWord && gap < kWordGap) {
      words.back().end = end;
      words.back().letters += Utf8Of(GlyphCharacter(number));
    } else if (letter) {
      words.push_back({begin, end, Utf8Of(GlyphCharacter(number))});
    }
    inWord = letter;
    gap = 0;
  };
  for (size_t i = 0; i < line.size();) {
    const size_t begin = i;
    if (line[i] == '^') {
      while (i < line.size() && line[i] == '^') ++i;  // "^^" keeps the escape pending
      if (i == line.size()) break;
      const auto c = static_cast<unsigned char>(line[i]);
      if (std::isdigit(c)) {
        gap = 0;
        while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) gap = gap * 10 + (line[i++] - '0');
        continue;
      }
      if (c != '#') {
        ++i;
        if (!IsColourCode(c)) glyph(begin, i, CaretGlyph(c));
        continue;
      }
    }
    if (line[i] == '#') {
      if (++i == line.size()) break;
      const auto c = static_cast<unsigned char>(line[i++]);
      if (std::string_view("<=>_-~").find(static_cast<char>(c)) != std::string_view::npos) continue;
      const bool greek = (c >= 'A' && c <= 'Z' && c != 'V') || (c >= 'a' && c <= 'z') || c == '@';
      glyph(begin, i, c == 'V' ? 278 : greek ? c + 192 : c);
      continue;
    }
    glyph(begin, ++i, static_cast<unsigned char>(line[begin]));
  }
  return words;
}

// Splits a text at its line ends (a "#" before a line-end byte draws its
// picture instead).
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && !(i > 0 && text[i - 1] == '#' && (i < 2 || text[i - 2] != '#'))) {
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

// ---- Measuring on the screen ----

class TextSpacingTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::StartMachine(host_); }

  // The widest blank between two ink columns inside each word of `line`,
  // drawn from x 0 (white on black, monochrome adapter).
  struct Blank {
    std::string word;
    int width;
  };
  std::vector<Blank> BlanksIn(const std::string& line) {
    gfx().ClearDevice();
    SetColour(15);
    int16_t x = 0, y = 0;
    DrawText(x, y, line.c_str(), kDrawText);
    std::vector<Blank> blanks;
    for (const Word& w : WordsOf(line)) {
      const int x0 = TextWidth(line.substr(0, w.begin).c_str());
      const int x1 = TextWidth(line.substr(0, w.end).c_str());
      int widest = 0, run = -1;  // no ink seen yet
      for (int cx = x0; cx < x1 && cx <= display().maxX; ++cx) {
        bool ink = false;
        for (int cy = 0; cy < 22 && !ink; ++cy) ink = video().pixel(0, cx, cy) != 0;
        if (ink) {
          widest = std::max(widest, run);
          run = 0;
        } else if (run >= 0) {
          ++run;
        }
      }
      blanks.push_back({w.letters, widest});
    }
    return blanks;
  }

  int WidestBlank(const std::string& line) {
    int widest = 0;
    for (const Blank& b : BlanksIn(line)) widest = std::max(widest, b.width);
    return widest;
  }

 private:
  testing::FakeHost host_{Adapter::Hercules};
};

// The measure itself, on lines whose blanks follow from the glyph pictures:
// a, b, c and ь keep one blank column at either side, Ш none at its left,
// the digit 1 two at its right.
TEST_F(TextSpacingTest, MeasuresTheBlanksInsideWordsOnly) {
  const struct {
    const char* line;
    int widest;
  } cases[] = {
      {"abc", 2},         {"a^1b", 3},         {"1^1a", 4},  // the digit leaves two columns: a hole
      {"a b", 0},         {"a^9b", 0},         {"#w^2r", 0},  // words and factors apart
      {"bШ", 1},          {"^Ra^Db", 2},       {"#a#b", 2},  // colours; Greek letters
      {"a#<b#=c", 2},     {"\tab^2", 2},       {"л^1ь", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(WidestBlank(Utf8ToCp866(c.line)), c.widest) << c.line;
}

TEST(TextSpacingWords, MarkupThatDrawsNothingStaysInsideTheWord) {
  const std::string line = Utf8ToCp866("^bИ^D^1нди^1видуал^1ьное задан^1ие; #w#<1z#= ^^x");
  std::vector<std::string> words;
  for (const Word& w : WordsOf(line)) words.push_back(w.letters);
  EXPECT_EQ(words, (std::vector<std::string>{"Индивидуальное", "задание", "ω1z", "x"}));
}

TEST_F(TextSpacingTest, NoHolesInsideTheWordsOfAnyText) {
  const std::vector<SourceText>& texts = ProgramTexts();
  std::set<std::string> folders, words;
  for (const SourceText& t : texts) {
    folders.insert(t.where.substr(0, t.where.find('/')));
    for (const std::string& line : LinesOf(t.text)) {
      for (const Blank& b : BlanksIn(line)) {
        words.insert(b.word);
        EXPECT_LE(b.width, kWidestLetterBlank)
            << t.where << ": a blank of " << b.width << " pixels in \"" << b.word << "\" of \""
            << Cp866ToUtf8(line) << "\"";
      }
    }
  }
  // The texts were found: every layer with texts, and the words of the
  // welcome that once had holes.
  for (const char* folder : {"shell", "ui", "formula", "tools"}) EXPECT_TRUE(folders.count(folder)) << folder;
  for (const char* word : {"Индивидуальное", "выполнить", "результаты"}) EXPECT_TRUE(words.count(word)) << word;
}

}  // namespace
}  // namespace talmo

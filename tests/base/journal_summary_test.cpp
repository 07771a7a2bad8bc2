// The teacher's summary: journals read back field by field (quoted ';',
// quotes and line breaks, headers in another order, damaged ends), and the
// page they make: every tag closed in order, every text escaped, and what
// each student did in each run where the teacher looks for it.
#include "base/journal_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talmo {
namespace {

constexpr const char* kHeader =
    "\xEF\xBB\xBFtime;run;adapter;event;surname;group;variant;kind;problem;figure;question;answer;result;hint;"
    "seconds;data;formulas;step;omega2;vD;MD;P4M;file\r\n";

// A run of a student named with markup-like signs: a problem with a wrong
// first answer and its hint, a line that did not compile and the right
// answer; a problem whose answers were shown; an assignment check; a
// typical-calculation run cut short with its formulas on two lines; a file.
const std::string kJournal = std::string(kHeader) +
    "2000-01-01T09:00:00;R1;EGA;problem-start;\"<b>O'Neil & Co</b>\";\"М-21; вечер\";7;9;"
    "катушка на рельсе, правая панель;SpoolFigureC;;;;;;;;;;;;;\r\n"
    "2000-01-01T09:00:05;R1;EGA;answer;\"<b>O'Neil & Co</b>\";\"М-21; вечер\";7;;;;1;-u;wrong;"
    "Проверьте знак ответа.;5;;;;;;;;\r\n"
    "2000-01-01T09:00:09;R1;EGA;answer;\"<b>O'Neil & Co</b>\";\"М-21; вечер\";7;;;;1;u+;compile-error;;9;;;;;;;;\r\n"
    "2000-01-01T09:00:12;R1;EGA;answer;\"<b>O'Neil & Co</b>\";\"М-21; вечер\";7;;;;1;\"u \"\"1\"\"\";right;;12;;;;;;;;\r\n"
    "2000-01-01T09:00:20;R1;EGA;problem-end;\"<b>O'Neil & Co</b>\";\"М-21; вечер\";7;;;;;;solved;;20;;;;;;;;\r\n"
    "2000-01-01T09:01:00;R1;EGA;problem-start;\"<b>O'Neil & Co</b>\";\"М-21; вечер\";7;3;стержень;SliderRodFigureA;"
    ";;;;;;;;;;;;\r\n"
    "2000-01-01T09:02:00;R1;EGA;problem-end;\"<b>O'Neil & Co</b>\";\"М-21; вечер\";7;;;;;;answer-shown;;60;;;;;;;;\r\n"
    "2000-01-01T09:03:00;R1;EGA;assignment;\"<b>O'Neil & Co</b>\";\"М-21; вечер\";;;;;;;;;;A = 6, B = 11;;;"
    "1.234;-;;;\r\n"
    "2000-01-01T09:04:00;R1;EGA;typical-run;\"<b>O'Neil & Co</b>\";\"М-21; вечер\";7;;;;;;cut;;;r1 = 0.953;"
    "\"ω1z=1\nω2z=2<3\";57;;;0.0290;1.9009;\r\n"
    "2000-01-01T09:05:00;R1;EGA;file-saved;\"<b>O'Neil & Co</b>\";\"М-21; вечер\";7;;;;;;;;;;;;;;;;a&b.dat\r\n";

TEST(ReadJournal, FieldsComeBackAsTheyWereWritten) {
  const std::vector<JournalFields> lines = ReadJournal(kJournal);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0][static_cast<int>(JournalColumn::kSurname)], "<b>O'Neil & Co</b>");
  EXPECT_EQ(lines[0][static_cast<int>(JournalColumn::kGroup)], "М-21; вечер");
  EXPECT_EQ(lines[0][static_cast<int>(JournalColumn::kFigure)], "SpoolFigureC");
  EXPECT_EQ(lines[3][static_cast<int>(JournalColumn::kAnswer)], "u \"1\"");
  EXPECT_EQ(lines[8][static_cast<int>(JournalColumn::kFormulas)], "ω1z=1\nω2z=2<3");
  EXPECT_EQ(lines[8][static_cast<int>(JournalColumn::kStep)], "57");
  EXPECT_EQ(lines[9][static_cast<int>(JournalColumn::kFile)], "a&b.dat");
}

// Lines before a header are in today's columns; a header of its own gives
// its order (an unknown column left out); LF ends a line as CR LF does; a
// quote left open takes the rest.
TEST(ReadJournal, HeadersDecideTheColumnsAndDamagedEndsAreRead) {
  const std::vector<JournalFields> lines = ReadJournal(
      "2000-01-02T10:00:00;R0;Hercules;file-loaded\n"
      "\n"
      "time;run;colour;event;file\n"
      "2000-01-02T11:00:00;R2;red;file-saved;x.dat\n"
      "2000-01-02T12:00:00;R2;blue;file-saved;\"open\nto the end");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0][static_cast<int>(JournalColumn::kAdapter)], "Hercules");
  EXPECT_EQ(lines[0][static_cast<int>(JournalColumn::kEvent)], "file-loaded");
  EXPECT_EQ(lines[1][static_cast<int>(JournalColumn::kAdapter)], "");
  EXPECT_EQ(lines[1][static_cast<int>(JournalColumn::kFile)], "x.dat");
  EXPECT_EQ(lines[2][static_cast<int>(JournalColumn::kFile)], "open\nto the end");
}

// The tags of the page's body, opened and closed in order (void <br> and
// <meta> aside), with no raw '<' or '&' of a text among them.
::testing::AssertionResult WellFormed(const std::string& html) {
  std::vector<std::string> open;
  for (size_t i = html.find("<html"); i < html.size(); ++i) {
    if (html[i] == '&') {
      const size_t end = html.find(';', i);
      if (end == std::string::npos || end - i > 6) return ::testing::AssertionFailure() << "a raw & at " << i;
      continue;
    }
    if (html[i] != '<') continue;
    const size_t end = html.find('>', i);
    if (end == std::string::npos) return ::testing::AssertionFailure() << "an open < at " << i;
    std::string tag = html.substr(i + 1, end - i - 1);
    i = end;
    if (tag == "br" || tag.rfind("meta ", 0) == 0) continue;
    if (tag[0] == '/') {
      if (open.empty() || open.back() != tag.substr(1))
        return ::testing::AssertionFailure() << "</" << tag.substr(1) << "> closes " << (open.empty() ? "nothing" : open.back());
      open.pop_back();
      continue;
    }
    if (tag.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") != std::string::npos &&
        tag.find(' ') == std::string::npos)
      return ::testing::AssertionFailure() << "a text's < read as the tag <" << tag << ">";
    open.push_back(tag.substr(0, tag.find(' ')));
  }
  if (!open.empty()) return ::testing::AssertionFailure() << "<" << open.back() << "> left open";
  return ::testing::AssertionSuccess();
}

bool Holds(const std::string& html, const std::string& part) { return html.find(part) != std::string::npos; }

TEST(JournalSummary, APageOfWhatEachStudentDidEscapedAndWellFormed) {
  const std::string html = JournalSummaryHtml({{"a;b.csv", kJournal}});
  EXPECT_TRUE(WellFormed(html));
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_TRUE(Holds(html, "<h2>&lt;b&gt;O&#39;Neil &amp; Co&lt;/b&gt;, гр. М-21; вечер</h2>"));
  EXPECT_TRUE(Holds(html, "a;b.csv (строк: 10)"));
  // The first problem: the first answer and its judgement, the answers and
  // the line that did not compile, the right answer, the hint, the result.
  EXPECT_TRUE(Holds(html, "Вопрос 1: первый ответ <code>-u</code> — <span class=\"wrong\">неверно</span> (5 с); "
                          "ответов: 2, не скомпилированных: 1; верный ответ <code>u &quot;1&quot;</code>"));
  EXPECT_TRUE(Holds(html, "<span class=\"note\">подсказка: Проверьте знак ответа.</span>"));
  EXPECT_TRUE(Holds(html, "<td>9. катушка на рельсе, правая панель</td><td>SpoolFigureC</td>"));
  EXPECT_TRUE(Holds(html, "<td class=\"right\">решена</td><td>20</td>"));
  EXPECT_TRUE(Holds(html, "<td class=\"wrong\">показаны ответы</td><td>60</td>"));
  EXPECT_TRUE(Holds(html, "<td>A = 6, B = 11</td><td>1.234</td><td>-</td>"));
  EXPECT_TRUE(Holds(html, "<td class=\"wrong\">прервано на шаге 57</td><td>0.0290</td><td>1.9009</td>"));
  EXPECT_TRUE(Holds(html, "<pre>ω1z=1\nω2z=2&lt;3</pre>"));
  EXPECT_TRUE(Holds(html, "<td>сохранён</td><td>a&amp;b.dat</td>"));
}

// Lines without a student go under a heading of their own, and two
// journals of one run make one run; an empty journal says so.
TEST(JournalSummary, StudentsAndRunsAcrossJournals) {
  const std::string first = std::string(kHeader) + "2000-01-01T08:00:00;R9;EGA;file-loaded;;;;;;;;;;;;;;;;;;;a.dat\r\n";
  const std::string second = "2000-01-01T08:30:00;R9;EGA;file-saved;;;;;;;;;;;;;;;;;;;b.dat\r\n";
  const std::string html = JournalSummaryHtml({{"one", first}, {"two", second}});
  EXPECT_TRUE(WellFormed(html));
  EXPECT_TRUE(Holds(html, "<h2>Студент не назван</h2><p><b>Запуск R9</b> · EGA · 2000-01-01T08:00:00 … "
                          "2000-01-01T08:30:00</p>"));
  EXPECT_TRUE(Holds(html, "<td>загружен</td><td>a.dat</td></tr><tr><td>2000-01-01T08:30:00</td><td>сохранён</td>"));
  EXPECT_TRUE(Holds(JournalSummaryHtml({{"empty", kHeader}}), "В журналах нет ни одной записи."));
}

// What the program writes is whole; a line cut short, one ended by LF
// alone, one with a field too many or too few, and a file without its
// header are not.
TEST(JournalIsWhole, TellsAJournalAsWrittenFromADamagedOne) {
  const std::string line = "2000-01-01T08:00:00;R9;EGA;file-saved;;;;;;;;;;;;;;;;;;;\"b\r\n.dat\"\r\n";
  const struct {
    std::string text;
    bool whole;
  } rows[] = {
      {kHeader, true},
      {kJournal, true},
      {kHeader + line, true},
      {kHeader + line.substr(0, line.size() - 2), false},
      {kHeader + line.substr(0, line.size() - 2) + "\n", false},
      {kHeader + line.substr(0, 30), false},
      {kHeader + std::string("2000;R9;EGA;file-saved\r\n"), false},
      {kHeader + std::string(";") + line, false},
      {line, false},
  };
  for (const auto& row : rows) {
    std::string why;
    EXPECT_EQ(JournalIsWhole(row.text, why), row.whole) << row.text;
    EXPECT_EQ(why.empty(), row.whole) << why;
  }
}

}  // namespace
}  // namespace talmo

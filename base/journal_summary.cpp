/*
 * Turns the text of CSV journals into one HTML page, and checks whether a journal is intact.
 * ReadJournal cuts the text into records and puts their fields in the known columns; Summary::Take
 * files each line under its student, run, problem and question; the Write functions walk that tree
 * and print it through Page, which escapes the text. The grouping rests on order: an answer
 * belongs to the problem its run has open at that moment, so a run's lines must be taken as they
 * were written. JournalIsWhole stands apart and scans the raw text itself, more strictly than the
 * reader does.
 */
#include "base/journal_summary.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <utility>

namespace talmo {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using C = JournalColumn;

// The text split into records of fields.
std::vector<std::vector<std::string>> CsvRecords(std::string_view text) {
  // Left in place, the mark would become part of the first field, and a header line would no
  // longer match "time".
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  // Inside quotes ';' and line breaks are plain text. `any` says that the current record has had a
  // character, so a last line without its end is not lost.
  bool quoted = false, any = false;
  auto endField = [&] {
    record.push_back(std::move(field));
    // A moved-from string has no guaranteed content, so it is cleared before the next field is
    // built in it.
    field.clear();
  };
  auto endRecord = [&] {
    endField();
    // An empty line ends up as one empty field and is dropped; a line of a single ';' has two
    // fields and is kept. endField has just pushed a field, so record[0] exists.
    if (record.size() > 1 || !record[0].empty()) records.push_back(std::move(record));
    record.clear();
    any = false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        // A doubled quote stands for one: "a""b" in the text gives a"b.
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    any = true;
    if (c == '"') {
      quoted = true;
    } else if (c == ';') {
      endField();
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRecord();
    } else {
      field += c;
    }
  }
  // Closes a last line that has no line end or whose quote is still open: a; at the end of the
  // text gives the fields "a" and "".
  if (any || quoted || !field.empty() || !record.empty()) endRecord();
  return records;
}

// Gives -1 for a name that is not in kJournalHeader; ReadJournal leaves such a column out.
int ColumnNamed(std::string_view name) {
  for (int c = 0; c < kJournalColumns; ++c)
    if (kJournalHeader[c] == name) return c;
  return -1;
}

// The first two names are enough, so a header whose later columns differ is still recognized,
// wherever it stands in the text.
bool IsHeader(const std::vector<std::string>& record) {
  return record.size() > 1 && record[0] == kJournalHeader[0] && record[1] == kJournalHeader[1];
}

const std::string& At(const JournalFields& line, C column) { return line[static_cast<int>(column)]; }

// --- what the lines tell --------------------------------------------------

struct Attempt {
  std::string time, answer, result, hint, seconds;
};
struct Question {
  int number = 0;
  std::vector<Attempt> attempts;
};
// The result and seconds stay empty until a problem-end line fills them; an empty result is shown
// as unfinished.
struct Problem {
  std::string time, kind, problem, figure, result, seconds;
  std::vector<Question> questions;
};
// The first and last times are those of the first and the latest line taken; they are not compared
// with each other.
struct Run {
  std::string id, adapter, first, last;
  std::vector<Problem> problems;
  std::vector<JournalFields> checks, calculations, files;
};
struct Student {
  std::string surname, group;
  std::vector<Run> runs;
};

// Open problems are keyed by the indices of student and run, not by pointers, because the vectors
// may move their elements as they grow. Nothing is removed from them, so an index stays good.
struct Summary {
  std::vector<Student> students;
  // The problem each run has open: its index in the run's problems.
  std::map<std::pair<size_t, size_t>, size_t> open;

  // Surname and group together tell students apart, so lines with both empty share one entry. The
  // reference holds only until another student is added.
  Student& StudentOf(const JournalFields& line) {
    for (Student& s : students)
      if (s.surname == At(line, C::kSurname) && s.group == At(line, C::kGroup)) return s;
    students.push_back({At(line, C::kSurname), At(line, C::kGroup), {}});
    return students.back();
  }

  void Take(const JournalFields& line) {
    Student& student = StudentOf(line);
    const size_t s = static_cast<size_t>(&student - students.data());
    auto run = std::find_if(student.runs.begin(), student.runs.end(),
                            [&](const Run& r) { return r.id == At(line, C::kRun); });
    // Runs are looked up within the student, so one run id met under two students makes a run
    // under each.
    if (run == student.runs.end()) {
      student.runs.push_back({At(line, C::kRun), At(line, C::kAdapter), At(line, C::kTime), "", {}, {}, {}, {}});
      run = student.runs.end() - 1;
    }
    const std::pair<size_t, size_t> key{s, static_cast<size_t>(run - student.runs.begin())};
    run->last = At(line, C::kTime);
    const std::string& event = At(line, C::kEvent);
    if (event == journal::kProblemStart) {
      run->problems.push_back({At(line, C::kTime), At(line, C::kKind), At(line, C::kProblem), At(line, C::kFigure),
                               "", "", {}});
      // Assignment replaces an entry that is still open: a second start without an end between
      // leaves the earlier problem without a result, and the answers that follow go to the new
      // one.
      open[key] = run->problems.size() - 1;
    } else if (event == journal::kAnswer || event == journal::kProblemEnd) {
      auto it = open.find(key);
      if (it == open.end()) {
        // The start of the problem is in no journal given.
        run->problems.push_back({At(line, C::kTime), "", "", "", "", "", {}});
        // The placeholder is opened like a started problem, so the run's next answers gather in it
        // instead of each making another.
        it = open.emplace(key, run->problems.size() - 1).first;
      }
      // Taken after the push_back above, which may move the problems.
      Problem& problem = run->problems[it->second];
      if (event == journal::kProblemEnd) {
        problem.result = At(line, C::kResult);
        problem.seconds = At(line, C::kSeconds);
        open.erase(it);
        return;
      }
      // An empty or non-numeric question number becomes 0, so such answers share one question.
      const int number = std::atoi(At(line, C::kQuestion).c_str());
      auto q = std::find_if(problem.questions.begin(), problem.questions.end(),
                            [&](const Question& x) { return x.number == number; });
      if (q == problem.questions.end()) {
        problem.questions.push_back({number, {}});
        q = problem.questions.end() - 1;
      }
      q->attempts.push_back({At(line, C::kTime), At(line, C::kAnswer), At(line, C::kResult), At(line, C::kHint),
                             At(line, C::kSeconds)});
    } else if (event == journal::kAssignment) {
      run->checks.push_back(line);
    } else if (event == journal::kTypicalRun) {
      run->calculations.push_back(line);
    } else if (event == journal::kFileSaved || event == journal::kFileLoaded) {
      run->files.push_back(line);
    }
  }
};

// --- the page ---------------------------------------------------------------

constexpr std::string_view kStyle =
    "body{font-family:sans-serif;margin:1.5em;color:#111}"
    "h1{font-size:1.4em}h2{font-size:1.2em;margin-top:1.6em;border-bottom:2px solid #888}"
    "h3{font-size:1.05em;margin-top:1.2em}"
    "table{border-collapse:collapse;margin:.4em 0 1em}"
    "th,td{border:1px solid #aaa;padding:.2em .5em;vertical-align:top;text-align:left}"
    "th{background:#eee}code,pre{font-family:monospace;white-space:pre-wrap;margin:0}"
    ".right{color:#060}.wrong{color:#a00}.note{color:#555}ul{margin:0;padding-left:1.2em}";

// Collects the page in one string. Text and Element escape what they hold; Raw, and the tag and
// class names given to Open, go out as they are, so anything read from a journal must pass through
// Text or Element.
class Page {
 public:
  void Raw(std::string_view html) { out_ += html; }
  void Text(std::string_view text) { out_ += HtmlEscaped(text); }
  // An element holding text.
  void Element(std::string_view tag, std::string_view text, std::string_view cls = {}) {
    Open(tag, cls);
    Text(text);
    Close(tag);
  }
  void Open(std::string_view tag, std::string_view cls = {}) {
    out_ += "<";
    out_ += tag;
    if (!cls.empty()) {
      out_ += " class=\"";
      out_ += cls;
      out_ += "\"";
    }
    out_ += ">";
  }
  void Close(std::string_view tag) {
    out_ += "</";
    out_ += tag;
    out_ += ">";
  }
  void Row(std::initializer_list<std::string_view> cells, std::string_view cell = "td") {
    Open("tr");
    for (std::string_view c : cells) Element(cell, c);
    Close("tr");
  }
  // Moves the string out, so it belongs at the very end.
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// An empty result means no end was recorded; a result not listed here is shown as it stands.
std::string ProblemResult(const std::string& result) {
  if (result == journal::kSolved) return "решена";
  if (result == journal::kTimedOut) return "время вышло";
  if (result == journal::kAnswerShown) return "показаны ответы";
  if (result == journal::kSkipped) return "пропущена";
  if (result.empty()) return "не закончена";
  return result;
}

std::string AnswerResult(const std::string& result) {
  if (result == journal::kRight) return "верно";
  if (result == journal::kWrong) return "неверно";
  if (result == journal::kCompileError) return "не компилируется";
  return result;
}

// The first answer judged and how it was judged, how many answers and
// lines that did not compile followed, the right answer where it came
// later, and the hints given.
void WriteQuestion(Page& page, const Question& q) {
  page.Open("li");
  page.Text("Вопрос " + std::to_string(q.number) + ": ");
  const Attempt *first = nullptr, *last = nullptr;
  int judged = 0, refused = 0;
  std::vector<std::string> hints;
  for (const Attempt& a : q.attempts) {
    // A line that did not compile is counted apart: it cannot be the first or the last answer, and
    // its hint is not listed.
    if (a.result == journal::kCompileError) {
      ++refused;
      continue;
    }
    ++judged;
    if (!first) first = &a;
    last = &a;
    if (!a.hint.empty() && std::find(hints.begin(), hints.end(), a.hint) == hints.end()) hints.push_back(a.hint);
  }
  if (first) {
    page.Text("первый ответ ");
    page.Element("code", first->answer);
    page.Text(" — ");
    page.Element("span", AnswerResult(first->result), first->result == journal::kRight ? "right" : "wrong");
    if (!first->seconds.empty()) page.Text(" (" + first->seconds + " с)");
  } else {
    page.Text("ответа нет");
  }
  page.Text("; ответов: " + std::to_string(judged));
  if (refused) page.Text(", не скомпилированных: " + std::to_string(refused));
  // The last answer is shown when it is right and is not also the first. For wrong, wrong, right
  // the page has the first answer, the count 3 and then the third; a single right answer is not
  // repeated. More than one judged answer also means that `last` is set.
  if (judged > 1 && last->result == journal::kRight) {
    page.Text("; верный ответ ");
    page.Element("code", last->answer);
  }
  for (const std::string& h : hints) {
    page.Raw("<br>");
    page.Element("span", "подсказка: " + h, "note");
  }
  page.Close("li");
}

void WriteProblems(Page& page, const Run& run) {
  if (run.problems.empty()) return;
  page.Element("h3", "Тренировка");
  page.Open("table");
  page.Row({"Начало", "Задача", "Рисунок", "Вопросы", "Итог", "Время, с"}, "th");
  for (const Problem& p : run.problems) {
    page.Open("tr");
    page.Element("td", p.time);
    page.Element("td", p.kind.empty() ? p.problem : p.kind + ". " + p.problem);
    page.Element("td", p.figure);
    page.Open("td");
    page.Open("ul");
    for (const Question& q : p.questions) WriteQuestion(page, q);
    page.Close("ul");
    page.Close("td");
    page.Element("td", ProblemResult(p.result), p.result == journal::kSolved ? "right" : "wrong");
    page.Element("td", p.seconds);
    page.Close("tr");
  }
  page.Close("table");
}

void WriteChecks(Page& page, const Run& run) {
  if (run.checks.empty()) return;
  page.Element("h3", "Проверка индивидуального задания");
  page.Open("table");
  page.Row({"Время", "Исходные данные", "ω2", "vD"}, "th");
  for (const JournalFields& c : run.checks)
    page.Row({At(c, C::kTime), At(c, C::kData), At(c, C::kOmega2), At(c, C::kVD)});
  page.Close("table");
}

void WriteCalculations(Page& page, const Run& run) {
  if (run.calculations.empty()) return;
  page.Element("h3", "Типовой расчёт");
  page.Open("table");
  page.Row({"Время", "Вариант", "Итог", "|M − D|, м", "|P4 − M|, м", "Параметры", "Формулы"}, "th");
  for (const JournalFields& c : run.calculations) {
    const std::string& result = At(c, C::kResult);
    // A result that is neither completed nor cut is shown as it stands, and like a cut run gets
    // the "wrong" style below.
    std::string status = result == journal::kCompleted ? "рассчитано до конца"
                         : result == journal::kCut    ? "прервано на шаге " + At(c, C::kStep)
                                                      : result;
    page.Open("tr");
    page.Element("td", At(c, C::kTime));
    page.Element("td", At(c, C::kVariant));
    page.Element("td", status, result == journal::kCompleted ? "right" : "wrong");
    page.Element("td", At(c, C::kMD));
    page.Element("td", At(c, C::kP4M));
    page.Element("td", At(c, C::kData));
    page.Open("td");
    // The formulas stand a line each, and a plain cell would fold their line breaks into spaces.
    page.Element("pre", At(c, C::kFormulas));
    page.Close("td");
    page.Close("tr");
  }
  page.Close("table");
}

void WriteFiles(Page& page, const Run& run) {
  if (run.files.empty()) return;
  page.Element("h3", "Файлы студента");
  page.Open("table");
  page.Row({"Время", "", "Файл"}, "th");
  // Take puts only saved and loaded lines here, so a line that is not "saved" is "loaded".
  for (const JournalFields& f : run.files)
    page.Row({At(f, C::kTime), At(f, C::kEvent) == journal::kFileSaved ? "сохранён" : "загружен", At(f, C::kFile)});
  page.Close("table");
}

}  // namespace

std::vector<JournalFields> ReadJournal(std::string_view text) {
  std::vector<JournalFields> lines;
  // For field i of a record, columns[i] is the journal column it goes to. It begins as the
  // program's own order, and a header replaces it until the next header.
  std::vector<int> columns;
  for (int c = 0; c < kJournalColumns; ++c) columns.push_back(c);
  for (const std::vector<std::string>& record : CsvRecords(text)) {
    if (IsHeader(record)) {
      columns.clear();
      for (const std::string& name : record) columns.push_back(ColumnNamed(name));
      continue;
    }
    JournalFields line;
    // Fields beyond the columns are dropped, and columns the record does not reach stay empty.
    for (size_t i = 0; i < record.size() && i < columns.size(); ++i)
      if (columns[i] >= 0) line[columns[i]] = record[i];
    lines.push_back(std::move(line));
  }
  return lines;
}

// Sets `why` only on failure. A journal of the header line alone is whole.
bool JournalIsWhole(std::string_view text, std::string& why) {
  JournalFields header;
  for (int c = 0; c < kJournalColumns; ++c) header[c] = kJournalHeader[c];
  const std::string start = std::string(kByteOrderMark) + CsvLine(header);
  if (text.substr(0, start.size()) != start) {
    why = "it does not begin with the mark and the header";
    return false;
  }
  int record = 1, fields = 1;
  bool quoted = false;
  for (size_t i = start.size(); i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      // A doubled quote flips the state twice and leaves it as it was, so it needs no case of its
      // own.
      quoted = !quoted;
    } else if (!quoted && c == ';') {
      ++fields;
    } else if (!quoted && (c == '\r' || c == '\n')) {
      // Counted before the checks, so that a message numbers the record ending here: the first
      // after the header is 2.
      ++record;
      // The end of the text is tested before text[i + 1] is read. A lone LF fails here, though
      // ReadJournal accepts it.
      if (c != '\r' || i + 1 == text.size() || text[i + 1] != '\n') {
        why = "record " + std::to_string(record) + " is not ended by CR LF";
        return false;
      }
      // The 23 columns take 22 separators outside quotes; an empty line counts as one field and
      // fails.
      if (fields != kJournalColumns) {
        why = "record " + std::to_string(record) + " has " + std::to_string(fields) + " fields";
        return false;
      }
      fields = 1;
      ++i;
    }
  }
  // A completed record sets the count back to 1, but so does a leftover without any ';', hence the
  // look at the last character. The text holds at least the header, so back() is valid.
  if (quoted || fields != 1 || text.back() != '\n') {
    why = "the last record is cut short";
    return false;
  }
  return true;
}


std::string JournalSummaryHtml(const std::vector<JournalSource>& journals) {
  // One summary takes the lines of every journal, so a run spread over two files is joined where
  // student and run id agree. The journals' order therefore matters as the lines' order does.
  Summary summary;
  std::vector<std::pair<std::string, size_t>> sources;
  for (const JournalSource& j : journals) {
    const std::vector<JournalFields> lines = ReadJournal(j.text);
    sources.emplace_back(j.name, lines.size());
    for (const JournalFields& line : lines) summary.Take(line);
  }
  Page page;
  page.Raw("<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n");
  page.Element("title", "TALMO2: сводка журнала");
  page.Raw("\n<style>");
  page.Raw(kStyle);
  page.Raw("</style>\n</head>\n<body>\n");
  page.Element("h1", "TALMO2: сводка журнала");
  page.Open("p", "note");
  page.Text("Журналы:");
  for (size_t i = 0; i < sources.size(); ++i)
    page.Text((i ? ", " : " ") + sources[i].first + " (строк: " + std::to_string(sources[i].second) + ")");
  page.Close("p");
  if (summary.students.empty()) page.Element("p", "В журналах нет ни одной записи.");
  for (const Student& s : summary.students) {
    page.Raw("\n");
    std::string name = s.surname.empty() ? "Студент не назван" : s.surname;
    if (!s.group.empty()) name += ", гр. " + s.group;
    page.Element("h2", name);
    for (const Run& run : s.runs) {
      page.Open("p");
      page.Element("b", "Запуск " + run.id);
      page.Text(" · " + run.adapter + " · " + run.first + (run.last != run.first ? " … " + run.last : ""));
      page.Close("p");
      WriteProblems(page, run);
      WriteChecks(page, run);
      WriteCalculations(page, run);
      WriteFiles(page, run);
    }
  }
  page.Raw("\n</body>\n</html>\n");
  return page.Take();
}

}  // namespace talmo

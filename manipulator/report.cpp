/*
 * Turns the last run of the simulation into an HTML page and a CSV file and writes both.
 * SaveReport drives it: it picks or asks for a name, and WriteReport builds the CSV first, because
 * the page embeds that text as a download, then draws the pictures and joins the page's sections.
 * The section functions return finished HTML fragments and change no state; they read the current
 * variant and motion record, so both must still belong to the run being reported. Program texts
 * are marked-up CP866 and pass through Html on their way into the UTF-8 page, while literals
 * written here are UTF-8 already.
 */
#include "manipulator/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/memory.h"
#include "manipulator/graphs.h"
#include "manipulator/parameters.h"
#include "manipulator/prompts.h"
#include "manipulator/student_file.h"
#include "manipulator/variant.h"
#include "platform/cp866.h"
#include "platform/machine.h"
#include "text/text_engine.h"

namespace talmo {

namespace {

// --- pieces of text --------------------------------------------------------------

std::string Base64(const std::vector<uint8_t>& bytes) {
  // The position of a digit is the six-bit value it stands for, so the order of this string must
  // not change.
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four digits for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Bytes missing from the last group count as zero here; the padding below shows how many there
    // were.
    const uint32_t b0 = bytes[i], b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0,
                   b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
    // The value has 24 bits, so its top six need no mask below. The single byte 77 gives 77 << 16,
    // digits 19 and 16, and the text "TQ==".
    const uint32_t v = b0 << 16 | b1 << 8 | b2;
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    // A digit made up only of missing bytes becomes "=", so the output length stays a multiple of
    // four.
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
  }
  return out;
}

// Each char is converted to its unsigned byte value, so CP866 and UTF-8 bytes above 127 keep their
// bits even where char is signed.
std::string Base64(const std::string& text) { return Base64(std::vector<uint8_t>(text.begin(), text.end())); }

// A marked-up CP866 text as the screen shows it, in HTML.
std::string Html(const std::string& cp866) { return HtmlText(cp866.c_str()); }

// The shortest of 15, 16 and 17 significant digits that reads back as the
// same number: 0.9 stays 0.9, and nothing of a value is lost.
std::string Number(double v) {
  // Seventeen digits with sign, point and exponent take at most 24 characters, so 40 are enough.
  char text[40];
  // For the sum 0.1 + 0.2, 15 and 16 digits both print 0.3, which reads back as another number,
  // and 17 give 0.30000000000000004. Seventeen suffice for every finite double; a NaN equals
  // nothing, so it leaves the loop with the last text.
  for (int digits = 15; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    if (std::strtod(text, nullptr) == v) break;
  }
  return text;
}

// A value as the parameter table shows it: six significant digits.
std::string Shown(double v) {
  // The g format also drops trailing zeros: 0.50 is shown as 0.5, and 1.2345678 as 1.23457.
  char text[40];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

// Strips blanks only, not tabs or line ends. Table cells come padded for the screen, for example
// "0.0  " for zero. A text of blanks alone gives an empty string, since then neither search finds
// a position.
std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// --- the page's parts ------------------------------------------------------------

struct ParameterRow {
  // Converted to CP866 before Html, which takes its text in that encoding.
  const char* name;     // marked up, UTF-8
  // This and the unit go into the page as they stand, so they must be valid HTML by themselves.
  const char* meaning;  // UTF-8
  const char* unit;
};
// Fields 1 … 16 of the parameter screen.
constexpr ParameterRow kParameterRows[kParameterFields] = {
    {"r#<1#=", "длина звена 1", "м"},
    {"r#<2#=", "длина звена 2", "м"},
    {"r#<3#=", "длина звена 3", "м"},
    {"#f#<1#=(0)", "начальный угол поворота звена 1", "рад"},
    {"#f#<2#=(0)", "начальный угол поворота звена 2", "рад"},
    {"#f#<3#=(0)", "начальный угол поворота звена 3", "рад"},
    {"x#<M#=(0)", "начальная координата схвата M", "м"},
    {"y#<M#=(0)", "начальная координата схвата M", "м"},
    {"x#<D#=(0)", "начальная координата детали D", "м"},
    {"y#<D#=(0)", "начальная координата детали D", "м"},
    {"x#<D#=(#t)", "конечная координата детали D", "м"},
    {"y#<D#=(#t)", "конечная координата детали D", "м"},
    {"#b#<x#=", "параметр движения детали D по оси x", "—"},
    {"#b#<y#=", "параметр движения детали D по оси y", "—"},
    {"#d", "относительная точность совмещения схвата M и детали D", "—"},
    {"#t", "время моделирования", "с"},
};

// The demonstration's control, built into the program.
constexpr const char* kDemonstrationControls[kFormulaSlots] = {
    "#w#<3z#==v#<My#=/((2cos#f#<3#=+sin#f#<3#=)r#<3#=)",
    "v#<Cx#==v#<Mx#=-#w#<3z#=r#<3#=(cos#f#<3#=-2sin#f#<3#=)",
    "#w#<1z#==(cos(#f#<3#=-#f#<2#=)#w#<3z#=r#<3#=+v#<Cx#=cos#f#<2#=)/(sin(#f#<2#=-#f#<1#=)r#<1#=)",
    "#w#<2z#==(cos(#f#<3#=-#f#<1#=)#w#<3z#=r#<3#=+v#<Cx#=cos#f#<1#=)/(sin(#f#<1#=-#f#<2#=)r#<2#=)",
};

// Copied unchanged into the page's style element. The class names must match those the section
// functions write: who, parameters, results, formulas, and the tones in VerdictSection. The fixed
// 4 / 3 ratio sets the height of a picture from its width whatever its pixel counts are, and
// pixelated scaling keeps the enlarged pixels sharp. The print rules keep tables and figures from
// being split between pages.
constexpr const char* kStyle = R"(
body { font-family: "DejaVu Sans", Arial, sans-serif; color: #000; background: #fff;
       max-width: 50em; margin: 1.5em auto; padding: 0 1em; line-height: 1.35; }
h1 { font-size: 1.45em; margin-bottom: 0.3em; }
h2 { font-size: 1.15em; margin: 1.4em 0 0.5em; border-bottom: 1px solid #999; }
table { border-collapse: collapse; }
th, td { border: 1px solid #999; padding: 0.15em 0.5em; }
th { background: #eee; font-weight: normal; }
table.who th { text-align: left; }
table.parameters td.value, table.results td { text-align: right; font-variant-numeric: tabular-nums; }
table.results th, table.results td { padding: 0.15em 0.35em; }
ol.formulas li { margin: 0.3em 0; font-size: 1.1em; }
p.note { margin: 0.35em 0; }
p.good { color: #060; } p.doubtful { color: #840; } p.bad { color: #b00; }
figure { margin: 1em 0; break-inside: avoid; page-break-inside: avoid; }
figure img { display: block; width: 100%; height: auto; aspect-ratio: 4 / 3; image-rendering: pixelated;
             border: 1px solid #999; }
figcaption { margin-top: 0.3em; font-style: italic; }
@page { size: A4; margin: 14mm 12mm; }
@media print {
  body { max-width: none; margin: 0; padding: 0; font-size: 10pt; }
  h2 { break-after: avoid; page-break-after: avoid; }
  table { break-inside: avoid; page-break-inside: avoid; }
  table.results { font-size: 8.5pt; }
  figure img { width: 82%; margin: 0 auto; }
  figcaption { text-align: center; }
}
)";

// Both arguments are inserted without escaping, so the caller must pass finished HTML.
void Row(std::string& out, const std::string& head, const std::string& value) {
  out += "<tr><th>" + head + "</th><td>" + value + "</td></tr>\n";
}

// Empty name and group become a dash, so the table keeps its four rows. Variant 0 is the
// demonstration and is shown as number 31. For other variants the number is treated as plain text:
// it is converted and escaped, and its characters are not read as markup.
std::string WhoSection(const VariantState& v, const std::tm& when) {
  char date[64];
  std::strftime(date, sizeof date, "%d.%m.%Y, %H:%M", &when);
  std::string out = "<table class=\"who\">\n";
  Row(out, "Студент", v.studentName.empty() ? "—" : Html(v.studentName));
  Row(out, "Группа", v.studentGroup.empty() ? "—" : Html(v.studentGroup));
  Row(out, "Вариант",
      v.currentVariant == 0 ? std::string("31 (демонстрационный)") : HtmlEscaped(Cp866ToUtf8(v.variantText)));
  Row(out, "Дата и время расчёта", date);
  return out + "</table>\n";
}

// Each value is fetched by its field number at the moment the report is made, so the table shows
// the parameters as they are then.
std::string ParametersSection() {
  std::string out =
      "<h2>Параметры манипулятора и детали D</h2>\n<table class=\"parameters\">\n"
      "<tr><th>Величина</th><th>Значение</th><th>Единица</th><th>Смысл</th></tr>\n";
  // Fields count from 1 and the rows from 0, so the row order must stay that of the fields: field
  // 15 takes row 14, the relative accuracy.
  for (int field = 1; field <= kParameterFields; ++field) {
    const ParameterRow& p = kParameterRows[field - 1];
    out += "<tr><td>" + Html(Utf8ToCp866(p.name)) + "</td><td class=\"value\">" + Shown(ParameterValue(field)) +
           "</td><td>" + p.unit + "</td><td>" + p.meaning + "</td></tr>\n";
  }
  return out + "</table>\n";
}

// The list has one item for each slot even when a formula is absent, so the numbers in the page
// remain the slot numbers.
std::string FormulasSection(const VariantState& v) {
  std::string out = "<h2>Управляющие формулы</h2>\n";
  if (v.currentVariant == 0) out += "<p>Демонстрационный вариант управляется формулами самой программы:</p>\n";
  out += "<ol class=\"formulas\">\n";
  for (int s = 0; s < kFormulaSlots; ++s) {
    const FormulaSlot& slot = v.slots[static_cast<size_t>(s)];
    // The demonstration is tested first, so the contents of its slots play no part. For a
    // student's variant an absent formula is a dash and any other is shown as typed.
    const std::string formula = v.currentVariant == 0 ? Html(Utf8ToCp866(kDemonstrationControls[s]))
                                : slot.absent       ? std::string("—")
                                                    : Html(slot.text);
    out += "<li>" + formula + "</li>\n";
  }
  return out + "</ol>\n";
}

// Takes its remarks and tones from RunNotes, the source of the lines under the results table on
// the screen, so page and screen give the same verdict.
std::string VerdictSection(const MotionRecord& r) {
  // Indexed by the tone of a note, so the order must follow the values of RunNote::Tone: plain,
  // good, doubtful, bad. A new tone needs an entry here and a rule in the style sheet.
  static constexpr const char* kClass[] = {"note", "note good", "note doubtful", "note bad"};
  std::string out = "<h2>Итог моделирования</h2>\n";
  for (const RunNote& note : RunNotes(r))
    out += std::string("<p class=\"") + kClass[note.tone] + "\">" + Html(note.text) + "</p>\n";
  return out;
}

// Uses the same header, row and cell functions as the screen's table, so rounding and overflow
// marks agree with it. A run cut short gives fewer rows. The padding is trimmed because the style
// sheet aligns the cells to the right.
std::string ResultsSection(const MotionRecord& r) {
  std::string out = "<h2>Численные результаты моделирования</h2>\n<table class=\"results\">\n<tr>";
  for (int c = 0; c < kResultColumns; ++c) out += "<th>" + Html(ResultHeader(c)) + "</th>";
  out += "</tr>\n";
  const int rows = ResultRows(r);
  for (int j = 0; j < rows; ++j) {
    out += "<tr>";
    for (int c = 0; c < kResultColumns; ++c) out += "<td>" + Trimmed(ResultCell(r, j, c)) + "</td>";
    out += "</tr>\n";
  }
  return out + "</table>\n";
}

// The picture is embedded as base64, so the page needs no image file beside it. The caption is
// used twice: with its markup as HTML below the picture, and as escaped plain text in the alt
// attribute, where tags cannot stand.
std::string Figure(const ReportPicture& p) {
  const std::string caption = Html(p.caption);
  return "<figure><img src=\"data:image/png;base64," + Base64(p.png) + "\" width=\"" + std::to_string(p.width) +
         "\" height=\"" + std::to_string(p.height) + "\" alt=\"" + HtmlEscaped(PlainText(p.caption.c_str())) +
         "\"><figcaption>" + caption + "</figcaption></figure>\n";
}

// Embeds the whole CSV in a link, so the data stays with the page when the page is moved alone.
// The columns named in the text repeat the header line in ReportCsv and must be changed together
// with it.
std::string FramesSection(const MotionRecord& r, const std::string& csv, const std::string& csvName) {
  const std::string name = HtmlEscaped(csvName);
  return "<h2>Все кадры движения</h2>\n<p>Величины " + std::to_string(r.computedFrames) +
         " рассчитанных кадров (t = k&middot;&tau;/160; метры, радианы, секунды) в файле "
         "<a download=\"" + name + "\" href=\"data:text/csv;charset=utf-8;base64," + Base64(csv) + "\">" + name +
         "</a>; тот же файл записан рядом с отчётом. Столбцы: k, t, &phi;<sub>1</sub>, &phi;<sub>2</sub>, "
         "&phi;<sub>3</sub>, x<sub>M</sub>, y<sub>M</sub>, v<sub>Mx</sub>, v<sub>My</sub>, x<sub>D</sub>, "
         "y<sub>D</sub>, x<sub>P4</sub>, y<sub>P4</sub> (конец манипулятора), &omega;<sub>1z</sub>, "
         "&omega;<sub>2z</sub>, &omega;<sub>3z</sub>, " + Html(QuantityName(3)) + ".</p>\n";
}

// The file part of a name, as UTF-8.
std::string FilePart(const std::string& cp866) {
  // Stays 0 when the name has no separator, so the whole name is returned; a name that ends in a
  // separator gives an empty string. CP866 has one byte per character, so a separator byte is
  // never half of a letter.
  size_t start = 0;
  for (size_t i = 0; i < cp866.size(); ++i)
    if (cp866[i] == '/' || cp866[i] == '\\') start = i + 1;
  return Cp866ToUtf8(cp866.substr(start));
}

}  // namespace

// The header and the two loops below must keep the same order: k, twelve values of the frame, then
// the control curves. With no computed frames the result is the header line alone.
std::string ReportCsv(const MotionRecord& r) {
  std::string out = "k,t,phi1,phi2,phi3,xM,yM,vMx,vMy,xD,yD,xP4,yP4,omega1z,omega2z,omega3z,";
  out += SupportMovesVertically(variantState().structure.support) ? "vCy\n" : "vCx\n";
  // Keeps the index inside the recorded frames whatever the count says, and leaves out frames that
  // a run cut short did not reach.
  const int frames = std::clamp(r.computedFrames, 0, kMotionFrames);
  for (int k = 0; k < frames; ++k) {
    const FrameValues& f = r.values[static_cast<size_t>(k)];
    out += std::to_string(k);
    for (double v : {f.t, f.phi1, f.phi2, f.phi3, f.xM, f.yM, f.vMx, f.vMy, f.xD, f.yD, f.xP4, f.yP4})
      out += ',' + Number(v);
    for (const auto& curve : r.control) out += ',' + Number(curve[static_cast<size_t>(k)]);
    out += '\n';
  }
  return out;
}

// Sets the order of the page. The caller passes the CSV and the pictures, but variant and run are
// read here from the program's current state, so the CSV must have been made from the same run.
std::string ReportHtml(const std::vector<ReportPicture>& pictures, const std::string& csv,
                       const std::string& csvName, const std::tm& when) {
  const VariantState& v = variantState();
  const MotionRecord& r = motionRecord();
  const std::string title = "Типовой расчёт K-3. " + Html(v.fullTitle);
  std::string out = "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
                    "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
  out += "<h1>Типовой расчёт K-3: управляемое движение робота-манипулятора</h1>\n";
  out += WhoSection(v, when);
  out += ParametersSection();
  out += FormulasSection(v);
  out += VerdictSection(r);
  out += ResultsSection(r);
  out += "<h2>Графики управляющих величин</h2>\n";
  // The last picture gets a heading of its own, which relies on DrawReportPictures putting the
  // graphs first and the animation's frame at the end.
  for (size_t i = 0; i < pictures.size(); ++i) {
    if (i + 1 == pictures.size()) out += "<h2>Последний кадр анимации</h2>\n";
    out += Figure(pictures[i]);
  }
  out += FramesSection(r, csv, csvName);
  return out + "</body>\n</html>\n";
}

std::string ReportBaseName(const std::string& typed) {
  const std::string dat = StudentFileName(typed);  // the name up to its last dot, then ".dat"
  // Cuts the four characters of ".dat" and adds the report's ending: "work.v2.txt" becomes
  // "work.v2.dat" and then "work.v2-k3".
  return dat.substr(0, dat.size() - 4) + "-k3";
}

// Success is false until both files are written. The names are filled in before anything can fail,
// so the caller has them in either case.
ReportWritten WriteReport(const std::string& typed) {
  ReportWritten w;
  const std::string base = ReportBaseName(typed);
  w.htmlName = base + ".html";
  w.csvName = base + ".csv";
  // A name whose file part is empty names no file.
  if (FilePart(base) == "-k3") return w;
  const std::time_t now = std::time(nullptr);
  std::tm when{};
  localtime_r(&now, &when);
  // Built once and used for both the embedded copy and the separate file, so the two are
  // identical.
  const std::string csv = ReportCsv(motionRecord());
  const std::string html = ReportHtml(DrawReportPictures(), csv, FilePart(w.csvName), when);
  const std::filesystem::path htmlPath = HostFilePath(w.htmlName), csvPath = HostFilePath(w.csvName);
  // The CSV goes first, and if it fails the page is not attempted. Success therefore means that
  // both files were written.
  w.success = WriteFileBeside(csvPath, std::vector<uint8_t>(csv.begin(), csv.end())) &&
              WriteFileBeside(htmlPath, std::vector<uint8_t>(html.begin(), html.end()));
  // Only the page is handed to the host, where there is one, since it carries the CSV inside.
  if (w.success && machine().host) host().DeliverFile(htmlPath.string());
  return w;
}

// Tries the student's own file name first without asking. The input box opens only if there is no
// such name or writing under it failed.
void SaveReport(int y0) {
  const VariantState& v = variantState();
  // The demonstration has no student's file, so an empty name sends it straight to the question
  // below.
  const std::string ownName = v.currentVariant != 0 ? v.studentFile : std::string();
  ReportWritten written;
  if (!ownName.empty()) written = WriteReport(ownName);
  if (!written.success) {
    // Without a student's file, or where its folder cannot be written: the
    // student names the report.
    const char* const kCannotOpen = "Не могу открыть файл. Исправьте его имя^2:"_cp866;
    // The box lives until the end of this block, so the screen under it is restored before the
    // note of success is drawn.
    InputBox box(WideInputBox(y0), ownName.empty()
                                       ? "Введите имя файла отчёта (^1или ^b*^D, если отчёт не нужен^1)^2:"_cp866
                                       : kCannotOpen);
    // Kept from round to round, so after a refusal or a failed write the student corrects the
    // earlier text instead of typing it again.
    std::string text;
    for (;;) {
      text = box.Edit(text);
      // The question stands from y0 - 17 to y0 + 18 and leaves the edit line, which starts at y0 +
      // 42, in view.
      if (!Confirmed(y0 - 17)) {
        box.Retitle("Исправьте имя файла отчёта^2:"_cp866);
        continue;
      }
      // Tested only after the confirmation, so giving up the report has to be confirmed too.
      // Nothing is written in that case.
      if (text == "*") return;
      written = WriteReport(text);
      if (written.success) break;
      box.Retitle(kCannotOpen);
    }
  }
  // Only the file name is shortened when the note is too wide; the words around it stay whole. The
  // temporary string lives until the call returns, so its pointer is valid while the note is
  // shown.
  ShowCentredNote(FitName("Отчёт записан в файл ^b\""_cp866, written.htmlName, "\"^D. Нажмите^5^b Enter"_cp866,
                          CentredTextLimit())
                      .c_str(),
                  y0 - 17);
}

}  // namespace talmo

// The report of a run of the typical calculation, for the student to hand
// in: one self-contained HTML page (the student, group, variant, date and
// time; the sixteen parameters with their units; the four formulas as
// typed; the remarks and the verdict; the table of results; the four graphs
// and the animation's last frame as the program draws them; every recorded
// frame as CSV to download from the page), printable on A4, and the same CSV
// beside it. A report is named after the student's file: ivanov.dat gives
// ivanov-k3.html and ivanov-k3.csv. Nothing of it is offered under
// --classic.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "manipulator/simulation.h"

namespace talmo {

struct ReportPicture {
  std::string caption;  // marked up
  int width = 0, height = 0;
  std::vector<uint8_t> png;
};

// The four graphs and the last frame of the animation, drawn by the screens'
// own code on off-screen pages (the screen stays as it is) and enlarged
// twice, pixel by pixel.
std::vector<ReportPicture> DrawReportPictures();

// The frames the run computed, one line each after the header: k, t, the
// angles, M and its velocity, D, the end P4, and the four control
// quantities, each number as the shortest decimal that reads back the same.
std::string ReportCsv(const MotionRecord& record);

// The page for the current variant and run at the time `when`, with the
// pictures and the CSV (UTF-8) to download as `csvName`.
std::string ReportHtml(const std::vector<ReportPicture>& pictures, const std::string& csv,
                       const std::string& csvName, const std::tm& when);

// The report's name for a typed name or the student's file: up to the last
// dot of its last part, then "-k3" (CP866).
std::string ReportBaseName(const std::string& typed);

struct ReportWritten {
  bool success = false;
  std::string htmlName, csvName;  // CP866, as the student reads them
};
// Writes the report of the last run under the typed name (each file
// complete or not at all); the student's data file is never touched.
ReportWritten WriteReport(const std::string& typed);

// After "Сохранить отчёт о расчёте?" was answered yes: the report named
// after the student's file, or else by the name the student types (or "*"
// for none), into the folder; a name that cannot be written is asked for
// again. Its boxes stand from y0 down (the question's "Вы уверены?" above
// it); the note of success names the file.
void SaveReport(int y0);

}  // namespace talmo

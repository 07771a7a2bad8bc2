/*
 * Brings the program up on a given host, runs the main driver and turns the ProgramExit that ends
 * it into an exit status. StartGraphics fills the display record the later steps rely on and
 * leaves CloseGraphics as the exit hook; RunTalmo then replaces it with ShutdownHook, which adds
 * the farewell picture. The pointer closeGraphicsHook doubles as the sign that graphics are open.
 */
#include "shell/startup.h"

#include <cstdio>
#include <random>

#include "base/exit.h"
#include "base/journal.h"
#include "manipulator/journal_events.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "platform/random.h"
#include "shell/config.h"
#include "shell/main_driver.h"
#include "shell/shell_state.h"
#include "text/draw_state.h"
#include "text/line_strip.h"
#include "text/text_engine.h"
#include "tools/consultant.h"
#include "ui/drawing.h"
#include "ui/help_entry.h"
#include "ui/keyboard.h"

namespace talmo {

namespace {

[[noreturn]] void GraphicsFailure(int code) {
  char line[128];
  std::snprintf(line, sizeof line, " Eraro de Grafika Sistemo: %s\n", Graphics::ErrorText(code).c_str());
  host().ConsoleWrite(line);
  ExitProgram(1);
}

void CheckGraphicsResult() {
  const int code = gfx().Result();
  if (code < 0) GraphicsFailure(code);
}

}  // namespace

void StartGraphics() {
  int driver = kDetect, mode = 0;
  gfx().Detect(host(), driver, mode);
  if (driver < 0) GraphicsFailure(driver);

  DisplayContext& d = display();
  if (driver == kHercDriver) {
    d.monoDisplay = true;
    mode = kHercMonoHi;
    // A row of 720 pixels at 8 to the byte takes 90 bytes; the EGA's 640 take 80.
    d.lineBytes = 90;
  } else {
    // A VGA runs as an EGA.
    driver = kEgaDriver;
    mode = kEgaHi;
    d.monoDisplay = false;
    d.lineBytes = 80;
  }
  if (gfx().RegisterDriver(kEgaDriver) < 0) GraphicsFailure(gfx().Result());
  if (gfx().RegisterDriver(kHercDriver) < 0) GraphicsFailure(gfx().Result());
  gfx().Init(host(), driver, mode);
  CheckGraphicsResult();

  gfx().ClearDevice();
  SetActivePage(0);

  d.maxX = static_cast<int16_t>(gfx().MaxX());
  d.maxY = static_cast<int16_t>(gfx().MaxY());
  d.centreX = static_cast<int16_t>(d.maxX / 2);
  d.centreY = static_cast<int16_t>(d.maxY / 2);
  SetTextWindow(0, 0, d.maxX - 5, d.maxY);
  gfx().MoveTo(0, 5);

  d.colourCount = gfx().MaxColour() + 1;
  d.monoMask = 0x3333;
  SetMonoMask(d.monoMask);
  SetClipRect({0, d.maxX, 0, d.maxY});
  SetColour(15);

  // The ratio is given in ten-thousandths: 7142 to 10000 makes a factor of 0.7142.
  // SetInitialValues later reads the pair back and derives the factor again.
  const int xAspect = d.monoDisplay ? 6428 : 7142;
  gfx().SetAspectRatio(xAspect, 10000);
  d.aspectFactor = xAspect / 10000.0;

  InitLineStrip();

  gfx().SetViewport(0, 0, d.maxX, d.maxY, true);
  gfx().MoveTo(0, 5);
  gfx().SetTextStyle(0, 0, 1);
  if (gfx().Result() < 0) {
    const int code = gfx().Result();
    // The exit hooks are set only at the end of this function, so graphics must be closed by hand
    // before the message goes to the console.
    CloseGraphics();
    GraphicsFailure(code);
  }
  gfx().SetTextJustify(0, 2);
  SetFillStyle(kSolidFill, 0);

  exitState().closeGraphicsHook = CloseGraphics;
  exitState().exitHook = CloseGraphics;
}

void CloseGraphics() {
  gfx().Close();
  exitState().closeGraphicsHook = nullptr;
}

void PlayAlarm() {
  for (int i = 0; i < 3; ++i) {
    for (int hertz : {2000, 1000, 500, 1000}) {
      host().ToneOn(hertz);
      host().Delay(200);
    }
    host().ToneOff();
    host().Delay(400);
  }
  host().Delay(1000);
}

// The large shapes come first and the small ones, filled with colour 0, go on top; the other order
// would cover them.
void DrawFarewellPicture(int16_t x, int16_t y) {
  gfx().SetLineStyle(kSolidLine, 0xFFFF, 1);
  SetColour(3);
  SetFillStyle(kSolidFill, 9);
  DrawCircle(x - 100, y - 80, 42, true);
  DrawCircle(x + 100, y - 80, 42, true);
  DrawEllipse(x - 27, y, 0, 360, 14, 6, true);
  DrawEllipse(x + 27, y, 0, 360, 14, 6, true);
  DrawEllipse(x, y + 70, 0, 360, 70, 31, true);
  SetColour(7);
  SetFillStyle(kSolidFill, 0);
  DrawCircle(x - 100, y - 74, 12, true);
  DrawCircle(x + 100, y - 74, 12, true);
  DrawEllipse(x - 27, y, 0, 360, 8, 2, true);
  DrawEllipse(x + 27, y, 0, 360, 8, 2, true);
  DrawEllipse(x, y + 85, 0, 360, 50, 11, true);
}

void ShutdownHook() {
  if (exitState().exitCode == 5) PlayAlarm();
  if (exitState().closeGraphicsHook) {
    gfx().ClearDevice();
    DrawFarewellPicture(320, 190);
    host().Delay(200);
    exitState().closeGraphicsHook();
  }
}

void OnCtrlBreak() {
  exitState().breaking = true;
  // This first call draws the picture and closes the graphics before the code is set to 5.
  // ExitProgram(5) then runs the hook again, which sounds the alarm and, finding closeGraphicsHook
  // null, draws nothing more.
  ShutdownHook();
  ExitProgram(5);
}

std::string RandomRunTag() {
  char tag[8];
  // The mask keeps 16 bits, so the tag is four hexadecimal digits: 0x2F gives "002f".
  std::snprintf(tag, sizeof tag, "%04x", static_cast<unsigned>(std::random_device{}() & 0xFFFF));
  return tag;
}

int RunTalmo(Host& host, const StartRecord& start, void (*setUp)()) {
  InstallMachine(&host);
  ResetShellState();
  SetStartRecord(start);
  StartJournal();
  SetJournalStudentSource(StudentForJournal);
  if (setUp) setUp();
  try {
    StartGraphics();
    exitState().exitHook = ShutdownHook;
    host.SetBreakHandler(OnCtrlBreak);
    host.SetQuitHandler(OnQuitRequest);
    SetHelpSystem(OpenConsultant);
    // Must follow StartGraphics, which sets the monoDisplay flag the panel colours depend on, and
    // precede MainDriver, which takes its colour roles from the configuration.
    ReadConfiguration();
    SeedRandom(static_cast<uint32_t>(host.TimeOfDaySeconds()));
    MainDriver();
  } catch (const ProgramExit& e) {
    host.SetBreakHandler(nullptr);
    host.SetQuitHandler(nullptr);
    return e.code;
  }
  return 0;
}

}  // namespace talmo

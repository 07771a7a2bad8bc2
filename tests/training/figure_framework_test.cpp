#include "training/figure_framework.h"

#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/random.h"
#include "tests/ui/probe_host.h"
#include "tests/training/figure_fixture.h"
#include "text/direct_video.h"
#include "ui/drawing.h"
#include "ui/field.h"

namespace talmo {
namespace {

class FrameworkTest : public FigureTest {
 protected:
  // Rows dy0 ... dy1 of the pixels dx0 ... dx1 around (x, y) in `colour`.
  std::string Picture(int x, int y, int colour, int dx0, int dx1, int dy0, int dy1) const {
    std::string out;
    for (int dy = dy0; dy <= dy1; ++dy) {
      for (int dx = dx0; dx <= dx1; ++dx) out += Pixel(x + dx, y + dy) == colour ? '#' : '.';
      out += '\n';
    }
    return out;
  }
};

// The marks drawn by hand from their rows.
TEST_F(FrameworkTest, MarksAreTheirBitmapsAroundThePoint) {
  StartFigures();
  DrawMark(ringMark, 100, 100, 10);
  EXPECT_EQ(Picture(100, 100, 10, -3, 3, -2, 2),
            ".......\n"
            "..###..\n"
            ".#...#.\n"
            "..###..\n"
            ".......\n");
  DrawMark(hingeMark, 200, 100, 1);
  EXPECT_EQ(Picture(200, 100, 1, -5, 5, -3, 3),
            "...........\n"
            "...####....\n"
            "..##..##...\n"
            ".##....##..\n"
            "..##..##...\n"
            "...####....\n"
            "...........\n");
  DrawMark(arrowUpHead, 300, 100, 13);
  EXPECT_EQ(Picture(300, 100, 13, -7, 7, -7, 1),
            "...............\n"
            ".......#.......\n"
            "......###......\n"
            ".....#####.....\n"
            "....#######....\n"
            "...#########...\n"
            "..###########..\n"
            ".#############.\n"
            "...............\n");
  DrawMark(arrowLeftHead, 400, 100, 13);
  EXPECT_EQ(Picture(400, 100, 13, -10, 1, -5, 5),
            "............\n"
            ".........##.\n"
            ".......####.\n"
            ".....######.\n"
            "...########.\n"
            ".##########.\n"
            "...########.\n"
            ".....######.\n"
            ".......####.\n"
            ".........##.\n"
            "............\n");
  DrawMark(discMark, 500, 100, 15);
  EXPECT_EQ(Picture(500, 100, 15, -3, 3, -2, 2),
            ".......\n"
            "..##...\n"
            ".####..\n"
            "..##...\n"
            ".......\n");
}

// Extents the figures rely on: where each head reaches from its anchor.
TEST_F(FrameworkTest, ArrowheadsReachFromTheMiddleOfTheirBase) {
  StartFigures();
  struct Case {
    const FigureMark* mark;
    int left, right, top, bottom, pixels;
  };
  const Case cases[] = {
      {&arrowUpHead, -6, 6, -6, 0, 49},     {&arrowDownHead, -6, 6, 0, 6, 49},
      {&arrowRightHead, 0, 9, -4, 4, 50},   {&arrowLeftHead, -9, 0, -4, 4, 50},
      {&smallUpHead, -3, 3, -3, 0, 16},     {&smallDownHead, -3, 3, 0, 3, 16},
      {&dotMark, -1, 1, 0, 0, 3},           {&ringMark, -2, 2, -1, 1, 8},
  };
  for (const Case& c : cases) {
    FillBoxFast(0, 0, 639, 349, 0);
    DrawMark(*c.mark, 320, 170, 14);
    int left = 99, right = -99, top = 99, bottom = -99, pixels = 0;
    for (int y = 150; y <= 190; ++y)
      for (int x = 300; x <= 340; ++x)
        if (Pixel(x, y) == 14) {
          left = std::min(left, x - 320), right = std::max(right, x - 320);
          top = std::min(top, y - 170), bottom = std::max(bottom, y - 170);
          ++pixels;
        }
    EXPECT_EQ(left, c.left) << c.pixels;
    EXPECT_EQ(right, c.right) << c.pixels;
    EXPECT_EQ(top, c.top) << c.pixels;
    EXPECT_EQ(bottom, c.bottom) << c.pixels;
    EXPECT_EQ(pixels, c.pixels);
  }
}

TEST_F(FrameworkTest, MarksOnTheMonochromeAdapterFollowTheMapping) {
  StartFigures({}, Adapter::Hercules);
  FillBoxFast(0, 0, 719, 347, 11);  // white
  DrawPoint(100, 100);              // ring black (0), dot white (10)
  EXPECT_EQ(Picture(100, 100, 0, -3, 3, -2, 2),
            ".......\n"
            "..###..\n"
            ".#...#.\n"
            "..###..\n"
            ".......\n");
  EXPECT_EQ(Pixel(99, 100), 1);
  EXPECT_EQ(Pixel(100, 100), 1);
}

TEST_F(FrameworkTest, ProblemLayoutOnTheColourAdapter) {
  StartFigures();
  colourRoles().panelColour = 6;
  colourRoles().accentColour = 14;
  FillBoxFast(0, 0, 639, 349, 9);
  DrawProblemLayout(240);
  for (auto [x, y] : {std::pair{5, 0}, {630, 0}, {5, 240}, {600, 240}, {5, 349}, {319, 0},
                      {320, 0}, {319, 241}, {320, 241}})
    EXPECT_EQ(Pixel(x, y), 0) << x << "," << y;
  // The upper fill runs over the divider; the panels' frames draw it again.
  EXPECT_EQ(Pixel(319, 120), 6);
  EXPECT_EQ(Pixel(1, 1), 6);
  EXPECT_EQ(Pixel(318, 120), 6);
  EXPECT_EQ(Pixel(321, 120), 6);
  EXPECT_EQ(Pixel(638, 239), 6);
  // The question area: a rounded button frame with accent light edges and
  // dark grey shadows around the panel colour.
  EXPECT_EQ(Pixel(100, 242), 14);
  EXPECT_EQ(Pixel(100, 348), 8);
  EXPECT_EQ(Pixel(320, 300), 6);
  // Only the outer columns of the upper panels and the rounded corners of
  // the question area are left to the cleared screen and the panels' frames.
  EXPECT_EQ(Count(1, 0, 638, 240, 9), 0);
  EXPECT_EQ(Count(2, 241, 637, 349, 9), 0);
  EXPECT_EQ(Pixel(0, 120), 9);
  // Lines and roles are back as they were.
  EXPECT_EQ(colourRoles().lightColour, 15);
  EXPECT_FALSE(fieldState().menuDrawing);
}

TEST_F(FrameworkTest, ProblemLayoutOnTheMonochromeAdapterIsABlackScreen) {
  StartFigures({}, Adapter::Hercules);
  FillBoxFast(0, 0, 719, 347, 15);
  DrawProblemLayout(305);
  EXPECT_EQ(Count(0, 0, 719, 347, 0), 720 * 348);
}

TEST_F(FrameworkTest, FigureBoxHasARaisedEdge) {
  StartFigures();
  FillBoxFast(0, 0, 639, 349, 6);
  DrawFigureBox(15, 43, 300, 180, 11, 14);
  EXPECT_EQ(Count(15, 43, 300, 180, 11), 286 * 138);
  EXPECT_EQ(Count(14, 42, 302, 42, 0), 289);   // top, to x2 + 2
  EXPECT_EQ(Count(14, 42, 14, 180, 0), 139);   // left, from the top edge down
  EXPECT_EQ(Count(301, 43, 302, 180, 14), 276);  // right, two pixels wide
  EXPECT_EQ(Count(14, 181, 302, 181, 14), 289);  // bottom, over the left edge's end
  EXPECT_EQ(Pixel(303, 42), 6);
  EXPECT_EQ(Pixel(14, 182), 6);
  EXPECT_EQ(Pixel(301, 42), 0);
}

TEST_F(FrameworkTest, FillColourTableAndItsEnds) {
  // index = r * 15 / 32767: 2184 is still entry 0, 2185 entry 1; only 32767
  // reaches the last entry.
  const std::pair<int, int> cases[] = {{0, 14},     {2184, 14},  {2185, 10}, {4368, 10},
                                       {4369, 3},   {16384, 14}, {30582, 10}, {30583, 3},
                                       {32766, 3},  {32767, 14}};
  for (auto [r, colour] : cases) EXPECT_EQ(FigureFillColourFor(r), colour) << r;
  SeedRandom(7);
  const int r = Random();
  SeedRandom(7);
  EXPECT_EQ(ChooseFigureFillColour(), FigureFillColourFor(r));
  EXPECT_EQ(figureState().figureFillColour, FigureFillColourFor(r));
}

TEST_F(FrameworkTest, TablesAreOneBlockPerProblem) {
  StartFigures();
  int8_t* block = AllocateFigureTables(12, 44);
  EXPECT_EQ(figureState().figureTables.get(), block);
  EXPECT_EQ(FigureTable(3, 44), block + 135);
  for (int i = 0; i < 12 * 45; ++i) ASSERT_EQ(block[i], 0);
  figureState().figureFirstCall = 0;
  StartFigureProblem();
  EXPECT_EQ(figureState().figureTables.get(), nullptr);
  EXPECT_EQ(figureState().figureFirstCall, 1);
  // Offsets are truncated toward zero.
  EXPECT_EQ(FigureOffset(39.99), 39);
  EXPECT_EQ(FigureOffset(-39.99), -39);
  EXPECT_EQ(FigureOffset(-0.5), 0);
}

// The drawing helpers the figures share: colours, widths and what they
// leave behind.
TEST_F(FrameworkTest, BodiesLinesAndArcsInTheirColours) {
  StartFigures();
  FillBoxFast(0, 0, 639, 349, 11);
  SetFillStyle(kSolidFill, 4);
  const int bar[] = {100, 100, 200, 100, 200, 110, 100, 110};
  DrawFilledPolygon(4, bar, 3);
  EXPECT_EQ(Pixel(150, 105), 3);
  EXPECT_EQ(Pixel(150, 100), 1);
  EXPECT_EQ(Pixel(100, 105), 1);
  EXPECT_EQ(fillStyle().colour, 4);
  // A wheel: rx x ry around the centre, outlined in colour 1.
  DrawFilledWheel(300, 100, 39, 28, 14);
  EXPECT_EQ(Pixel(300, 100), 14);
  EXPECT_EQ(Pixel(339, 100), 1);
  EXPECT_EQ(Pixel(300, 72), 1);
  EXPECT_EQ(Pixel(340, 100), 11);
  EXPECT_EQ(Pixel(300, 71), 11);
  // Width 3 across a horizontal line; the next line is width 1 again.
  DrawFigureLine(100, 200, 200, 200, 13, 3);
  EXPECT_EQ(Count(150, 198, 150, 202, 13), 3);
  DrawFigureLine(100, 220, 200, 220, 13);
  EXPECT_EQ(Count(150, 218, 150, 222, 13), 1);
  // A dashed reference line has gaps; an arc stands at its radius.
  DrawDashedLine(100, 240, 200, 240);
  const int dashed = Count(100, 240, 200, 240, 1);
  EXPECT_GT(dashed, 40);
  EXPECT_LT(dashed, 90);
  DrawAngleArc(400, 250, 0, 90, 30);
  EXPECT_EQ(Pixel(430, 250), 1);
  EXPECT_EQ(Pixel(370, 250), 11);
  DrawFigureLine(500, 300, 560, 300, 1);
  EXPECT_EQ(Count(500, 300, 560, 300, 1), 61);
  EXPECT_EQ(drawState().currentColour, 15);
}

TEST(FigureDrivers, TheDriverTable) {
  struct Case {
    FigureName figure;
    int layout, prompt, frameDelay, endDelay;
    std::vector<std::pair<int, int>> variants;  // variant, N
  };
  const Case cases[] = {
      {FigureName::SpoolA, 240, 200, 100, 400, {{0, 44}}},
      {FigureName::BlockA, 305, 150, 100, 400, {{0, 66}}},
      {FigureName::SliderRodA, 240, 220, 50, 400, {{0, 60}}},
      {FigureName::SpoolB, 240, 195, 100, 400, {{0, 66}}},
      {FigureName::BlockB, 305, 180, 100, 400, {{0, 66}}},
      {FigureName::SliderCrank, 248, 220, 10, 400, {{0, 34}, {1, 40}, {2, 24}, {4, 36}}},
      {FigureName::BentRodB, 240, 220, 10, 500, {{0, 34}, {3, 68}, {4, 50}, {5, 24}}},
      {FigureName::SpoolC, 240, 195, 100, 400, {{0, 44}}},
      {FigureName::SpoolD, 240, 200, 100, 400, {{0, 44}}},
      {FigureName::SliderRodB, 240, 220, 10, 400, {{0, 60}}},
      {FigureName::BentRodA, 240, 220, 20, 200, {{1, 40}, {2, 26}, {3, 68}}},
      {FigureName::EqualCrank, 248, 220, 40, 300, {{0, 58}, {1, 60}, {2, 62}, {3, 64}}},
  };
  for (const Case& c : cases) {
    const FigureDriver& d = FigureDriverOf(c.figure);
    const int id = static_cast<int>(c.figure);
    EXPECT_EQ(d.layoutHeight, c.layout) << id;
    EXPECT_EQ(d.promptY, c.prompt) << id;
    EXPECT_EQ(d.frameDelay, c.frameDelay) << id;
    EXPECT_EQ(d.endDelay, c.endDelay) << id;
    EXPECT_EQ(d.variantCount, static_cast<int>(c.variants.size())) << id;
    for (auto [variant, n] : c.variants)
      EXPECT_EQ(FigureLastFrame(d, static_cast<int16_t>(variant)), n) << id << " " << variant;
  }
  EXPECT_EQ(FindFigureVariant(FigureDriverOf(FigureName::SliderCrank), 3), nullptr);
  const FigureVariant* v = FindFigureVariant(FigureDriverOf(FigureName::EqualCrank), 3);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->digitOne.x, 216);
  EXPECT_EQ(v->digitTwo.x, 156);
  EXPECT_TRUE(FigureDriverOf(FigureName::SliderCrank).linkDigits);
  EXPECT_TRUE(FigureDriverOf(FigureName::EqualCrank).linkDigits);
  EXPECT_FALSE(FigureDriverOf(FigureName::BentRodA).linkDigits);
}

// A module that draws its frame number as a mark and remembers its calls.
struct Call {
  int variant, frame, lastFrame, activePage, visualPage;
};
std::vector<Call> calls;

void RecordingModule(int16_t variant, int16_t frame, int16_t lastFrame, int16_t& firstCall) {
  calls.push_back({variant, frame, lastFrame, display().activePage, gfx().visualPage()});
  firstCall = 0;
  FillBoxFast(500, 100, 520, 120, frame % 2 ? 3 : 5);
}

TEST_F(FrameworkTest, AnimateFigureFlipsPagesFrameByFrame) {
  StartFigures({Key(' ')});
  calls.clear();
  FigureDriver d;
  d.module = RecordingModule;
  d.layoutHeight = 248;
  d.promptY = 220;
  d.frameDelay = 10;
  d.endDelay = 300;
  d.linkDigits = true;
  d.variantCount = 2;
  d.variants[0] = {1, 5, {20, 20}, {60, 20}};
  d.variants[1] = {3, 4, {94, 126}, {126, 125}};
  figureState().figureFirstCall = 0;
  const long long before = headless().clockMilliseconds();
  AnimateFigure(d, 3);
  ASSERT_EQ(calls.size(), 6u);
  for (int f = 0; f <= 5; ++f) {
    EXPECT_EQ(calls[f].frame, f);
    EXPECT_EQ(calls[f].variant, 3);
    EXPECT_EQ(calls[f].lastFrame, 4);
    // Frame 0 on page 1, then 0, 1, 0, ...; each drawn on the hidden page.
    EXPECT_EQ(calls[f].activePage, f == 0 ? 1 : f % 2 ? 0 : 1) << f;
    EXPECT_NE(calls[f].visualPage, calls[f].activePage) << f;
  }
  EXPECT_EQ(headless().keysRead(), 1);
  // Five frame delays after frames 1 ... 5, then the end delay.
  EXPECT_EQ(headless().clockMilliseconds() - before, 5 * 10 + 300);
  // The final frame 5 went to page 0, which stays shown and active.
  EXPECT_EQ(display().activePage, 0);
  EXPECT_EQ(gfx().visualPage(), 0);
  EXPECT_EQ(Pixel(510, 110, 0), 3);
  EXPECT_EQ(Pixel(510, 110, 1), 5);
  // The link digits of the variant stand on the last page, in the box ink
  // colour.
  EXPECT_GT(Count(94, 126 + 5, 102, 126 + 16, colourRoles().boxInkColour, 0), 4);
  EXPECT_GT(Count(126, 125 + 5, 134, 125 + 16, colourRoles().boxInkColour, 0), 4);
  EXPECT_EQ(Count(94, 126, 134, 142, colourRoles().boxInkColour, 1), 0);
}

TEST_F(FrameworkTest, TheKeyPromptWaitsOnFrameZeroShownAndIsPutBack) {
  HeadlessOptions options;
  auto host = std::make_unique<HeadlessHost>(std::vector<KeyPair>{Key(' ')}, options);
  HeadlessHost* inner = host.get();
  ResetTrainingState();
  StartOn(std::move(host), Adapter::Ega);
  ProbeHost probe(*inner);
  int shownPage = -1, promptInk = 0;
  probe.probes.push_back([&] {
    shownPage = gfx().visualPage();
    promptInk = Count(200, 206, 440, 226, 0, 1);  // black text on white
  });
  machine().host = &probe;
  calls.clear();
  FigureDriver d;
  d.module = RecordingModule;
  d.promptY = 200;
  d.variants[0] = {0, 2, {}, {}};
  figureState().figureFirstCall = 0;
  AnimateFigure(d, 0);
  EXPECT_EQ(shownPage, 1);
  EXPECT_GT(promptInk, 100);
  EXPECT_EQ(Count(200, 206, 440, 226, 0, 1), 0);
  machine().host = inner;
}

// An artist that fills its areas in colours of its own and counts its calls.
class TestArtist : public FigureArtist {
 public:
  void Prepare(int16_t lastFrame) override { prepared = lastFrame; }
  void DrawStill() override { ++still; FillBoxFast(100, 100, 110, 110, 5); }
  void DrawMoving(int16_t g, int16_t) override { moving.push_back(g); FillBoxFast(450, 100, 460, 110, 5); }
  void DrawFinal(int16_t) override { ++finals; }
  int prepared = -1, still = 0, finals = 0;
  std::vector<int> moving;
};

class FrameProtocolTest : public FrameworkTest {
 protected:
  void SetUp() override {
    StartFigures();
    colourRoles().panelColour = 6;
    screen.left = {{0, 0, 319, 240}, {53, 15}, {15, 43, 300, 180}};
    screen.right = {{320, 0, 639, 240}, {373, 15}, {335, 43, 626, 180}};
    screen.leftGivenData = "Дано^2: R, r, V#<B#=^4=^5u^3."_cp866;
    screen.rightGivenData = screen.leftGivenData;
    screen.finalGivenData = "Дано^2: h."_cp866;
    screen.statement = lines;
    screen.statementCount = 2;
    screen.statementStart = {349, 44};
    screen.sweptStrip = {350, 92, 626, 152};
  }
  // Black ink on the right panel's given-data line.
  int GivenDataInk(int page = 0) const { return Count(360, 15, 630, 36, 0, page); }

  const char* lines[2] = {"Статья первая"_cp866, "Статья вторая"_cp866};
  FigureScreen screen;
  TestArtist artist;
  int16_t firstCall = 1;
};

TEST_F(FrameProtocolTest, OpeningPictureLeavesTheRightBoxUndrawn) {
  RunFigureFrame(screen, artist, -1, 44, firstCall);
  EXPECT_EQ(artist.prepared, 44);
  EXPECT_EQ(firstCall, 0);
  EXPECT_EQ(artist.still, 1);
  EXPECT_TRUE(artist.moving.empty());
  EXPECT_EQ(Pixel(100, 100), 5);
  EXPECT_EQ(Pixel(20, 50), 11);  // the left box
  EXPECT_GT(Count(53, 15, 300, 36, 0), 50);  // its given data
  EXPECT_EQ(Count(335, 43, 626, 180, 11), 0);
  EXPECT_GT(Count(349, 44, 630, 70, 0), 100);  // the statement
  EXPECT_EQ(GivenDataInk(), 0);
}

TEST_F(FrameProtocolTest, FramesHideTheGivenDataUntilTheFinalFrame) {
  RunFigureFrame(screen, artist, -1, 44, firstCall);
  // Frame 1 on the opening page: the statement gives way to the given data
  // and the box.
  RunFigureFrame(screen, artist, 1, 44, firstCall);
  EXPECT_EQ(artist.prepared, 44);
  EXPECT_EQ(artist.still, 1);
  EXPECT_GT(GivenDataInk(), 50);
  EXPECT_EQ(Count(335, 43, 626, 180, 0), 0);
  EXPECT_EQ(Pixel(455, 105), 5);
  // Frame 2: only the line and the swept strip are cleared.
  FillBoxFast(340, 60, 620, 170, 4);
  RunFigureFrame(screen, artist, 2, 44, firstCall);
  EXPECT_EQ(GivenDataInk(), 0);
  EXPECT_EQ(Count(360, 15, 630, 36, 6), 271 * 22);
  EXPECT_EQ(Pixel(349, 91), 4);
  EXPECT_EQ(Pixel(350, 92), 11);
  EXPECT_EQ(Pixel(626, 152), 11);
  EXPECT_EQ(Pixel(400, 153), 4);
  EXPECT_EQ(Pixel(455, 105), 5);
  EXPECT_EQ(Pixel(20, 50), 11);
  RunFigureFrame(screen, artist, 44, 44, firstCall);
  EXPECT_EQ(GivenDataInk(), 0);
  EXPECT_EQ(artist.finals, 0);
  // The final frame: the figure at N, the final text, the final additions.
  RunFigureFrame(screen, artist, 45, 44, firstCall);
  EXPECT_EQ(artist.finals, 1);
  EXPECT_EQ(artist.moving, (std::vector<int>{1, 2, 44, 44}));
  EXPECT_GT(GivenDataInk(), 20);
  EXPECT_LT(GivenDataInk(), Count(53, 15, 300, 36, 0));
  EXPECT_EQ(Count(340, 60, 620, 170, 4), 0);
}

}  // namespace
}  // namespace talmo

// The page's record of the texts on the screen: the lines noted as the text
// engine drew them, in reading order, while the pixels still show them.
#include "platform/web/screen_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talmo {
namespace {

// A line's glyphs as the text engine leaves them: ink in the rows from the
// capitals' tops to the base line (strip rows 8 to 14), five of every eight
// columns, one character of eight pixels each.
void Ink(VideoMemory& video, int page, int x, int y, int characters, int colour = 15) {
  for (int c = 0; c < characters; ++c)
    for (int row = y + 8; row <= y + 14; ++row)
      for (int col = x + 8 * c + 1; col < x + 8 * c + 6; ++col) video.setPixel(page, col, row, colour);
}

void Fill(VideoMemory& video, int page, int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) video.setPixel(page, x, y, colour);
}

// Draws the line's glyphs and notes it, as the engine does.
void Draw(ScreenTexts& texts, VideoMemory& video, int page, int x, int y, const std::string& text) {
  Ink(video, page, x, y, static_cast<int>(text.size()));
  texts.Note(video, page, x, y, text);
}

std::vector<std::string> Texts(const ScreenTexts& texts, const VideoMemory& video, int page) {
  std::vector<std::string> out;
  for (const ShownLine& l : texts.Shown(video, page)) out.push_back(l.text);
  return out;
}

TEST(ScreenTextsTest, LinesReadTopToBottomAndEachRowLeftToRight) {
  VideoMemory video;
  ScreenTexts texts;
  // Drawn in another order; "of" starts 3 rows below its row's first line.
  Draw(texts, video, 0, 467, 243, "End");
  Draw(texts, video, 0, 34, 243, "Task");
  Draw(texts, video, 0, 64, 61, "Welcome");
  Draw(texts, video, 0, 300, 246, "of");
  Draw(texts, video, 0, 30, 15, "Title");
  EXPECT_EQ(Texts(texts, video, 0), (std::vector<std::string>{"Title", "Welcome", "Task", "of", "End"}));
  const std::vector<ShownLine> shown = texts.Shown(video, 0);
  EXPECT_EQ(shown[2].x, 34);
  EXPECT_EQ(shown[2].y, 243);
}

TEST(ScreenTextsTest, ALineCoveredByABoxComesBackWhenTheBoxGoes) {
  for (const Adapter adapter : {Adapter::Ega, Adapter::Hercules}) {
    VideoMemory video(adapter);
    ScreenTexts texts;
    const int ink = adapter == Adapter::Ega ? 14 : 1;
    Fill(video, 0, 0, 0, 639, 347, adapter == Adapter::Ega ? 6 : 0);
    Ink(video, 0, 64, 100, 8, ink);
    texts.Note(video, 0, 64, 100, "Question");
    Ink(video, 0, 64, 113, 6, ink);
    texts.Note(video, 0, 64, 113, "Answer");
    EXPECT_EQ(Texts(texts, video, 0), (std::vector<std::string>{"Question", "Answer"}));

    // A box over the first line's left half, then taken away.
    std::vector<int> under;
    for (int y = 95; y <= 120; ++y)
      for (int x = 40; x <= 90; ++x) under.push_back(video.pixel(0, x, y));
    Fill(video, 0, 40, 95, 90, 110, adapter == Adapter::Ega ? 10 : 1);
    EXPECT_EQ(Texts(texts, video, 0), (std::vector<std::string>{"Answer"})) << "adapter " << static_cast<int>(adapter);
    size_t i = 0;
    for (int y = 95; y <= 120; ++y)
      for (int x = 40; x <= 90; ++x) video.setPixel(0, x, y, under[i++]);
    EXPECT_EQ(Texts(texts, video, 0), (std::vector<std::string>{"Question", "Answer"}));
  }
}

TEST(ScreenTextsTest, OnlyTheVisualPagesLinesAreShown) {
  VideoMemory video;
  ScreenTexts texts;
  Draw(texts, video, 0, 34, 243, "Menu");
  Draw(texts, video, 1, 95, 22, "Help");
  EXPECT_EQ(Texts(texts, video, 0), (std::vector<std::string>{"Menu"}));
  EXPECT_EQ(Texts(texts, video, 1), (std::vector<std::string>{"Help"}));
  // Back from the help page: the menu's page is as it was.
  EXPECT_EQ(Texts(texts, video, 0), (std::vector<std::string>{"Menu"}));
}

TEST(ScreenTextsTest, ANewerLineOnTheSameRowTakesTheOlderOnesPlace) {
  VideoMemory video;
  ScreenTexts texts;
  Draw(texts, video, 0, 64, 100, "yu");
  Draw(texts, video, 0, 64, 111, "next line");  // a text's next line, 11 rows down
  Draw(texts, video, 0, 300, 100, "beside");    // the same row, well to the right
  // The edited line redrawn, two rows lower: the old one is gone even where
  // its pixels still stand.
  Draw(texts, video, 0, 64, 102, "yu r");
  EXPECT_EQ(Texts(texts, video, 0), (std::vector<std::string>{"yu r", "beside", "next line"}));
  EXPECT_EQ(texts.size(), 3u);
}

TEST(ScreenTextsTest, ALineWithLeadingBlanksStandsWhereItsGlyphsBegin) {
  VideoMemory video;
  ScreenTexts texts;
  // Blanks and a tab before the title put its glyphs far to the right.
  Ink(video, 0, 270, 15, 9);
  texts.Note(video, 0, 64, 15, "     Colleague  ");
  // Only blanks where something shows nothing: not kept.
  texts.Note(video, 0, 64, 200, "   nothing");
  texts.Note(video, 0, 64, 250, "   ");
  ASSERT_EQ(texts.size(), 1u);
  // Something drawn in the blanks' room leaves the title as it is.
  Fill(video, 0, 64, 20, 200, 30, 4);
  const std::vector<ShownLine> shown = texts.Shown(video, 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Colleague");
  EXPECT_EQ(shown[0].x, 271);  // the first inked column
}

TEST(ScreenTextsTest, TheOldestLinesGoBeyondTheLimit) {
  VideoMemory video;
  ScreenTexts texts;
  int n = 0;
  for (int page = 0; page < 2 && n <= static_cast<int>(ScreenTexts::kMaxLines); ++page)
    for (int y = 0; y + 22 <= 350 && n <= static_cast<int>(ScreenTexts::kMaxLines); y += 13)
      for (int x = 0; x + 16 <= 640 && n <= static_cast<int>(ScreenTexts::kMaxLines); x += 16, ++n)
        Draw(texts, video, page, x, y, "a");
  EXPECT_EQ(texts.size(), ScreenTexts::kMaxLines);
  // The very first line, at the top left of page 0, went; its right neighbour stayed.
  const std::vector<ShownLine> shown = texts.Shown(video, 0);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0].x, 16);
  EXPECT_EQ(shown[0].y, 0);
}

}  // namespace
}  // namespace talmo

// The nine help pages of the consultant, one for each of its first nine
// menu items: marked-up lines drawn one under the other in a panel whose
// height follows from the number of lines.
#pragma once

namespace talmo {

struct HelpPage {
  int lineCount;
  int bottom;        // lower edge of the panel (it spans x 45 to 594 from y 0)
  int textX, textY;  // where the first line starts
  const char* const* lines;
};

constexpr int kHelpPages = 9;

// The page of consultant item `item`, 1 to 9.
const HelpPage& HelpPageOf(int item);

}  // namespace talmo

// The colour roles of the screens: which colour numbers panels, boxes, notes
// and 3D edges are drawn in. Start-up sets them from the configuration and
// the adapter; screens switch lightColour and shadowColour for their own
// look. Values are colour numbers before the monochrome mapping.
#pragma once

namespace talmo {

struct ColourRoles {
  int panelColour = 6;        // menu panel fill
  int accentColour = 14;      // highlight partner and screw colour
  int boxInkColour = 1;       // text and frame of message boxes
  int boxPaperColour = 10;    // fill of the training message boxes
  int notePaperColour = 11;   // fill of the rebuke box and answer panels
  int answerPaperColour = 14; // answer panel and its confirmation question
  int answerInkColour = 0;    // text and frame of the answer panel
  int lightColour = 15;       // light edges of 3D frames
  int shadowColour = 15;      // dark edges of 3D frames
};

// The colour roles of the toolkit's record.
ColourRoles& colourRoles();

// The start-up values of the roles for the adapter: on the monochrome
// adapter the panel is 6, the accent 4 and the papers 11, whatever the
// configuration says.
ColourRoles StartupColourRoles(bool monoDisplay, int panelColour = 6, int accentColour = 14);

// Keeps lightColour at `colour` for the guard's lifetime (the help system
// is always shown with white light edges).
class LightColourScope {
 public:
  explicit LightColourScope(int colour) : saved_(colourRoles().lightColour) { colourRoles().lightColour = colour; }
  ~LightColourScope() { colourRoles().lightColour = saved_; }
  LightColourScope(const LightColourScope&) = delete;
  LightColourScope& operator=(const LightColourScope&) = delete;

 private:
  int saved_;
};

}  // namespace talmo

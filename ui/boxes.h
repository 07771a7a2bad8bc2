// Boxes on top of the field drawer: the message box that saves the screen
// under it, the input box with its black entry area and drop shadow, boxes of
// several text lines, panels with screw heads at the corners, and the two
// fixed prompts. A box is undone only by its caller putting the saved image
// back (RestoreUnder); nothing here remembers which boxes are open.
//
// Each box is described by a Box (field.h), for example a note centred on
// the screen:
//   const Box note{{x1, 230, maxX - x1, 275}, textX, 242, text,
//                  MessageBoxStyle(colourRoles().notePaperColour)};
//   ShowMessageBox(note, buffer.image);  // a ScopedSaveBuffer frees it
//   ...
//   RestoreUnder(note.rect.x1, note.rect.y1, buffer.image);
#pragma once

#include <cstdint>
#include <span>

#include "platform/graphics.h"
#include "ui/field.h"

namespace talmo {

// Clamps the rectangle to the screen and saves the screen under it into
// `buffer`: the same buffer again when the saved width and height are
// unchanged, else the old one freed and one of the graphics layer's image
// size allocated.
void SaveUnder(int x1, int y1, int x2, int y2, ImageBuffer*& buffer);
// Puts a saved image back with its top left at (x, y) clamped to the screen,
// as SaveUnder clamped it; nothing for a null buffer.
void RestoreUnder(int x, int y, const ImageBuffer* buffer);
// Frees a save buffer and clears the pointer.
void FreeSaveBuffer(ImageBuffer*& buffer);

// A save buffer that lives as long as its owner, a box or dialog or the
// toolkit's record: freed however the box is left, an exit that unwinds
// through it included.
struct ScopedSaveBuffer {
  ImageBuffer* image = nullptr;
  ScopedSaveBuffer() = default;
  ScopedSaveBuffer(const ScopedSaveBuffer&) = delete;
  ScopedSaveBuffer& operator=(const ScopedSaveBuffer&) = delete;
  ScopedSaveBuffer(ScopedSaveBuffer&& other) noexcept : image(other.image) { other.image = nullptr; }
  ScopedSaveBuffer& operator=(ScopedSaveBuffer&& other) noexcept {
    if (this != &other) {
      FreeSaveBuffer(image);
      image = other.image;
      other.image = nullptr;
    }
    return *this;
  }
  ~ScopedSaveBuffer() { FreeSaveBuffer(image); }
};

// The save buffer of the message boxes of the training and prompt screens,
// in the toolkit's record. Freed at the end of work by the main driver.
ImageBuffer*& boxSaveBuffer();

// SaveUnder the box's rectangle, then the field. The caller puts the screen
// back with RestoreUnder(box.rect.x1, box.rect.y1, buffer).
void ShowMessageBox(const Box& box, ImageBuffer*& buffer);

// A field with a black entry area, with a shadow in lightColour at its lower
// right when `shadow` and the box leaves room. The box is clamped to the
// screen and the entry area into the box; the input box saves the screen
// under the box first, the panel does not.
void ShowInputBox(const Box& box, const Rect& entry, bool shadow, ImageBuffer*& buffer);
void DrawInputPanel(const Box& box, const Rect& entry, bool shadow);

// A field and lines of text over it, line i from (textX, textY + i *
// lineStep); a null line is left out. The box's own text, normally none, is
// drawn as a field's. The lines box is clamped to the screen, saves what is
// under it and clips the lines to its rectangle from textX on; the panel
// clips them to the frame's text window.
void ShowTextLinesBox(const Box& box, std::span<const char* const> lines, int lineStep,
                      ImageBuffer*& buffer);
void DrawTextLinesPanel(const Box& box, std::span<const char* const> lines, int lineStep);

// A screw head's colours.
struct ScrewColours {
  int rim = 0;         // the light upper-left rim
  int slot = 0;
  int shade = 0;       // the dark lower-right rim
  int highlight = 11;  // the glint in the slot
};

// The screws of the screens' panels: accentColour, shaded in 8.
ScrewColours PanelScrews();

// A field without text and a screw head insetX, insetY in from each corner,
// as the screens have them:
//   DrawPanel({0, 46, maxX, 231}, PanelStyle(), 13, 9, PanelScrews());
void DrawPanel(const Rect& rect, const FieldStyle& style, int insetX, int insetY,
               const ScrewColours& screws);
// A screw head 9 x 7 around (x, y).
void DrawScrew(int x, int y, const ScrewColours& colours);

// "Нажмите какую-либо клавишу" at y, until a key; then the screen is put back.
void ShowPressAnyKey(int y);
// The rebuke for trying to skip an answer, saved in boxSaveBuffer; returns
// the box's left edge, where the caller puts the saved screen back (at y 230).
int ShowNoEscape();

}  // namespace talmo

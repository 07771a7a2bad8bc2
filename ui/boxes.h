// Boxes on top of the field drawer: the message box that saves the screen
// under it, the input box with its black entry area and drop shadow, boxes of
// several text lines, panels with screw heads at the corners, and the two
// fixed prompts. A box is undone only by its caller putting the saved image
// back (RestoreUnder); nothing here remembers which boxes are open.
#pragma once

#include <cstdint>

#include "platform/graphics.h"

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

void ShowMessageBox(int x1, int y1, int x2, int y2, int textX, int textY, const char* text,
                    int frameType, int textColour, int fillColour, int frameColour,
                    ImageBuffer*& buffer);

// A field with a black entry area (ex1, ey1)-(ex2, ey2), with a shadow in
// lightColour at its lower right when `shadow` and the box leaves room.
void ShowInputBox(int x1, int y1, int x2, int y2, int textX, int textY, const char* text,
                  int frameType, int textColour, int fillColour, int frameColour, int ex1,
                  int ey1, int ex2, int ey2, bool shadow, ImageBuffer*& buffer);
void DrawInputPanel(int x1, int y1, int x2, int y2, int textX, int textY, const char* text,
                    int frameType, int textColour, int fillColour, int frameColour, int ex1,
                    int ey1, int ex2, int ey2, bool shadow);

// A field with `count` lines, line i at (textX, textY + i * lineStep).
void ShowTextLinesBox(int x1, int y1, int x2, int y2, int textX, int textY, int count,
                      const char* const lines[], int lineStep, int frameType, int textColour,
                      int fillColour, int frameColour, ImageBuffer*& buffer);
void DrawTextLinesPanel(int x1, int y1, int x2, int y2, int textX, int textY, int count,
                        const char* const lines[], int lineStep, int frameType, int textColour,
                        int fillColour, int frameColour);

// A field without text and a screw head inset (insetX, insetY) from each
// corner, in (screwColour, 0, screwShade, 11).
void DrawPanel(int x1, int y1, int x2, int y2, int frameType, int textColour, int fillColour,
               int frameColour, int insetX, int insetY, int screwColour, int screwShade);
// A screw head 9 x 7 around (x, y): upper-left rim c1, slot c2, lower-right
// rim c3, highlight in the slot c4.
void DrawScrew(int x, int y, int c1, int c2, int c3, int c4);

// "Нажмите какую-либо клавишу" at y, until a key; then the screen is put back.
void ShowPressAnyKey(int y);
// The rebuke for trying to skip an answer, saved in boxSaveBuffer; returns
// the box's left edge, where the caller puts the saved screen back (at y 230).
int ShowNoEscape();

}  // namespace talmo

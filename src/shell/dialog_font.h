#pragma once
// Fonts and widths for the controls of the shell's dialogs: a holder that
// gives one control a font of a font set at its monitor's density, and the
// widening of a check box or radio button to its text.
#include "platform/dialog_control.h"
#include "platform/font_desc.h"

// The pixel height of a font of `size` pixels at 96 DPI on a monitor of
// `dpi`, truncated.
int dialog_font_height(int size, int dpi);

class DialogFont {
 public:
  DialogFont() = default;
  ~DialogFont();
  DialogFont(const DialogFont&) = delete;
  DialogFont& operator=(const DialogFont&) = delete;

  // Gives the control a font made from the description at `size` pixels at
  // 96 DPI. The control that had the holder's font before falls back to the
  // toolkit's font and that font is deleted. 0 when the control is gone or
  // the font cannot be made, else the control's answer.
  LRESULT Set(dialog_control& control, const FontDesc& desc, int size);
  // Forgets the control and deletes the font (the dialog is closing).
  void Release();

 private:
  dialog_control* control_ = nullptr;
  dialog_font* font_ = nullptr;
};

// Widens the control to its height plus its text's width, keeping its
// position and height; true when it was resized.
bool FitControlToText(dialog_control& control);

/*
 * Lends one control at a time a font scaled to its monitor, holding control and font together so
 * that both are let go in one step, and widens controls to their text.
 */
#include "shell/dialog_font.h"

#include <utility>

// Size 15 at 120 DPI is 18.75 and becomes 18.
int dialog_font_height(int size, int dpi) { return int(size * (dpi / 96.0)); }

DialogFont::~DialogFont() { Release(); }

void DialogFont::Release()
{
  // The control must leave the font before the font is deleted.
  if (control_ && control_->is_window()) control_->set_font(nullptr);
  control_ = nullptr;
  delete_dialog_font(std::exchange(font_, nullptr));
}

LRESULT DialogFont::Set(dialog_control& control, const FontDesc& desc, int size)
{
  Release();
  if (!control.is_window()) return 0;
  LOGFONTW font = desc.font;
  font.lfHeight = dialog_font_height(size, control.vertical_dpi());
  font_ = create_dialog_font(font);
  if (!font_) return 0;
  control_ = &control;
  return control.set_font(font_);
}

bool FitControlToText(dialog_control& control)
{
  int text_width = 0;
  if (!control.measure_text(text_width)) return false;
  const RECT r = control.rect();
  const int height = r.bottom - r.top;
  control.resize(height + text_width, height);
  return true;
}

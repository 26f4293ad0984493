#pragma once
// A control of a dialog window as the shell's dialog helpers see it: whether
// it still exists, the density of its monitor, its font, its text's width and
// its rectangle. The GTK controls of our dialogs implement it.
#include "platform/font_desc.h"
#include "platform/win_types.h"

#include <memory>

// A font made for controls; opaque outside the toolkit.
struct dialog_font;

// The font of a description at its own height (pixels); null when the
// toolkit cannot make it.
dialog_font* create_dialog_font(const LOGFONTW& font);
void delete_dialog_font(dialog_font* font);

class dialog_control {
 public:
  virtual ~dialog_control() = default;
  // False once the control was destroyed.
  virtual bool is_window() const = 0;
  // Dots per inch of the monitor that holds it, vertically.
  virtual int vertical_dpi() const = 0;
  // Uses the font from now on; null puts the toolkit's own font back.
  // Nonzero when the control took it.
  virtual LRESULT set_font(dialog_font* font) = 0;
  // The width of its text in its own font; false when it cannot be measured.
  virtual bool measure_text(int& width) const = 0;
  // Its rectangle in its parent's client coordinates.
  virtual RECT rect() const = 0;
  virtual void resize(int width, int height) = 0;
};

// A GTK widget as a control; the widget may be destroyed before it.
std::unique_ptr<dialog_control> make_gtk_dialog_control(void* widget);

/*
 * Implements dialog_control over a GTK widget that may vanish first. A weak pointer nulls widget_
 * when GTK destroys the widget, and the methods check it before use. Fonts are kept as CSS text;
 * set_font turns that text into a style provider owned by the control.
 */
#include "platform/dialog_control.h"

#include "platform/gtk_display.h"

#include <gtk/gtk.h>

#include <string>

struct dialog_font {
  std::string css;
};

dialog_font* create_dialog_font(const LOGFONTW& font)
{
  if (font.lfHeight == 0) return nullptr;
  // Either sign is taken as a pixel size: -12 and 12 both give 12px.
  const int height = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
  std::string css =
      "* { font-family: \"" + gtk_text(face_name_of(font)) + "\"; font-size: " + std::to_string(height) + "px;";
  if (font.lfWeight >= 600) css += " font-weight: bold;";
  if (font.lfItalic) css += " font-style: italic;";
  css += " }";
  return new dialog_font{css};
}

void delete_dialog_font(dialog_font* font) { delete font; }

namespace {

class gtk_dialog_control : public dialog_control {
 public:
  explicit gtk_dialog_control(GtkWidget* widget) : widget_(widget)
  {
    // GTK writes null into widget_ itself, so this object must stay at one address for as long as
    // the registration lasts.
    if (widget_) g_object_add_weak_pointer(G_OBJECT(widget_), reinterpret_cast<gpointer*>(&widget_));
  }
  ~gtk_dialog_control() override
  {
    // Without this GTK would later write into the freed object.
    if (widget_) g_object_remove_weak_pointer(G_OBJECT(widget_), reinterpret_cast<gpointer*>(&widget_));
    if (provider_) g_object_unref(provider_);
  }
  bool is_window() const override { return widget_ != nullptr; }
  int vertical_dpi() const override
  {
    GdkScreen* screen = widget_ ? gtk_widget_get_screen(widget_) : gdk_screen_get_default();
    const double dpi = screen ? gdk_screen_get_resolution(screen) : -1.0;
    // GDK reports -1 when no resolution is set, which ends up as 96 here.
    return dpi > 0 ? int(dpi) : 96;
  }
  LRESULT set_font(dialog_font* font) override
  {
    if (!widget_) return 0;
    GtkStyleContext* style = gtk_widget_get_style_context(widget_);
    // The old provider goes first, otherwise its rules would stay on the widget beside the new
    // ones. With a null font this removal is all that is needed.
    if (provider_) {
      gtk_style_context_remove_provider(style, GTK_STYLE_PROVIDER(provider_));
      g_object_unref(provider_);
      provider_ = nullptr;
    }
    if (!font) return 1;
    provider_ = gtk_css_provider_new();
    if (!gtk_css_provider_load_from_data(provider_, font->css.c_str(), -1, nullptr)) return 0;
    gtk_style_context_add_provider(style, GTK_STYLE_PROVIDER(provider_), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    return 1;
  }
  bool measure_text(int& width) const override
  {
    if (!widget_ || !GTK_IS_BUTTON(widget_)) return false;
    const char* label = gtk_button_get_label(GTK_BUTTON(widget_));
    // A fresh layout carries the widget's current font, so the width follows an earlier set_font.
    // It belongs to this function and is released below.
    PangoLayout* layout = gtk_widget_create_pango_layout(widget_, label ? label : "");
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    return true;
  }
  RECT rect() const override
  {
    GtkAllocation a{};
    if (widget_) gtk_widget_get_allocation(widget_, &a);
    return RECT{a.x, a.y, a.x + a.width, a.y + a.height};
  }
  void resize(int width, int height) override
  {
    // This sets a minimum size request; the container may still allocate more, and rect reports
    // the allocation.
    if (widget_) gtk_widget_set_size_request(widget_, width, height);
  }

 private:
  GtkWidget* widget_;
  GtkCssProvider* provider_ = nullptr;
};

}  // namespace

std::unique_ptr<dialog_control> make_gtk_dialog_control(void* widget)
{
  return std::make_unique<gtk_dialog_control>(static_cast<GtkWidget*>(widget));
}

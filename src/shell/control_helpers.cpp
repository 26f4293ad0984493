/*
 * Works on plain GTK widgets behind void pointers, and the functions that take them check for null
 * before touching them. A balloon's text is stored on its widget under one key, which both marks
 * the widget as done and feeds the query handler later. The drop-down helper measures the entries
 * in the widget's own font.
 */
#include "shell/control_helpers.h"

#include "platform/gtk_display.h"
#include "shell/settings.h"

#include <gtk/gtk.h>

#include <string>

namespace {

constexpr const char* kTooltipKey = "control-helpers-tooltip";

gboolean query_tooltip(GtkWidget* widget, gint, gint, gboolean, GtkTooltip* tooltip, gpointer)
{
  // The setting is read at each query, so switching it works at once for balloons already
  // attached.
  if (settings::BalloonEnable == 0) return FALSE;
  const auto* text = static_cast<const std::string*>(g_object_get_data(G_OBJECT(widget), kTooltipKey));
  if (!text || text->empty()) return FALSE;
  gtk_tooltip_set_text(tooltip, text->c_str());
  return TRUE;
}

}  // namespace

void AttachTooltip(void* control, const char16_t* text)
{
  GtkWidget* widget = static_cast<GtkWidget*>(control);
  if (!widget || g_object_get_data(G_OBJECT(widget), kTooltipKey)) return;
  // The widget owns the string: GTK calls the deleter when the widget's data is cleared. A null
  // text is stored as an empty one, which still counts as attached, so a later call cannot replace
  // it.
  g_object_set_data_full(G_OBJECT(widget), kTooltipKey, new std::string(gtk_text(text ? text : u"")),
                         [](gpointer p) { delete static_cast<std::string*>(p); });
  gtk_widget_set_has_tooltip(widget, TRUE);
  g_signal_connect(widget, "query-tooltip", G_CALLBACK(query_tooltip), nullptr);
}

int EnableTabPageTheme(void* page)
{
  GtkWidget* widget = static_cast<GtkWidget*>(page);
  if (!widget || !GTK_IS_CONTAINER(widget)) return 0;
  gtk_container_set_border_width(GTK_CONTAINER(widget), 8);
  gtk_style_context_add_class(gtk_widget_get_style_context(widget), GTK_STYLE_CLASS_BACKGROUND);
  return 1;
}

bool FitComboDropWidth(void* combo_box)
{
  GtkWidget* widget = static_cast<GtkWidget*>(combo_box);
  if (!widget || !GTK_IS_COMBO_BOX(widget)) return false;
  GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(widget));
  GtkTreeIter it;
  if (!model || !gtk_tree_model_get_iter_first(model, &it)) return false;
  int widest = 0;
  PangoLayout* layout = gtk_widget_create_pango_layout(widget, "");
  do {
    gchar* item = nullptr;
    // Column 0 has to hold strings. GTK hands out a copy, which is why each item is freed.
    gtk_tree_model_get(model, &it, 0, &item, -1);
    pango_layout_set_text(layout, item ? item : "", -1);
    g_free(item);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    if (width > widest) widest = width;
  } while (gtk_tree_model_iter_next(model, &it));
  g_object_unref(layout);
  GtkWidget* scroll_bar = gtk_scrollbar_new(GTK_ORIENTATION_VERTICAL, nullptr);
  // A new widget has only a floating reference; sinking it makes the later unref destroy this
  // scroll bar, which exists just to be measured.
  g_object_ref_sink(scroll_bar);
  int arrow = 0;
  gtk_widget_get_preferred_width(scroll_bar, &arrow, nullptr);
  g_object_unref(scroll_bar);
  // With a longest entry of 95 pixels and a bar of 14, a list 100 wide is widened and one 109 wide
  // is not. The allocated width means something only once the list has been laid out.
  if (gtk_widget_get_allocated_width(widget) >= widest + arrow) return false;
  gtk_combo_box_set_popup_fixed_width(GTK_COMBO_BOX(widget), FALSE);
  return true;
}

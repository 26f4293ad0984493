// Finding the dialogs and controls of the display tests.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <vector>

// The visible dialog shown last, or null.
inline GtkWidget* shown_dialog()
{
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* dialog = nullptr;
  for (GList* w = windows; w; w = w->next)
    if (GTK_IS_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data))) dialog = GTK_WIDGET(w->data);
  g_list_free(windows);
  return dialog;
}

// The first widget of the type in the tree below `widget`, itself included.
inline GtkWidget* find_widget(GtkWidget* widget, GType type)
{
  if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type)) return widget;
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  GtkWidget* found = nullptr;
  for (GList* c = children; c && !found; c = c->next) found = find_widget(GTK_WIDGET(c->data), type);
  g_list_free(children);
  return found;
}

// Every widget of the type in the tree below `widget`, in packing order.
inline void find_widgets(GtkWidget* widget, GType type, std::vector<GtkWidget*>& found)
{
  if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type)) found.push_back(widget);
  if (!GTK_IS_CONTAINER(widget)) return;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* c = children; c; c = c->next) find_widgets(GTK_WIDGET(c->data), type, found);
  g_list_free(children);
}

// The 0xRRGGBB colour of a point of a widget, drawn as the toolkit draws it.
inline uint32_t drawn_pixel(GtkWidget* widget, int x, int y)
{
  const int width = gtk_widget_get_allocated_width(widget), height = gtk_widget_get_allocated_height(widget);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  gtk_widget_draw(widget, cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                      cairo_image_surface_get_stride(surface) * y);
  const uint32_t pixel = row[x] & 0xFFFFFF;
  cairo_surface_destroy(surface);
  return pixel;
}

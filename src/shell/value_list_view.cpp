/*
 * Shows a list of values in one GTK window, whose state is a single static object shared by the
 * functions here. Opening builds the rows with zero values, refreshing fills in the two value
 * columns by row position, and the window's "destroy" signal resets the state so that it can be
 * opened again.
 */
#include "shell/value_list_view.h"

#include <gtk/gtk.h>

#include <utility>

#include "platform/gtk_display.h"

namespace {

// These are the store's column numbers, so their order must match the types passed to
// `gtk_list_store_new`; `kColumns` is their count.
enum column { kNumber, kName, kDecimal, kHexadecimal, kComment, kColumns };

struct value_list_window {
  GtkWidget* window = nullptr;
  GtkListStore* store = nullptr;
  std::function<void()> closed;
};

value_list_window& viewer()
{
  static value_list_window state;
  return state;
}

void on_destroy(GtkWidget*, gpointer)
{
  value_list_window& v = viewer();
  // The state is cleared before the callback runs, so the callback may open a new window.
  v.window = nullptr;
  // This drops the reference from `gtk_list_store_new`; the tree view holds one of its own.
  if (v.store) g_object_unref(v.store);
  v.store = nullptr;
  // The callback is moved out first, so that a new one set during the call is not overwritten.
  if (auto closed = std::exchange(v.closed, {})) closed();
}

void add_column(GtkTreeView* view, const char* title, int index, int width, bool visible)
{
  GtkCellRenderer* text = gtk_cell_renderer_text_new();
  GtkTreeViewColumn* c = gtk_tree_view_column_new_with_attributes(title, text, "text", index, nullptr);
  // With a fixed width, longer values do not shift the columns on a refresh.
  gtk_tree_view_column_set_sizing(c, GTK_TREE_VIEW_COLUMN_FIXED);
  gtk_tree_view_column_set_fixed_width(c, width);
  gtk_tree_view_column_set_resizable(c, TRUE);
  gtk_tree_view_column_set_visible(c, visible ? TRUE : FALSE);
  gtk_tree_view_append_column(view, c);
}

}  // namespace

bool open_value_list_view(const std::vector<value_list_row>& rows, std::function<void()> closed)
{
  value_list_window& v = viewer();
  // A second open while the window exists returns false, leaves its rows alone and drops the new
  // callback uncalled.
  if (v.window || !gtk_display_available()) return false;
  v.store = gtk_list_store_new(kColumns, G_TYPE_INT, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    GtkTreeIter row;
    gtk_list_store_append(v.store, &row);
    // The store copies the strings, so the temporary comment text may end with this statement. The
    // -1 ends the argument list.
    gtk_list_store_set(v.store, &row, kNumber, int(i), kName, rows[i].name.c_str(), kDecimal, "0", kHexadecimal,
                       "00000000", kComment, gtk_text(rows[i].comment).c_str(), -1);
  }
  v.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(v.window), "Value List");
  gtk_window_set_default_size(GTK_WINDOW(v.window), 480, 300);
  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  GtkWidget* list = gtk_tree_view_new_with_model(GTK_TREE_MODEL(v.store));
  auto* view = GTK_TREE_VIEW(list);
  add_column(view, "No.", kNumber, 0, false);
  add_column(view, "Name", kName, 120, true);
  add_column(view, "Dec", kDecimal, 40, true);
  add_column(view, "Hex", kHexadecimal, 80, true);
  add_column(view, "Comment", kComment, 200, true);
  gtk_container_add(GTK_CONTAINER(scroller), list);
  gtk_container_add(GTK_CONTAINER(v.window), scroller);
  v.closed = std::move(closed);
  g_signal_connect(v.window, "destroy", G_CALLBACK(on_destroy), nullptr);
  gtk_widget_show_all(v.window);
  return true;
}

void refresh_value_list_view(const std::vector<std::pair<std::string, std::string>>& values)
{
  value_list_window& v = viewer();
  // Without an open window there is no store, and the values are dropped.
  if (!v.store) return;
  GtkTreeIter row;
  gboolean more = gtk_tree_model_get_iter_first(GTK_TREE_MODEL(v.store), &row);
  // The loop ends with the shorter of rows and values; rows beyond the values keep their old text.
  for (std::size_t i = 0; more && i < values.size(); ++i) {
    gtk_list_store_set(v.store, &row, kDecimal, values[i].first.c_str(), kHexadecimal, values[i].second.c_str(), -1);
    more = gtk_tree_model_iter_next(GTK_TREE_MODEL(v.store), &row);
  }
}

bool value_list_view_open() { return viewer().window != nullptr; }

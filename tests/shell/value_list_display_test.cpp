// The value list on a real (virtual) display: the window "Value List" shows
// one row per variable with its comment, takes new values, and tells its
// owner when the player closes it.
#include "platform/gtk_display.h"
#include "shell/value_list_view.h"
#include "display_helpers.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Walks the toplevel windows and compares titles. A window may have no title, and building a
// std::string from null is undefined, hence the check before the comparison. The caller owns the
// returned list but not the windows in it, so only the list is freed. Null means no window
// matched.
GtkWidget* value_list_window()
{
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* w = windows; w; w = w->next) {
    const char* title = gtk_window_get_title(GTK_WINDOW(w->data));
    if (title && std::string(title) == "Value List") found = GTK_WIDGET(w->data);
  }
  g_list_free(windows);
  return found;
}

std::string cell(GtkTreeModel* model, int row, int column)
{
  GtkTreeIter iter;
  if (!gtk_tree_model_iter_nth_child(model, &iter, nullptr, row)) return "<none>";
  gchar* text = nullptr;
  gtk_tree_model_get(model, &iter, column, &text, -1);
  std::string out = text ? text : "";
  g_free(text);
  return out;
}

TEST(ValueListOnADisplay, RowsValuesAndClosing)
{
  ASSERT_TRUE(gtk_display_available());
  bool closed = false;
  ASSERT_TRUE(open_value_list_view({{"TrialVisits", u"times entered"}, {"Result", u"the last row"}},
                                   [&closed] { closed = true; }));
  EXPECT_TRUE(value_list_view_open());
  EXPECT_FALSE(open_value_list_view({}, {}));  // one at a time
  // Values are matched to variables by position: the first pair lands in row 0, its parts in
  // columns 2 and 3.
  refresh_value_list_view({{"2", "00000002"}, {"-1", "ffffffff"}});
  pump_toolkit_events();

  GtkWidget* window = value_list_window();
  ASSERT_NE(window, nullptr);
  GtkWidget* list = find_widget(window, GTK_TYPE_TREE_VIEW);
  ASSERT_NE(list, nullptr);
  GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(list));
  EXPECT_EQ(gtk_tree_model_iter_n_children(model, nullptr), 2);
  EXPECT_EQ(cell(model, 0, 1), "TrialVisits");
  EXPECT_EQ(cell(model, 0, 2), "2");
  EXPECT_EQ(cell(model, 1, 3), "ffffffff");
  EXPECT_EQ(cell(model, 1, 4), "the last row");
  EXPECT_FALSE(gtk_tree_view_column_get_visible(gtk_tree_view_get_column(GTK_TREE_VIEW(list), 0)));

  // Destroying the window takes the place of the player closing it.
  gtk_widget_destroy(window);
  pump_toolkit_events();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(value_list_view_open());
}

}  // namespace

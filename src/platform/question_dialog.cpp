/*
 * Builds a GTK dialog from the layout, waits in gtk_dialog_run for an answer and reduces every
 * response to IDYES or IDNO. The dialog lives only for the call and is destroyed before the answer
 * is returned.
 */
#include "platform/question_dialog.h"

#include "platform/gtk_display.h"
#include "platform/gtk_menu_item.h"
#include "platform/message_box.h"

#include <gtk/gtk.h>

namespace {

// About 148 by 52 dialog units of the desktop's dialog font.
constexpr int kQuestionWidth = 260, kQuestionHeight = 98;

// The provider is attached to this one widget's style context, so the rest of the dialog keeps the
// desktop's theme.
void paint_white(GtkWidget* widget)
{
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, "* { background-color: #ffffff; color: #000000; }", -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(css),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The style context holds its own reference to the provider.
  g_object_unref(css);
}

}  // namespace

int run_question_dialog(const question_dialog_layout& layout)
{
  if (!gtk_display_available()) return 0;
  GtkWidget* dialog = gtk_dialog_new();
  GtkWindow* window = GTK_WINDOW(dialog);
  gtk_window_set_title(window, gtk_text(layout.title).c_str());
  gtk_window_set_modal(window, TRUE);
  gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  gtk_window_set_resizable(window, FALSE);
  gtk_window_set_skip_taskbar_hint(window, TRUE);
  gtk_window_set_default_size(window, kQuestionWidth, kQuestionHeight);
  if (GdkPixbuf* icon = new_icon_pixbuf(layout.icon)) {
    gtk_window_set_icon(window, icon);
    g_object_unref(icon);
  }

  GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
  gtk_container_set_border_width(GTK_CONTAINER(area), 0);
  // The label's margin of 14 lies outside the label, so it is the event box around it that paints
  // the white out to the edges.
  GtkWidget* band = gtk_event_box_new();
  paint_white(band);
  GtkWidget* question = gtk_label_new(gtk_text(layout.question).c_str());
  gtk_label_set_line_wrap(GTK_LABEL(question), TRUE);
  g_object_set(question, "margin", 14, nullptr);
  gtk_container_add(GTK_CONTAINER(band), question);
  gtk_box_pack_start(GTK_BOX(area), band, TRUE, TRUE, 0);

  gtk_dialog_add_button(GTK_DIALOG(dialog), gtk_text(popup_menu_label(layout.yes)).c_str(), IDYES);
  GtkWidget* no = gtk_dialog_add_button(GTK_DIALOG(dialog), gtk_text(popup_menu_label(layout.no)).c_str(), IDNO);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), IDNO);
  gtk_widget_show_all(dialog);
  gtk_widget_grab_focus(no);
  const int response = gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  while (gtk_events_pending()) gtk_main_iteration();
  // The close box and Escape give GTK_RESPONSE_DELETE_EVENT, which ends up as IDNO here.
  return response == IDYES ? IDYES : IDNO;
}

/*
 * Builds a modal GTK dialog from text lines and two buttons, runs it and returns the answer. The
 * buttons carry the DISPLAY_CHANGE values as their response ids, so an answer needs no
 * translation.
 */
#include "platform/display_change_dialog.h"

#include "platform/gtk_display.h"
#include "platform/message_box.h"

#include <gtk/gtk.h>

#include <cstdio>

int DisplayChangeDialog(const std::u16string& title, const display_change_texts& texts)
{
  const std::vector<std::u16string>& lines = texts.lines;
  // No widget may be created without a display, so this check comes before all GTK calls that
  // build the dialog.
  if (!gtk_display_available()) {
    std::fprintf(stderr, "DisplayChangeDialog \"%s\": %s -> %d\n", gtk_text(title).c_str(),
                 lines.empty() ? "" : gtk_text(lines.front()).c_str(), DISPLAY_CHANGE_RESUME);
    return DISPLAY_CHANGE_RESUME;
  }
  GtkWidget* dialog = gtk_dialog_new();
  gtk_window_set_title(GTK_WINDOW(dialog), gtk_text(title).c_str());
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
  gtk_container_set_border_width(GTK_CONTAINER(area), 12);
  gtk_box_set_spacing(GTK_BOX(area), 8);
  for (const std::u16string& line : lines) {
    GtkWidget* label = gtk_label_new(gtk_text(line).c_str());
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
    gtk_box_pack_start(GTK_BOX(area), label, FALSE, FALSE, 0);
  }
  gtk_dialog_add_button(GTK_DIALOG(dialog), gtk_text(texts.resume).c_str(), DISPLAY_CHANGE_RESUME);
  gtk_dialog_add_button(GTK_DIALOG(dialog), gtk_text(texts.quit).c_str(), DISPLAY_CHANGE_QUIT);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), DISPLAY_CHANGE_RESUME);
  gtk_widget_show_all(dialog);
  const int response = gtk_dialog_run(GTK_DIALOG(dialog));
  // Pending events are run after the destroy so that the window really leaves the screen before
  // the caller goes on.
  gtk_widget_destroy(dialog);
  while (gtk_events_pending()) gtk_main_iteration();
  // Closing the window gives one of GTK's own negative responses, which is turned into IDCANCEL.
  return response == DISPLAY_CHANGE_RESUME || response == DISPLAY_CHANGE_QUIT ? response : IDCANCEL;
}

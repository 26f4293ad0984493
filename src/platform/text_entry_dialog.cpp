/*
 * Builds a GTK dialog from scratch for each call, runs it in a nested main loop and destroys it
 * before returning. Strings go to GTK as UTF-8 and the edited text comes back as UTF-16. The
 * caller's text is written only after OK.
 */
#include "platform/text_entry_dialog.h"

#include "platform/gtk_display.h"
#include "platform/utf.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>

bool TextEntryDialog(const std::u16string& title, const std::u16string& prompt, std::u16string& text, int32_t limit,
                     int center_x, int center_y)
{
  if (!gtk_display_available()) {
    std::fprintf(stderr, "TextEntryDialog \"%s\": %s -> cancelled\n", gtk_text(title).c_str(),
                 gtk_text(prompt).c_str());
    return false;
  }
  GtkWidget* dialog = gtk_dialog_new_with_buttons(gtk_text(title).c_str(), nullptr, GTK_DIALOG_MODAL, "_OK",
                                                  GTK_RESPONSE_OK, "_Cancel", GTK_RESPONSE_CANCEL, nullptr);
  GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
  gtk_container_set_border_width(GTK_CONTAINER(area), 12);
  gtk_box_set_spacing(GTK_BOX(area), 8);
  GtkWidget* label = gtk_label_new(gtk_text(prompt).c_str());
  gtk_label_set_justify(GTK_LABEL(label), GTK_JUSTIFY_CENTER);
  gtk_box_pack_start(GTK_BOX(area), label, FALSE, FALSE, 0);
  GtkWidget* entry = gtk_entry_new();
  if (limit > 0) gtk_entry_set_max_length(GTK_ENTRY(entry), limit);
  gtk_entry_set_text(GTK_ENTRY(entry), gtk_text(text).c_str());
  // Enter in the field acts as OK; this needs both this flag and the default response set below.
  gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
  gtk_box_pack_start(GTK_BOX(area), entry, FALSE, FALSE, 0);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  gtk_widget_show_all(dialog);
  int width = 0, height = 0;
  // The size is read after the widgets are shown, so that it covers their layout when the dialog
  // is centred.
  gtk_window_get_size(GTK_WINDOW(dialog), &width, &height);
  gtk_window_move(GTK_WINDOW(dialog), center_x - width / 2, center_y - height / 2);
  // Closing the window yields another response than OK and so counts as cancel.
  const bool accepted = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
  if (accepted) {
    const char* edited = gtk_entry_get_text(GTK_ENTRY(entry));
    const size_t bytes = std::strlen(edited);
    // UTF-8 never has fewer bytes than UTF-16 has units, so this size suffices; the resize then
    // trims it. "é" is two bytes but one unit. The entry owns the edited string, so it is
    // converted before the dialog is destroyed.
    text.assign(bytes, u'\0');
    text.resize(utf8_to_utf16(edited, bytes, text.data(), text.size()));
  }
  gtk_widget_destroy(dialog);
  while (gtk_events_pending()) gtk_main_iteration();
  return accepted;
}

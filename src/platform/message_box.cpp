/*
 * Shows a modal GTK dialog and returns the Windows-style button number, or picks an answer without
 * asking when there is no display. The default answer is worked out in one function, which serves
 * both as the headless result and as the dialog's preselected button.
 */
#include "platform/message_box.h"

#include "platform/gtk_display.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>

// The low four bits choose the button set and the flags choose a position in it. For 0x103 the set
// is 3 (yes, no, cancel) and the index 1, so the answer is IDNO. An index past the last button
// falls to that last button.
int default_message_box_answer(UINT type)
{
  const UINT buttons = type & 0xF;
  const int default_index = (type & MB_DEFBUTTON3) ? 2 : (type & MB_DEFBUTTON2) ? 1 : 0;
  switch (buttons) {
    case MB_OKCANCEL:
      return default_index == 0 ? IDOK : IDCANCEL;
    case MB_YESNO:
      return default_index == 0 ? IDYES : IDNO;
    case MB_YESNOCANCEL:
      return default_index == 0 ? IDYES : default_index == 1 ? IDNO : IDCANCEL;
    default:
      return IDOK;
  }
}

int MessageBoxW(const std::u16string& text, const std::u16string& caption, UINT type)
{
  if (!gtk_display_available()) {
    const int answer = default_message_box_answer(type);
    std::fprintf(stderr, "MessageBox \"%s\": %s -> %d\n", gtk_text(caption).c_str(), gtk_text(text).c_str(), answer);
    return answer;
  }
  GtkMessageType kind = GTK_MESSAGE_OTHER;
  switch (type & 0xF0) {
    case MB_ICONERROR:
      kind = GTK_MESSAGE_ERROR;
      break;
    case MB_ICONQUESTION:
      kind = GTK_MESSAGE_QUESTION;
      break;
    case MB_ICONWARNING:
      kind = GTK_MESSAGE_WARNING;
      break;
    case MB_ICONINFORMATION:
      kind = GTK_MESSAGE_INFO;
      break;
    default:
      break;
  }
  GtkWidget* dialog =
      gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, kind, GTK_BUTTONS_NONE, "%s", gtk_text(text).c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), gtk_text(caption).c_str());
  const UINT buttons = type & 0xF;
  // The answers double as GTK response ids; GTK's own are negative, so the two can't collide.
  auto add = [dialog](const char* label, int answer) { gtk_dialog_add_button(GTK_DIALOG(dialog), label, answer); };
  if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) {
    add("_Yes", IDYES);
    add("_No", IDNO);
    if (buttons == MB_YESNOCANCEL) add("_Cancel", IDCANCEL);
  } else {
    add("_OK", IDOK);
    if (buttons == MB_OKCANCEL) add("_Cancel", IDCANCEL);
  }
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), default_message_box_answer(type));
  const int response = gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  while (gtk_events_pending()) gtk_main_iteration();
  // Closing the window counts as the mildest button on offer, so a yes/no box gives IDNO.
  if (response == GTK_RESPONSE_DELETE_EVENT) return buttons == MB_OK ? IDOK : (buttons == MB_YESNO ? IDNO : IDCANCEL);
  return response;
}

// The screen disguise's own question on a real (virtual) display, in
// English and in Japanese: the question stands on a white band above Yes
// and No, No is the default and has the focus, so Return answers No; a
// click on Yes answers Yes.
#include "platform/gtk_display.h"
#include "platform/message_box.h"
#include "platform/question_dialog.h"
#include "display_helpers.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// press_yes is the test's order to the timer; the rest is what the timer saw. The band flags start
// false, so a missing band fails the test.
struct seen_question {
  std::string title, question;
  std::vector<std::string> buttons;
  std::string default_button, focused_button;
  bool band_white = false, band_above_buttons = false;
  bool press_yes = false;
  // Counts ticks with the dialog mapped; the third one reads it.
  int looks = 0;
};

// A window may have no default or focus widget; that gives an empty string and a failed comparison
// instead of a null passed to GTK.
std::string label_of(GtkWidget* button) { return button ? gtk_button_get_label(GTK_BUTTON(button)) : ""; }

gboolean read_and_answer(gpointer data)
{
  seen_question& seen = *static_cast<seen_question*>(data);
  GtkWidget* dialog = shown_dialog();
  // A few ticks after it shows, the dialog has been laid out.
  if (!dialog || !gtk_widget_get_mapped(dialog) || ++seen.looks < 3) return G_SOURCE_CONTINUE;
  GtkWindow* window = GTK_WINDOW(dialog);
  seen.title = gtk_window_get_title(window);
  GtkWidget* question = find_widget(dialog, GTK_TYPE_LABEL);
  GtkWidget* band = question ? gtk_widget_get_parent(question) : nullptr;
  if (question) seen.question = gtk_label_get_text(GTK_LABEL(question));
  std::vector<GtkWidget*> buttons;
  find_widgets(dialog, GTK_TYPE_BUTTON, buttons);
  for (GtkWidget* button : buttons) seen.buttons.push_back(label_of(button));
  seen.default_button = label_of(gtk_window_get_default_widget(window));
  seen.focused_button = label_of(gtk_window_get_focus(window));
  // The label's parent has to be an event box, which can paint a background of its own; otherwise
  // both flags stay false.
  if (band && GTK_IS_EVENT_BOX(band) && !buttons.empty()) {
    // Samples near the band's corner and not in the middle, where the question's letters could be
    // hit.
    seen.band_white = drawn_pixel(band, 2, 2) == 0xFFFFFF;
    GtkAllocation band_place, button_place;
    gtk_widget_get_allocation(band, &band_place);
    gtk_widget_get_allocation(buttons.front(), &button_place);
    // The band's lower edge may touch the top of the first button but not pass it.
    seen.band_above_buttons = band_place.y + band_place.height <= button_place.y;
  }
  // The first button is Yes, as the expected order of labels has it. Without press_yes the default
  // widget is activated, as Return would do.
  if (seen.press_yes && !buttons.empty())
    gtk_button_clicked(GTK_BUTTON(buttons.front()));
  else
    gtk_window_activate_default(window);
  return G_SOURCE_REMOVE;
}

TEST(QuestionDialogOnADisplay, NoIsTheDefaultInEitherLanguage)
{
  ASSERT_TRUE(gtk_display_available());
  struct row {
    question_dialog_layout layout;
    std::string question, yes, no;
  };
  const std::vector<row> rows = {
      {{u"Untitled - Notepad", u"Restore?", u"&Yes", u"&No", {}}, "Restore?", "_Yes", "_No"},
      {{u"メモ帳", u"終了しますか？", u"はい(&Y)", u"いいえ(&N)", {}}, "終了しますか？", "はい(_Y)", "いいえ(_N)"},
  };
  for (const row& r : rows) {
    for (const bool press_yes : {false, true}) {
      seen_question seen;
      seen.press_yes = press_yes;
      // Added before the call below, which returns only when the dialog is answered. The timer
      // removes itself after answering, so it does not use seen once this pass of the loop is
      // over.
      g_timeout_add(50, read_and_answer, &seen);
      EXPECT_EQ(run_question_dialog(r.layout), press_yes ? IDYES : IDNO) << r.question;
      EXPECT_EQ(seen.title, gtk_text(r.layout.title));
      EXPECT_EQ(seen.question, r.question);
      EXPECT_EQ(seen.buttons, (std::vector<std::string>{r.yes, r.no}));
      EXPECT_EQ(seen.default_button, r.no) << r.question;
      EXPECT_EQ(seen.focused_button, r.no) << r.question;
      EXPECT_TRUE(seen.band_white) << r.question;
      EXPECT_TRUE(seen.band_above_buttons) << r.question;
    }
  }
}

}  // namespace

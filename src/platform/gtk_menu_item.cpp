/*
 * Builds GTK menu items from menu texts that carry "&" access keys and an optional shortcut after
 * a tab. The text is split at the tab: the front becomes a mnemonic label, the rest is parsed as
 * an accelerator and shown only, without being bound to an action.
 */
#include "platform/gtk_menu_item.h"

#include "platform/gtk_display.h"

#include <gtk/gtk.h>

#include <utility>

namespace {

void show_shortcut(GtkWidget* item, const std::u16string& text)
{
  std::string spec = gtk_text(text);
  // Rewrites the text into GTK's accelerator syntax: "Ctrl+Shift+F12" becomes
  // "<Control><Shift>F12".
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"Ctrl+", "<Control>"},
                                 {"Alt+", "<Alt>"},
                                 {"Shift+", "<Shift>"},
                                 {"Enter", "Return"}})
    if (const auto at = spec.find(from); at != std::string::npos) spec.replace(at, from.size(), to);
  guint key = 0;
  GdkModifierType modifiers{};
  gtk_accelerator_parse(spec.c_str(), &key, &modifiers);
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(item));
  // The key stays 0 when the text cannot be parsed, and the item then shows no shortcut.
  if (key != 0 && GTK_IS_ACCEL_LABEL(child)) gtk_accel_label_set_accel(GTK_ACCEL_LABEL(child), key, modifiers);
}

}  // namespace

// "A && &B_c" gives "A & _B__c"; a single "&" at the very end is dropped.
std::u16string popup_menu_label(const std::u16string& text)
{
  std::u16string out;
  const std::u16string shown = text.substr(0, text.find(u'\t'));
  for (size_t i = 0; i < shown.size(); ++i) {
    const char16_t c = shown[i];
    if (c == u'&') {
      if (i + 1 < shown.size() && shown[i + 1] == u'&') {
        out.push_back(u'&');
        ++i;
      } else if (i + 1 < shown.size()) {
        out.push_back(u'_');
      }
    } else if (c == u'_') {
      out += u"__";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

GtkWidget* new_gtk_menu_item(const std::u16string& text, bool checked)
{
  const std::string label = gtk_text(popup_menu_label(text));
  GtkWidget* item = nullptr;
  if (checked) {
    item = gtk_check_menu_item_new_with_mnemonic(label.c_str());
    // Ticked before the caller can connect a handler, so this change triggers none.
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), TRUE);
  } else {
    item = gtk_menu_item_new_with_mnemonic(label.c_str());
  }
  if (const auto tab = text.find(u'\t'); tab != std::u16string::npos) show_shortcut(item, text.substr(tab + 1));
  return item;
}

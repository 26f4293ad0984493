/*
 * Puts text on the GTK clipboard and starts xdg-open for links, files and folders.
 */
#include "platform/desktop.h"

#include "platform/gtk_display.h"

#include <gtk/gtk.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

std::string clipboard_text_utf8(const std::u16string& text)
{
  std::u16string kept;
  for (const char16_t c : text) {
    if (c == u'\0') break;
    if (c != u'\uFEFF') kept.push_back(c);
  }
  return gtk_text(kept);
}

bool set_clipboard_text(const std::u16string& text)
{
  if (!gtk_display_available()) return false;
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  if (!clipboard) return false;
  const std::string utf8 = clipboard_text_utf8(text);
  gtk_clipboard_set_text(clipboard, utf8.c_str(), int(utf8.size()));
  // Asks for the text to be kept by a clipboard manager, so that it can still be pasted after the
  // program ends.
  gtk_clipboard_store(clipboard);
  return true;
}

bool is_web_address(std::string_view text) { return text.starts_with("http:") || text.starts_with("https:"); }

bool open_with_desktop(const std::string& target)
{
  std::string program = "xdg-open";
  std::string argument = target;
  // posix_spawnp wants writable argument strings, hence the local copies.
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // The error comes back as the return value, not through errno. Zero only means that the process
  // started, not that the target was opened.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // The opener may outlive the game's interest in it; its exit is collected
  // so that it leaves no zombie behind.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

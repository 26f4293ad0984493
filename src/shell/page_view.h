#pragma once
// Settings pages on the screen (GTK 3): a page's controls built from its
// state and brought back in step after every action, the user's actions
// passed to the page. The configuration dialog and the launcher show their
// pages this way.
#include <functional>
#include <memory>
#include <string>

class config_page;
class page_widgets;
typedef struct _GtkWidget GtkWidget;
typedef struct _GtkCssProvider GtkCssProvider;

class page_view {
 public:
  // Shows the page's controls in the box; `ended` runs when an action of
  // the user ended the page.
  page_view(config_page& page, GtkWidget* box, std::function<void()> ended);
  ~page_view();
  page_view(const page_view&) = delete;
  page_view& operator=(const page_view&) = delete;

 private:
  std::unique_ptr<page_widgets> widgets_;
};

// A modal dialog window with a title, not resizable.
GtkWidget* new_page_dialog(const std::u16string& title);
// Destroys the window and lets the toolkit finish with it.
void close_page_dialog(GtkWidget* window);

// Opens the page, runs it as a modal dialog titled with its caption until it
// ends (Escape and the close box press its button 2), and closes it; false
// at once, with the page untouched, when there is no display.
bool run_page_dialog(config_page& page);

// The desktop's error sound; nothing without a display.
void error_beep();

// The interface font of the language for every control while it lives.
class interface_font {
 public:
  interface_font();
  ~interface_font();
  interface_font(const interface_font&) = delete;
  interface_font& operator=(const interface_font&) = delete;

 private:
  GtkCssProvider* css_;
};

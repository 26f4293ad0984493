#pragma once
// A modal progress window: a text, a bar and one cancel button. Another
// thread reports to it through its port; the window looks at the port
// every 50 ms and ends once a result has been posted there.
#include <functional>
#include <mutex>
#include <string>

class progress_port {
 public:
  // Each may be called from any thread.
  void set_text(std::u16string text);
  // Thousandths of the whole, 0 to 1000.
  void set_progress(int per_mille);
  void end(int result);

  struct state {
    std::u16string text;
    bool text_changed = false;
    int per_mille = 0;
    int result = 0;
  };
  // What was posted since the last look; `text_changed` is cleared.
  state take();

 private:
  std::mutex lock_;
  state state_;
};

struct progress_dialog_layout {
  std::u16string title;
  std::u16string cancel;
  // The window is up: work may now report through the port.
  std::function<void(void* window, progress_port& port)> opened;
  // The button, Escape or the close box; the window stays up.
  std::function<void()> cancel_pressed;
  // The window has ended; the port lives until this returns.
  std::function<void()> closed;
};

// The result the port ended it with; 0 without a display (nothing is shown
// and none of the layout's functions is called).
int run_progress_dialog(const progress_dialog_layout& layout);

#pragma once
// A page of the configuration dialog as its logic sees it: the state of its
// controls (checked, position, text, entries, enabled, shown) and the
// handlers of what the user does to them, by control id. The page keeps the
// settings in step with its controls; a view shows the controls and reports
// the user's actions through the user_* calls, so tests drive a page
// without any display.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A menu button drops down its items; choosing one is `user_choose`. A
// colour strip shows a colour at every density from none to full, above
// the control that follows it in its row and as wide as that control.
struct FontDesc;

enum class control_type : uint8_t { check, slider, edit, label, list, button, log_view, menu_button, colour_strip };

struct page_control {
  int id = 0;
  control_type type = control_type::label;
  // Controls of one row sit side by side, rows one below the other, in
  // the order they were added (which is also the tab order).
  int row = 0;
  std::u16string text;
  // Check box: 1 checked. Slider: its position. List: the selected entry,
  // -1 for none. Menu button: the item chosen last. Colour strip: its
  // colour as 0xAARRGGBB, the alpha marking the current density.
  int value = 0;
  int low = 0, high = 0;
  std::vector<std::u16string> items;
  std::u16string tooltip;
  bool enabled = true;
  bool visible = true;
  // Moved down by this many pixels.
  int shift = 0;
  // An edit box's longest text; 0 for no limit.
  int max_length = 0;
  // A font of its own, made at `font_size` pixels at 96 DPI; null for the
  // dialog's font.
  const FontDesc* font = nullptr;
  int font_size = 0;
  // The selection the page asked for in an edit box (the caret sits at its
  // end), consumed by the view; -1 while none is asked for.
  int select_from = -1, select_to = -1;
};

enum class scroll_code : uint8_t { track, released, other };

class config_page {
 public:
  virtual ~config_page() = default;
  // The page is made (its controls exist) and goes away.
  virtual void open() = 0;
  virtual void close() = 0;
  // A 10 ms tick while the page runs a timer.
  virtual bool wants_timer() const { return false; }
  virtual void tick() {}

  // What the user did: the control already holds the new state.
  void user_check(int id, bool checked);
  void user_press(int id);
  void user_type(int id, const std::u16string& text);
  void user_choose(int id, int index);
  void user_slide(int id, int position, scroll_code code);

  const std::vector<page_control>& controls() const { return controls_; }
  std::vector<page_control>& controls() { return controls_; }
  // The control of an id; null for an id the page does not have.
  page_control* find(int id);
  const page_control* find(int id) const;
  page_control& control(int id);

  // Runs a modal child dialog (a page of its own) and answers whether it
  // ended with OK; the view sets it. Without a view nothing runs: Cancel.
  std::function<bool(config_page& child)> run_modal;
  // The child dialog's caption and whether it has ended, with its answer.
  std::u16string caption;
  bool ended = false;
  bool ended_ok = false;

 protected:
  // Adds a control; the reference holds until the next one is added.
  page_control& add(int id, control_type type, int row, std::u16string text = {}, std::u16string tooltip = {});
  virtual void on_command(int id) = 0;
  virtual void on_scroll(int, scroll_code) {}
  void end(bool ok);

 private:
  std::vector<page_control> controls_;
};

// An edit box's text read as an unsigned number, as the system reads it:
// leading blanks skipped, digits up to the first other character; false
// when it starts with no digit. Numbers beyond 32 bits saturate.
bool read_unsigned(const std::u16string& text, uint32_t& value);
std::u16string decimal_text(int64_t value);

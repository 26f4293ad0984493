#pragma once
// The message page (41013): the message window's background colour (hue,
// saturation, value and density, with a strip that shows it), the display
// speed with a live sample, the message font, fast-forward and auto-advance,
// ruby, the colour of read messages and hiding the window's buttons. The
// colour and the speeds act at once; everything is stored when the page
// closes.
#include "platform/font_desc.h"
#include "shell/config_page.h"

#include <cstdint>
#include <functional>

struct auto_preset {
  // Its name: an interface text.
  int name_text;
  int32_t interval;
  int32_t unit;
};
// The five auto-advance presets, slowest first.
const auto_preset* GetAutoPresets();
const auto_preset& AutoPresetAt(int index);
// The first preset whose unit is not above `MsgAutoUnit`; else the one of
// unit 60; else the middle one.
int AutoPresetIndex();

// Seconds per character of `TextSpeed`; anything above 12 counts as 12.
double text_speed_seconds(int32_t text_speed);

class message_page : public config_page {
 public:
  // `now_ms` is the millisecond clock of the sample.
  explicit message_page(std::function<uint32_t()> now_ms = {});
  void open() override;
  void close() override;
  bool wants_timer() const override { return true; }
  void tick() override;

  // The view's font chooser: starts from the given font and gives the
  // chosen one; false when the user cancelled. Unset, nothing is chosen.
  std::function<bool(LOGFONTW& font)> choose_font;
  // What the page does with a chosen font.
  void font_chosen(const LOGFONTW& font);

 protected:
  void on_command(int id) override;
  void on_scroll(int id, scroll_code code) override;

 private:
  void set_component(int index, int32_t number);
  void show_colour();
  void show_auto_label();
  void show_face();
  void reset();

  std::function<uint32_t()> now_ms_;
  int32_t colour_[4] = {};
  int shown_ = -1;
  double accumulated_ = 0.0;
  uint32_t last_tick_ = 0;
  bool ticked_ = false;
};

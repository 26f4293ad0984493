#pragma once
// The voice page (41015): the male and female voice switches, one row per
// voiced character (its switch and a button that opens its volume), the
// switch that stops a voice when the message advances, and the reset. The
// character values are stored the moment they change.
#include "shell/config_page.h"

#include <cstdint>

struct voice_groups {
  bool male;
  bool female;
};
// The stored `male` and `female` switches, on when none is stored.
voice_groups ReadVoiceGroups();

// The small volume dialog of one character: a slider and a number box
// 0..100 that preview the character's voice while the slider is dragged,
// as loud as the character's voices will be.
class character_volume_page : public config_page {
 public:
  character_volume_page(int index, int32_t volume, std::u16string title);
  ~character_volume_page() override;
  void open() override;
  void close() override;
  int32_t volume() const { return volume_; }

 protected:
  void on_command(int id) override;
  void on_scroll(int id, scroll_code code) override;

 private:
  void stop_preview();
  void update_preview_level();

  int index_;
  int32_t volume_;
  uint32_t preview_ = 0;
};

class voice_page : public config_page {
 public:
  voice_page();
  void open() override;
  void close() override;

 protected:
  void on_command(int id) override;

 private:
  void show_row(int index);
  void group_changed(bool female);
  void reset();
};

#pragma once
// The volume page (41012): five rows of master, music, sound-effect, voice
// and background-voice volume, each a mute box, a slider 0..100, a number
// box and a "%" label; the voice power box and the reset button. Every
// change reaches the playing sound at once; the values are stored when the
// page closes. Dragging the sound-effect or voice slider loops a sample at
// the level being set.
#include "shell/config_page.h"

#include <functional>
#include <memory>
#include <string>

// The sample a row plays while its slider is dragged.
class VolumeSamplePlayer {
 public:
  VolumeSamplePlayer(int32_t kind, std::u16string name, const int* level, const int32_t* boost_enabled,
                     const float* boost_factor);
  ~VolumeSamplePlayer();
  VolumeSamplePlayer(const VolumeSamplePlayer&) = delete;
  VolumeSamplePlayer& operator=(const VolumeSamplePlayer&) = delete;

  // Starts the loop, or only follows the level while it plays; whether it
  // plays.
  bool play();
  void stop();
  // Every live sound of the player's kind takes the level.
  void update_volume();

 private:
  int32_t kind_;
  std::u16string name_;
  const int* level_;
  const int32_t* boost_enabled_;
  const float* boost_factor_;
  float current_factor_ = 1.0f;
  bool playing_ = false;
  uint32_t sample_ = 0;
};

// One row of the page.
class volume_t {
 public:
  enum class notify_t { opened, value_changed, mute_changed, reset, is_disabled };
  struct ids {
    int slider, edit, mute, unit;
  };
  volume_t(config_page& page, ids controls, int32_t& value, int32_t& muted, std::function<int(notify_t)> notify,
           std::unique_ptr<VolumeSamplePlayer> sample = nullptr);

  void open();
  bool on_scroll(int id, scroll_code code);
  bool on_command(int id);
  void reset();
  void show_value();
  void show_mute();
  void play_sample();
  void stop_sample();

 private:
  void update_sample_volume();

  config_page& page_;
  ids ids_;
  int32_t& value_;
  int32_t& muted_;
  std::function<int(notify_t)> notify_;
  std::unique_ptr<VolumeSamplePlayer> sample_;
};

class volume_page : public config_page {
 public:
  volume_page();
  ~volume_page() override;
  void open() override;
  void close() override;

 protected:
  void on_command(int id) override;
  void on_scroll(int id, scroll_code code) override;

 private:
  void reset();

  // Master, music, sound effects, voices, background voices.
  std::unique_ptr<volume_t> rows_[5];
};

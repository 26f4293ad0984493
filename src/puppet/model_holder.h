#pragma once
// The holder of a model puppet: an X-file model whose animation sets play
// with cross-fades, which turns smoothly toward its facing and whose frames
// serve as attach points.
#include <cstdint>
#include <deque>
#include <memory>

#include "puppet/holder.h"

class D3DObject;

namespace tobiro::puppet {

class model_t : public holder_t {
 public:
  struct history_entry_t {
    int32_t set;
    double period;
    uint32_t play_mode;  // the top four bits of the object's play flags
    double elapsed;      // how far it had run when the next one was asked for
  };

  // Takes one reference to `loaded` (null: a holder that shows nothing).
  model_t(CModel* loaded, int32_t load_option, bool fast_turn, holder_host_t* host);
  ~model_t() override;

  void keep_resources(std::vector<std::shared_ptr<void>>& list) override;
  void snap_facing() override { turn_facing = kNaN; }
  float current_facing() const override { return shown_facing; }
  std::unique_ptr<locater_t> find_locater(std::weak_ptr<const void> keep_alive, const std::string& frame_name) override;
  void before_model_draw(CModel* drawn) override;
  void keep_unlit(const std::shared_ptr<void>& keeper) override;
  void model_draw_phase(bool before) override;
  double anime_length(const std::string& name) override;
  double plain_anime_length(const std::string& name) override { return anime_length(name); }
  bool play(const std::string& name, double fade, bool random_start) override;
  bool play_at(const std::string& name, double fade, double start) override;
  bool play_times(const std::string& name, double fade, double start, int32_t count) override;
  void stop() override;
  int32_t step_rate() const override { return 60; }
  void advance(double dt) override;
  void place(const render::view_state_t& view, const D3DXVECTOR3& position, const D3DXVECTOR2& scale, float tilt,
             float pivot, float smooth, uint32_t colour) override;
  void render(const render::render_pass_t& pass, uint32_t alpha, render_param_t& param) override;

  static constexpr float kNaN = __builtin_nanf("");
  static constexpr uint32_t kLoop = 0;
  static constexpr uint32_t kHoldAtEnd = 0x10000000;

  CModel* model = nullptr;  // owns one reference
  int32_t load_option = 0;
  int32_t repeats_left = 0;
  int32_t current_set = -1;
  float placed[8] = {};  // position, scale (x, y), facing, tilt, pivot of the last placement
  float turn_facing = kNaN;
  float shown_facing = 0.0f;
  float turn_rate = 5.0f;
  int32_t alpha = 255;
  std::shared_ptr<int32_t> applied_alpha;
  std::deque<history_entry_t> history;
  std::vector<std::weak_ptr<void>> unlit_keepers;
  holder_host_t* host = nullptr;

 private:
  struct found_set_t {
    int32_t index;
    double period;
  };
  found_set_t find_set(const std::string& name);
  double cross_fade(double new_period, double fade);
  bool start(const found_set_t& set, uint32_t mode, bool repeat_handler, bool stop_handler, double fade, double offset);
  void set_end_handler(bool repeat, bool stop);
  static void on_end(D3DObject* object, const char* set, void* data, void* self);
  static int draw_callback(CModel* model, int phase, int32_t pass, int32_t level, uint32_t mask, void* context,
                           void* user);
  enum class end_handler_t : uint8_t { none, repeat, stop };
  end_handler_t end_handler_ = end_handler_t::none;
};

}  // namespace tobiro::puppet

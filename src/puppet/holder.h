#pragma once
// What a puppet shows: a model, a sprite or an effect. The puppet makes its
// holder when it is built, advances it in sub-steps, places it once a frame
// and asks it to draw in every pass of the 3D layer; the animation player
// starts and stops its animations by name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3dx9_math.h"
#include "puppet/locater.h"

class CModel;

namespace tobiro::advancer {
class node_t;
}
namespace tobiro::render {
struct render_pass_t;
struct view_state_t;
}  // namespace tobiro::render

namespace tobiro::puppet {

class holder_host_t;
class render_param_t;

class holder_t {
 public:
  holder_t() = default;
  holder_t(const holder_t&) = delete;
  holder_t& operator=(const holder_t&) = delete;
  virtual ~holder_t();

  // Appends shared references that keep the loaded data alive.
  virtual void keep_resources(std::vector<std::shared_ptr<void>>& list) = 0;
  // The next advance or placement faces `facing` at once.
  virtual void snap_facing() {}
  virtual float current_facing() const { return facing; }
  virtual bool is_late_draw() const { return false; }
  virtual void set_late_draw(bool) {}
  virtual void render_callback_changed() {}
  // A copy of the holder, null for kinds that cannot be copied.
  virtual std::unique_ptr<holder_t> clone() const { return nullptr; }
  // The attach point on the first frame whose name ends with `frame_name`.
  virtual std::unique_ptr<locater_t> find_locater(std::weak_ptr<const void> /*keep_alive*/,
                                                  const std::string& /*frame_name*/)
  {
    return nullptr;
  }
  virtual void before_model_draw(CModel*) {}
  // A live keeper switches the device lights off while the model draws.
  virtual void keep_unlit(const std::shared_ptr<void>&) {}
  virtual void model_draw_phase(bool /*before*/) {}
  virtual void set_fog_fade(bool) {}
  virtual bool is_fog_fade() const { return true; }

  // Lengths in seconds.
  virtual double anime_length(const std::string& name) = 0;
  virtual double plain_anime_length(const std::string& name) = 0;
  // `fade`: the longest cross-fade, NaN for the computed one.
  virtual bool play(const std::string& name, double fade, bool random_start) = 0;
  virtual bool play_at(const std::string& name, double fade, double start) = 0;
  virtual bool play_times(const std::string& name, double fade, double start, int32_t count) = 0;
  virtual void stop() = 0;
  // Sub-steps per second the holder wants, 0 for none.
  virtual int32_t step_rate() const { return 0; }
  virtual void advance(double dt) = 0;
  // `smooth` counts only by being a number or NaN.
  virtual void place(const render::view_state_t& view, const D3DXVECTOR3& position, const D3DXVECTOR2& scale,
                     float tilt, float pivot, float smooth, uint32_t colour) = 0;
  virtual void render(const render::render_pass_t& pass, uint32_t alpha, render_param_t& param) = 0;

  // Recomputes shown_flip from flip and direction_flip.
  void update_shown_flip() { shown_flip = flip ? !direction_flip : direction_flip; }
  // Advancer nodes that move in step with the puppet.
  std::vector<std::weak_ptr<advancer::node_t>>& attached();

  bool playing = false;
  int32_t direction_mode = 0;
  int32_t direction = -1;
  bool direction_mirror = false;
  float last_view_yaw = 3.4028235e38f;
  float last_facing = 3.4028235e38f;
  std::string anime_name;
  std::unique_ptr<std::vector<std::weak_ptr<advancer::node_t>>> attached_advancers;
  float facing = 0.0f;
  float view_yaw = 0.01745329f;
  bool flip = false;
  bool direction_flip = false;
  bool shown_flip = false;
};

// (start, count) of a counted play against a period: whole periods of the
// start are taken off the count; a start of the largest double or more is the
// last pose. Sprites use the same rule.
void normalise_counted_start(double period, double& start, int32_t& count);
// The start of an endless play at `start` into a period.
double wrapped_start(double period, double start);

}  // namespace tobiro::puppet

#pragma once
// The holder of an effect puppet: its effect exists only while the puppet
// is visible (alpha above 16) and follows the puppet's position and height.
#include <memory>

#include "puppet/effect_port.h"
#include "puppet/holder.h"

namespace tobiro::puppet {

class effect_t : public holder_t {
 public:
  effect_t(int32_t id, bool own_group, int32_t extra_int, float extra_a, float extra_b);
  ~effect_t() override;

  void keep_resources(std::vector<std::shared_ptr<void>>&) override {}
  double anime_length(const std::string&) override { return 0.0; }
  double plain_anime_length(const std::string&) override { return 0.0; }
  bool play(const std::string&, double, bool) override { return false; }
  bool play_at(const std::string&, double, double) override { return false; }
  bool play_times(const std::string&, double, double, int32_t) override { return false; }
  void stop() override {}
  void advance(double) override {}
  void place(const render::view_state_t& view, const D3DXVECTOR3& position, const D3DXVECTOR2& scale, float tilt,
             float pivot, float smooth, uint32_t colour) override;
  void render(const render::render_pass_t&, uint32_t, render_param_t&) override {}

  bool spawned() const { return effect != nullptr; }

  effect_spawn_record_t record;  // id 0 while the effect lives
  int32_t saved_id;
  std::unique_ptr<spawned_effect_t> effect;
  bool own_group;
};

}  // namespace tobiro::puppet

#pragma once
// The holder of a sprite puppet: a sprite whose animations exist in up to
// five drawn directions ("NAME_0" to "NAME_4", or "NAME_00" to "NAME_04"),
// mirrored for the others, chosen from the facing and the view.
#include <cstdint>
#include <memory>

#include "puppet/holder.h"

class ISprite;
struct SpriteAnimation;

namespace tobiro::puppet {

class sprite_t : public holder_t {
 public:
  // Owns `loaded` (may be null).
  sprite_t(ISprite* loaded, int32_t name_format, holder_host_t* host);
  ~sprite_t() override;

  void keep_resources(std::vector<std::shared_ptr<void>>& list) override;
  bool is_late_draw() const override { return late_draw; }
  void set_late_draw(bool on) override { late_draw = on; }
  std::unique_ptr<holder_t> clone() const override;
  void set_fog_fade(bool on) override { fog_fade = on; }
  bool is_fog_fade() const override { return fog_fade; }
  double anime_length(const std::string& name) override;
  double plain_anime_length(const std::string& name) override;
  bool play(const std::string& name, double fade, bool random_start) override;
  bool play_at(const std::string& name, double fade, double start) override;
  bool play_times(const std::string& name, double fade, double start, int32_t count) override;
  void stop() override;
  void advance(double dt) override;
  void place(const render::view_state_t& view, const D3DXVECTOR3& position, const D3DXVECTOR2& scale, float tilt,
             float pivot, float smooth, uint32_t colour) override;
  void render(const render::render_pass_t& pass, uint32_t alpha, render_param_t& param) override;

  // Chooses direction and direction_mirror from facing and view_yaw.
  void choose_direction();

  int32_t name_format = 0;
  ISprite* sprite = nullptr;
  int32_t repeats_left = 0;
  bool fog_fade = false;
  bool late_draw = false;
  holder_host_t* host = nullptr;

 private:
  const SpriteAnimation* resolve(const std::string& name);
  std::string probe(const std::string& name, int32_t digit) const;
  static int32_t on_repeat(ISprite* sprite, double list_time, uintptr_t self);
  static int32_t on_stop(ISprite* sprite, double list_time, uintptr_t self);
};

}  // namespace tobiro::puppet

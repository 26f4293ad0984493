#pragma once
// Blend records with their shared presets, the inverted-colour texture-stage
// override, and the 2D and 3D scene guards. A state is restored only when
// its read worked; a state whose read failed is neither set nor restored.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "backends/render_guards.h"
#include "platform/d3d9.h"

namespace tobiro::graphic {

struct raw_blend_t {
  uint32_t src_blend, dest_blend, blend_op;
  int32_t preset_id;

  // Presets 0 to 6.
  static const std::shared_ptr<raw_blend_t>& preset(int id);
  // Reads the three states; the holder shares the matching preset of 1 to 6,
  // else gets a new record with preset id -1.
  static bool capture(std::shared_ptr<raw_blend_t>& holder);
  void apply() const;
};

struct raw_blend_ex_t {
  bool separate_alpha;
  uint32_t blend_op, src_blend, dest_blend;
  uint32_t alpha_blend_op, alpha_src_blend, alpha_dest_blend;
  uint32_t texture_factor;
  uint32_t stage1_result, stage1_color_op, stage1_color_arg1, stage1_color_arg2, stage1_alpha_op, stage1_alpha_arg1;
  uint32_t stage2_color_op, stage2_alpha_op;
  int32_t preset_id;

  // Presets 0 to 5.
  static const std::shared_ptr<raw_blend_ex_t>& preset(int id);
  static bool capture(std::shared_ptr<raw_blend_ex_t>& holder);
  void apply() const;
};

// A non-owning pointer to a constant record with the values of preset 1.
std::shared_ptr<raw_blend_ex_t> default_blend_ex_shared();

// Saves the blend states and puts them back when the scope ends.
class blend_guard_t {
 public:
  blend_guard_t();
  ~blend_guard_t();
  blend_guard_t(const blend_guard_t&) = delete;
  blend_guard_t& operator=(const blend_guard_t&) = delete;

 private:
  std::shared_ptr<raw_blend_ex_t> saved_;
};

// Models and fields draw with shader effects only while this is nonzero.
extern int shader_drawing_switch;

class texture_stage_override_t {
 public:
  void apply();
  void restore();

 private:
  state_entry entries_[14];
  int saved_switch_ = 0;
  bool applied_ = false;
};

// The override as a scope: set on construction, put back on destruction.
class auto_invert_texture01_t {
 public:
  auto_invert_texture01_t() { o_.apply(); }
  ~auto_invert_texture01_t() { o_.restore(); }
  auto_invert_texture01_t(const auto_invert_texture01_t&) = delete;
  auto_invert_texture01_t& operator=(const auto_invert_texture01_t&) = delete;

 private:
  texture_stage_override_t o_;
};

// Point filtering when the virtual screen is shown at exactly scale 1,
// else linear; fixed at its first use.
uint32_t sprite_filter();

// Filters of samplers 0..last_stage from the settings' codes: 0 point, 1
// linear, n >= 2 anisotropic with an anisotropy of 2^(n-1).
void apply_filter_settings(int min_code, int mag_code, uint32_t last_stage);

class state_guard_2d_t {
 public:
  state_guard_2d_t();
  ~state_guard_2d_t();
  state_guard_2d_t(const state_guard_2d_t&) = delete;
  state_guard_2d_t& operator=(const state_guard_2d_t&) = delete;

 private:
  uint32_t fvf_ = 0;
  bool fvf_ok_ = false;
  std::optional<texture_guard_t> texture_;
  std::optional<stream_guard_t> stream_;
  std::optional<index_guard_t> indices_;
  std::vector<state_entry> render_;
  std::vector<state_entry> sampler_;
  std::shared_ptr<raw_blend_ex_t> blend_;
  bool captured_ = false;
};

class state_guard_3d_t {
 public:
  state_guard_3d_t();
  ~state_guard_3d_t();
  state_guard_3d_t(const state_guard_3d_t&) = delete;
  state_guard_3d_t& operator=(const state_guard_3d_t&) = delete;

 private:
  std::optional<texture_guard_t> texture_;
  std::optional<stream_guard_t> stream_;
  std::optional<index_guard_t> indices_;
  std::vector<state_entry> render_;
  std::vector<state_entry> sampler_;
  std::shared_ptr<raw_blend_ex_t> blend_;
  bool captured_ = false;
  std::shared_ptr<D3DLIGHT9> light_;
  bool light_ok_ = false;
  BOOL light_on_ = FALSE;
  bool light_on_ok_ = false;
};

}  // namespace tobiro::graphic

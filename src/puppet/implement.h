#pragma once
// The working half of a puppet: one animated figure of a core's 3D scene.
// It is advanced by the core's advancer container and prepared and drawn by
// the 3D layer's render container, both of which hold it weakly, so it lives
// as long as its handles. It owns what is shown (the holder), the animation
// player with the passive animations, the attachments, and the factor lists
// through which outside effects tint, fade and lift it.
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "backends/graphics_defaults.h"
#include "platform/d3dx9_math.h"
#include "puppet/anime_defs.h"
#include "puppet/face.h"
#include "puppet/factor_list.h"
#include "puppet/holder_host.h"
#include "runtime/advancer.h"

namespace tobiro::core {
class core_t;
class has_3d_t;
}  // namespace tobiro::core

namespace tobiro::puppet {

class puppet_t;
class holder_t;
class locater_t;
class accessory_t;
class shadow_t;
class material_anime_t;
class locus_t;
struct loci_t;
struct locus_param_t;
class player_t;
struct passive_t;
struct event_context_t;

// The colour factor of the colour list.
using color_factor_t = D3DCOLORVALUE;

class implement_t : public advancer::node_t,
                    public render::node_t,
                    public holder_host_t,
                    public std::enable_shared_from_this<implement_t> {
 public:
  using shared_t = puppet_table_t;
  using anime_inf_t = puppet::anime_inf_t;
  using locus_param_t = puppet::locus_param_t;
  using player_t = puppet::player_t;
  using passive_t = puppet::passive_t;
  using event_context_t = puppet::event_context_t;

  using event_callback_t = std::function<void(puppet_t* owner, std::int32_t id, double value)>;
  using render_callback_t = std::function<bool(const render_callback_param_t&)>;

  static constexpr std::int32_t puppet_order = 0x7FFFFFFA;

  // A puppet of a definition, without a holder yet: its maker gives it
  // the holder of its kind and, for a model or sprite, calls
  // register_default_passives once the implement is shared, so that
  // events fired by the first play can already reach it.
  implement_t(core::has_3d_t* layer, std::int32_t kind, const std::u16string& name, float scale, puppet_t* owner);
  // A clone around a copied holder (order 0, no owner yet).
  implement_t(const implement_t& source, std::unique_ptr<holder_t> holder);
  ~implement_t() override;

  // advancer::node_t
  void advance(const inputter::state_t& state) override;
  // render::node_t
  void prepare(const render::view_state_t& view) override;
  void render(const render::render_pass_t& pass) override;
  // render_param_t
  bool has_render_param() const override;
  void render_param(render_param_record_t& out) override;
  bool check_invert() override;
  // holder_host_t
  puppet_t* public_handle() override { return owner; }
  bool render_callback_skips(const render_callback_param_t& param) override;

  // The frame's work without a frame record: the visual update by dt, then
  // prepare with the current view.
  void refresh(double dt);
  // One sub-step of the frame.
  void sub_step(const inputter::state_t* state, double s);
  // The holder's and attachments' update by one sub-step.
  void visual_update(const inputter::state_t* state, double s);
  // The number of sub-steps a frame step t is split into.
  std::uint32_t sub_step_count(double t);

  // Animation player and passives.
  void register_default_passives();
  anime_inf_t* find_anime(const std::string& name, bool passive);
  bool start(anime_inf_t& anime, const face_ex& face);
  void choose_passive(bool force);
  std::shared_ptr<passive_t> add_passive(const std::string& name, std::int32_t priority, bool looping,
                                         bool allow_duplicate, const face_ex& face);
  event_context_t* event_context();
  // The part callback of the player: 1 when the part started on the holder.
  std::int32_t on_part(const anime_part_t* part);

  // Factor lists.
  void evaluate_factors();
  void recompute_height();
  void set_body_height(float default_height, float top);
  void refresh_body_height();

  // Attachments (accessories, trails, shadow, material animation).
  void set_accessory(std::uint32_t slot, const std::u16string& name);
  void remove_accessory(std::uint32_t slot);
  void anime_accessory(std::uint32_t slot, const std::string& name, const std::string& next);
  void locus_begin(std::int32_t slot, std::shared_ptr<const locus_param_t> param);
  void set_shadow(const D3DXVECTOR3& offset, float size, float darkness);
  // The locater of a model frame whose name ends with `name`; consumes it.
  std::unique_ptr<locater_t> find_locater(std::string&& name);
  // The locater of attach point `index` of the definition, or null.
  std::unique_ptr<locater_t> point_locater(std::int32_t index);
  // Material step, accessory placing and trail sampling by one sub-step.
  void step_attachments(double s);
  // Samples per second of the trail the current play began, 0 when none.
  std::uint32_t trail_rate();
  // After prepare: the shadow's position (when `placed`), its alpha, and
  // the accessories' alpha.
  void prepare_attachments(bool placed);
  // A clone's shadow and accessories, made from the source's.
  void clone_attachments(const implement_t& source);

  core::has_3d_t* layer = nullptr;
  core::core_t* core = nullptr;
  std::int32_t kind = 0;
  puppet_t* owner = nullptr;
  event_callback_t event_callback;
  render_callback_t render_callback;
  std::shared_ptr<void> inversion_draw_state;
  std::shared_ptr<shared_t> definitions;
  puppet_def_t* definition = nullptr;
  std::unique_ptr<holder_t> holder;
  std::unique_ptr<shadow_t> shadow;
  std::unique_ptr<std::vector<std::shared_ptr<accessory_t>>> accessories;
  std::unique_ptr<material_anime_t> material_anime;
  std::unique_ptr<loci_t> loci;
  bool visible = false;
  std::unique_ptr<player_t> player;
  std::weak_ptr<passive_t> current_passive;
  std::deque<std::weak_ptr<passive_t>> passives;
  bool passives_dirty = false;
  D3DCOLOR color = 0xFFFFFFFFu;
  float brightness = 1.0f;
  float opacity = 1.0f;
  std::unique_ptr<factor_list_t<color_factor_t>> color_factors;
  std::unique_ptr<factor_list_t<float>> brightness_factors;
  std::unique_ptr<factor_list_t<double>> opacity_factors;
  std::uint32_t alpha = 0;
  std::vector<std::weak_ptr<bool>> invert_flags;
  std::uint32_t invert_version = 1;
  D3DXVECTOR3 offset;
  D3DXVECTOR3 position;
  D3DXVECTOR3 world_position;
  float scale = 1.0f;
  float horizontal_scale = 1.0f;
  float vertical_scale = 1.0f;
  float scaled_horizontal = 1.0f;
  float scaled_vertical = 1.0f;
  float tilt = 0.0f;
  float tilt_pivot = 0.0f;
  float height = 0.0f;
  std::unique_ptr<factor_list_t<float>> height_bases;
  std::unique_ptr<factor_list_t<float>> height_offsets;
  float body_height = 1.0f;
  float default_body_height = 1.0f;
  float anime_body_height = std::numeric_limits<float>::quiet_NaN();
  float top_offset = 0.0f;
  struct render_param_base_t {
    float base = 0.0f;
    float horizontal = 1.0f;
    float vertical = 1.0f;
    D3DXVECTOR3 position;
  };
  std::unique_ptr<render_param_base_t> render_param_record;
  float smooth = std::numeric_limits<float>::quiet_NaN();
  std::shared_ptr<passive_t> stand_token;
  std::shared_ptr<passive_t> basic_token;
};

// The colour of a colour factor: each channel clamped to 0..255, packed ARGB.
D3DCOLOR to_d3dcolor(const color_factor_t& c);

// Brings p toward the camera eye by d, never nearer than 5 units (nor than
// p already was); scales ratio the same way. False when nothing changed.
bool pull_toward_camera(D3DXVECTOR3& p, float d, float& ratio, const D3DXVECTOR3& eye);

}  // namespace tobiro::puppet

// The stage actor: the visible body of one battle unit. It owns the unit's
// main puppet, places it on the floor grid and carries the presentation
// state that belongs to the unit while it is shown. The stage owns the
// actors by unit id; commands and queries reach one only through
// `implement_t::find_actor` and never hold it beyond one call.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "battle/stage/actor_records.h"
#include "battle/stage/fade_time.h"
#include "battle/stage/unit_marker.h"
#include "platform/d3dx9_math.h"
#include "puppet/face.h"
#include "runtime/noncopyable.h"
#include "runtime/pre_shared.h"
#include "runtime/suicider.h"

namespace tobiro::puppet {
class puppet_t;
}

namespace tobiro::core {
class core_t;
}

namespace tobiro::Interface {

class implement_t;
class aura_i;
class footer_t;
class conditions_t;
struct residuum_t;

// A fade of an actor's opacity bound to its owner: toward the target when
// fading, over `time` and then `time_after`; the fader keeps its requests
// ordered by key.
struct fade_request_t {
  std::weak_ptr<const void> owner;
  std::int32_t key = 0;
  bool fading = false;
  fade_time_t time;
  fade_time_t time_after;
  double target = 1.0;
};

// What battle code reads of a unit's figure, whether or not the unit still
// has an actor.
class action_informer_t {
 public:
  virtual const actorinf_t* actorinf() const = 0;
  virtual const D3DXVECTOR3* world_position() const = 0;
  virtual const D3DXVECTOR3* focus_position() const = 0;
  virtual const D3DXVECTOR3* grid_position() const = 0;
  virtual const float* figure_scale() const = 0;
  virtual float radius() const = 0;
  virtual float height() const = 0;
  virtual float scale() const = 0;
  virtual float puppet_height() const = 0;

 protected:
  ~action_informer_t() = default;
};

// The arguments the stage builds from an init record for the actor.
struct actor_setup_t {
  implement_t* implement = nullptr;
  const actorinf_t* record = nullptr;
  horizontal_t<int> cell{INT_MIN, INT_MIN};
  D3DXVECTOR3 world_point;
  float heading = 0.0f;
  std::uint8_t puppet_flag = 0;
  std::uint8_t effect_flag = 1;
};

struct actor_t : noncopyable, pre_shared::enable_pre_shared_from_this<actor_t>, action_informer_t {
  class hug_t;
  class floating_t;
  class fader_t;
  class connect_bogey_t;
  class stop_passive_t;
  class invert_color_t;

  actor_t(const std::shared_ptr<actor_t>& self, const unit_actor_init_t& init, const actor_setup_t& setup);
  ~actor_t() override;

  // Moves the actor; the figure fades out between heights 10 and 30.
  void set_position(const D3DXVECTOR3& p);
  void refresh_world_position();
  void set_cell(horizontal_t<int> cell);
  std::shared_ptr<double> add_alpha(double value);
  void loop_motion(std::int32_t index, bool on, bool restart);
  // True while the hug that carries this actor lives.
  bool is_hugged() const;

  // Hugs (the member `hug` names the hug that carries this actor): this
  // actor is carried by the carrier; the second form ends a
  // current hug at once first.
  void hug_by(actor_t& carrier, bool at_once);
  void hug_with(actor_t& carrier);
  // Ends the hug that carries this actor; it sets down nothing, and its
  // next frame ends it.
  void end_carrying_hug();
  // Where the figure is shown: the point of the newest hug that carries
  // it (kept alive by the keeper), else the world position.
  struct shown_point_t {
    std::shared_ptr<const void> keeper;
    const D3DXVECTOR3* point;
  };
  shown_point_t shown_point();
  // While the object lives the colours invert as the newest flag says,
  // and with `freeze` the figure holds its freeze pose.
  void take_along(const std::shared_ptr<const void>& object, bool freeze);
  bool is_frozen();
  // After the main puppet was replaced.
  void reapply_take_along();
  // Opacity toward `to` over fade_in, held until total - fade_out, then
  // back to opaque at total.
  void time_alpha(double to, double total, double fade_in, double fade_out);
  // The animated scale toward the target over the time.
  void scale(float target, double time);
  // A factor on the animated scale while the result lives.
  std::shared_ptr<float> add_scale_factor(float value);
  void apply_scale();

  // Overlays: the footer (replaced when the marker kind changed) and the
  // condition icons with the auras of the conditions.
  footer_t& ensure_footer();
  void set_footer_text(const std::u16string& text);
  void set_footer_hp(std::int32_t style, double current, double maximum);
  void set_footer(const std::u16string& text, std::int32_t style, double current, double maximum);
  void set_conditions(const std::vector<std::int32_t>& icons, const std::vector<aura_spec_t>& aura_list);

  // Auras: one kind on or off, or the set of the conditions (each kind at
  // the largest parameters asked for); kinds outside 0..21 are refused.
  void set_aura(core::core_t& core, const aura_spec_t& spec, bool on);
  void set_aura_list(const std::vector<aura_spec_t>& aura_list);
  // Shows or hides the figure, fading over 0.5 s unless instant.
  void show(bool visible, bool instant);
  void set_floating(bool on);

  // A fade request bound to its owner (nothing when it has expired); the
  // fader is made with the first request.
  void fade_request(fade_request_t request);
  // True while the fader's request in force fades.
  bool is_fading();

  // Another kind or scale rebuilds the main puppet where the old one stood,
  // keeping its accessories, factors, take-along holders and auras; the
  // same kind and scale change only the opacity. A marker kind of 0 is the
  // initial one.
  void change_form(std::int32_t new_kind, float scale, float opacity, std::int32_t marker_kind);

  // Keeps a watched marker unrevealed while the holder lives.
  void hold_marker(std::weak_ptr<const void> holder);

  // Connected actors: this actor is the master.
  void connect_bogey(actor_t& bogey);
  void hold_bogeys(const std::weak_ptr<const void>& token, std::uint32_t flags);
  std::shared_ptr<void> suspend_bogeys();
  // Puts only the figure at a float grid position, or on the bogey spot
  // behind the cell it rounds to.
  void put_puppet_at(bool behind, float_pair p);

  const actorinf_t* actorinf() const override { return record; }
  const D3DXVECTOR3* world_position() const override { return &world_point; }
  const D3DXVECTOR3* focus_position() const override { return &world_point; }
  const D3DXVECTOR3* grid_position() const override { return &position; }
  const float* figure_scale() const override;
  float radius() const override;
  float height() const override;
  float scale() const override { return base_scale; }
  float puppet_height() const override;

  std::shared_ptr<puppet::puppet_t> puppet;
  std::shared_ptr<double> height_fade;
  std::uint8_t puppet_flag;
  double shadow_value;
  std::weak_ptr<std::map<std::int32_t, residuum_t>> residua;
  D3DXVECTOR3 position;
  D3DXVECTOR3 display_offset;
  // `world_position` of the informer; the name is taken by its operation.
  D3DXVECTOR3 world_point;
  float heading_offset = 0.0f;
  float lean = 0.0f;
  float heading = 0.0f;
  std::shared_ptr<bool> attached;
  std::weak_ptr<suicider::node_t> fade_node;
  std::shared_ptr<double> hide_factor;
  std::uint8_t may_hide;
  std::unique_ptr<std::unordered_map<std::int32_t, std::shared_ptr<void>>> looped_motions;
  std::vector<std::shared_ptr<const void>> keep;
  std::shared_ptr<conditions_t> conditions;
  std::shared_ptr<footer_t> footer;
  std::array<std::shared_ptr<aura_i>, 22> auras;
  std::map<std::int32_t, std::pair<float, float>> aura_set;
  std::pair<float, float> aura_params;
  std::shared_ptr<floating_t> floating;
  std::int32_t kind;
  const actorinf_t* record;
  std::weak_ptr<hug_t> hug;
  std::shared_ptr<double> alpha_factor;
  float base_scale;
  float current_scale;
  float animated_scale = 1.0f;
  float scale_ratio = 1.0f;
  std::vector<std::weak_ptr<float>> scale_factors;
  std::weak_ptr<stop_passive_t> stop_holder;
  std::weak_ptr<invert_color_t> invert_holder;
  std::int32_t light_index = -1;
  bool light_was_on = false;
  std::uint32_t saved_ambient = 0;
  bool ambient_changed = false;
  std::shared_ptr<connect_bogey_t> bogey_link;
  std::vector<std::weak_ptr<connect_bogey_t>> bogey_links;
  implement_t* implement;
  std::int32_t unit;
  std::uint8_t raised_priority;
  std::int32_t size;
  marker_t marker;
  std::vector<std::shared_ptr<const void>> retained;
  std::vector<std::weak_ptr<const void>> moving;
  std::uint8_t flag_b;
  std::uint8_t effect_flag;
  double carry_time = 0.0;
  std::vector<std::shared_ptr<const void>> animation_keep;
  std::shared_ptr<fader_t> fader;
  std::vector<std::weak_ptr<D3DXVECTOR3>> hug_marks;

  // True while a movement token of `moving` lives; prunes from the back.
  bool is_moving();

 private:
  mutable float figure_scales_[2] = {1.0f, 1.0f};
  // Switches the stage light off and sets the stage ambient around the
  // drawing of a model.
  void light_model(bool before);
};

// The values an actor's informer gave when it went.
struct residuum_t : action_informer_t {
  explicit residuum_t(const action_informer_t& from);

  const actorinf_t* actorinf() const override { return record; }
  const D3DXVECTOR3* world_position() const override { return &world_point; }
  const D3DXVECTOR3* focus_position() const override { return &world_point; }
  const D3DXVECTOR3* grid_position() const override { return &position; }
  const float* figure_scale() const override { return scales; }
  float radius() const override { return radius_value; }
  float height() const override { return height_value; }
  float scale() const override { return scale_value; }
  float puppet_height() const override { return puppet_height_value; }

  const actorinf_t* record;
  D3DXVECTOR3 world_point;
  D3DXVECTOR3 position;
  float scales[2];
  float radius_value;
  float height_value;
  float scale_value;
  float puppet_height_value;
};

// An abstract puppet: what the stage's puppet wrappers implement.
class puppet_t {
 public:
  virtual ~puppet_t() = default;
  virtual void set_opacity(double alpha) = 0;
};

struct motion_entry_t {
  std::string name;
  puppet::face_ex face;
};
// Motion 0..11 by index; 12..110 read entry 11 ("DAMAGE"), 111 is "RUN"
// and anything else entry 0 (no motion).
const motion_entry_t& motion_name_table(std::int32_t index);

// Faces that stand in for others in the material texture animation.
using face_id_map_t = std::map<std::int32_t, std::vector<std::int32_t>>;
const std::shared_ptr<const face_id_map_t>& face_id_map();

struct unit_puppet_t {
  std::shared_ptr<puppet::puppet_t> puppet;
  std::shared_ptr<double> alpha;
};
// The main puppet of a record: an effect, a model or a sprite.
unit_puppet_t build_unit_puppet(implement_t& implement, const actorinf_t& record, std::uint8_t effect_flag, float scale,
                                float alpha, std::uint8_t puppet_flag, bool register_puppet);
// A puppet of the kind that is never advanced nor drawn, placed out of
// sight and prepared once; empty when the kind has no record or no puppet.
std::shared_ptr<unit_puppet_t> build_preload_puppet(implement_t& implement, std::int32_t kind);
// Turning commands leave fixed-heading and hugged figures alone.
bool turns_figure(const actor_t& actor);

// "ENEMY\<model>" or, for a negative param1, "OBJ\<model>", upper-cased;
// a name that climbs out of the data root is refused (empty).
std::u16string model_path(const actorinf_t& record);
// The puppet name of a record that is not a model: ".EFFECT_%d",
// "BATTLE\ITEM" or "UNIT\CH%03d".
std::u16string puppet_name(const actorinf_t& record);

}  // namespace tobiro::Interface

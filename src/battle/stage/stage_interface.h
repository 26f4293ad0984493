// The battle stage: the implementation owns the two driver containers in
// which command chains run, the actors and the camera-follow state, and
// follows the regarded actor with the camera as the last step of a frame;
// the facade makes the commands that battle code links into those chains.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/stage/actor_speech.h"
#include "battle/stage/fade_time.h"
#include "battle/stage/step_params.h"
#include "dungeon/grid.h"
#include "game_data/store/game_data_store.h"
#include "runtime/advancer.h"
#include "runtime/noncopyable.h"
#include "platform/d3d9_types.h"
#include "platform/d3dx9_math.h"

namespace tobiro::core {
class core_t;
class has_3d_t;
class field_view_t;
class scenario_bridge_t;
}  // namespace tobiro::core

namespace tobiro::stratum {
class implement_t;
}

namespace tobiro::battle {
class cockpit_t;
class unit_t;
}  // namespace tobiro::battle

namespace tobiro::puppet {
struct anime_timing_t;
struct face_ex;
}  // namespace tobiro::puppet

namespace tobiro::driver {
class container_t;
class has_push_t;
class node_t;
}  // namespace tobiro::driver

namespace tobiro::Interface {

struct actor_t;
struct warp_t;
class cockpit_t;
struct actor_init_t;
struct aura_spec_t;
struct unit_puppet_t;
struct residuum_t;
class action_informer_t;
class interface_t;
class callback_t;
class wait_time_t;
class wait_watch_t;

// A unit's size on the stage; not known for a unit without actor, residuum
// or btActor record.
struct unit_extent_t {
  float scale = 0.0f;
  float radius = 0.0f;
  float height = 0.0f;
  bool known = false;
};

class implement_t : public advancer::node_t {
 public:
  static constexpr std::int32_t kOrder = 0x7ffffffd;
  static constexpr std::int32_t kFirstDriverOrder = std::int32_t(0x80000002u);
  static constexpr std::int32_t kSecondDriverOrder = std::int32_t(0x80000003u);

  implement_t(const std::shared_ptr<implement_t>& self, core::core_t& core, core::has_3d_t* layer,
              core::scenario_bridge_t* events);
  ~implement_t() override;

  // The camera follows the regarded actor while no regard blocker lives.
  void advance(const inputter::state_t& state) override;

  // A light that follows the owner's lifetime, fading in and out; a light
  // without a free slot is not shown.
  std::shared_ptr<void> light(const std::shared_ptr<void>& owner, const D3DLIGHT9& light, double fade_in,
                              double fade_out);

  // Builds the actor of a unit's init record and enters it; empty when the
  // init is empty, names unit 0 or an unknown btActor id, or is of another
  // kind than a unit's.
  std::shared_ptr<actor_t> add_actor(const std::shared_ptr<actor_init_t>& init);
  // The unit's actor through the two-entry cache of recent look-ups.
  std::shared_ptr<actor_t> find_actor(std::int32_t unit);
  // Hides the actor at once and drops the stage's hold on it.
  void erase_actor(std::int32_t unit);
  // The live actor's informer, else the unit's residuum, else null.
  const action_informer_t* informer_of(std::int32_t unit);
  // The informer's extent; for a unit without one, its btActor record's
  // radius and height with the scale its status gives, unscaled.
  unit_extent_t unit_extent(std::int32_t unit);
  // The actor's world position, NaN without an actor.
  const D3DXVECTOR3& actor_position(std::int32_t unit);

  // The camera follows the regarded actor, leading it while it moves.
  void regard(std::int32_t unit);
  bool is_following();
  void follow_regarded();
  // How far the watched actor stands from the camera target on the screen;
  // (0, 0) without a watched actor or when it stands on the target.
  std::array<float, 2> watched_offset();
  core::field_view_t& view();

  core::core_t* core;
  core::has_3d_t* layer;
  core::scenario_bridge_t* events;
  std::shared_ptr<driver::container_t> first_driver;
  std::shared_ptr<driver::container_t> second_driver;
  driver::container_t* first_driver_ptr;
  driver::container_t* second_driver_ptr;
  // The facade that made this implementation.
  interface_t* facade = nullptr;
  // The head-up display, made by the installed cockpit maker; null without one.
  std::shared_ptr<cockpit_t> cockpit;
  cockpit_t* cockpit_ptr = nullptr;
  std::map<std::int32_t, std::shared_ptr<actor_t>> actors;
  std::shared_ptr<std::map<std::int32_t, residuum_t>> residua;
  std::int32_t actor_count = 0;
  struct cache_entry_t {
    std::int32_t unit = 0;
    std::weak_ptr<actor_t> actor;
  };
  std::array<cache_entry_t, 2> actor_cache{};
  // The watched actor.
  std::weak_ptr<actor_t> focus;
  std::int32_t follow_state = 0;
  bool follow_offset_set = false;
  std::array<float, 3> follow_offset{};
  std::array<float, 3> follow_position{};
  std::weak_ptr<actor_t> regard_actor;
  std::vector<std::weak_ptr<const void>> regard_blockers;
  // Yaw, pitch, distance and the two perspective values held by a command.
  std::array<bool, 5> camera_overrides{};
  // What new effect actors take along while it lives.
  std::weak_ptr<const void> take_along_object;
  // The floor whose rooms the actors' cells are in; none outside a floor.
  stratum::implement_t* floor = nullptr;
  // The battle system's side of the cockpit, told when a unit's actor goes;
  // none until a battle's cockpit registers itself, and none again once it
  // is gone.
  battle::cockpit_t* battle_cockpit = nullptr;
  // The battle's unit table, which answers for units without an actor;
  // none outside a battle.
  const std::map<std::int32_t, std::shared_ptr<battle::unit_t>>* units = nullptr;
  // The units whose markers were revealed, saved with the battle.
  data::int_set_section_t recorded_markers;
  // Bits that show whole marker kinds at once.
  std::int32_t marker_mode = 0;
  // The mode's first bit as the floor map last followed it.
  bool marker_map_bit = false;

  // Builds a hidden puppet of each kind once, so that its resources are
  // loaded before an actor of the kind shows; a kind that made none is
  // tried again next time.
  void preload_unit_puppet(std::int32_t kind);
  void preload_unit_puppets(const std::vector<std::int32_t>& kinds);
  std::unique_ptr<std::map<std::int32_t, std::shared_ptr<unit_puppet_t>>> preload_cache;

  // Withholds the HP gauges of marker kinds 12 and 13 while the holder
  // lives.
  void hold_footer_gauges(std::weak_ptr<const void> holder);

  // Expires first when the stage goes: what outlives it pushes no chain.
  std::shared_ptr<const void> alive = std::make_shared<int>(0);

 private:
  // The btActor records the actors point at stay loaded while the stage lives.
  std::shared_ptr<const void> actor_records_hold_;
};

// The facade through which battle code makes the stage's commands. Nothing
// it makes acts before a driver starts it.
class interface_t : public noncopyable {
 public:
  interface_t(core::core_t& core, core::has_3d_t* layer, core::scenario_bridge_t* events);

  std::shared_ptr<driver::container_t> driver() const;
  std::shared_ptr<driver::container_t> first_driver() const;
  // Runs the action once the first driver has no running chain.
  std::shared_ptr<void> wait_drive(const std::function<void()>& action);

  // Nodes after every pending command of the unit (or units) in the first
  // driver, or in the second for the driver_ forms; they finish at once
  // when nothing is pending.
  std::shared_ptr<driver::node_t> after_unit(std::int32_t unit);
  std::shared_ptr<driver::node_t> after_units(const std::vector<std::int32_t>& units);
  std::shared_ptr<driver::node_t> after_unit_pair(std::int32_t a, std::int32_t b);
  std::shared_ptr<driver::node_t> driver_after_unit(std::int32_t unit);
  std::shared_ptr<driver::node_t> driver_after_unit_pair(std::int32_t a, std::int32_t b);

  // What presentation orders read of a unit's actor; each has its empty
  // answer when the unit has no actor.
  std::pair<float, float> actor_extent(std::int32_t unit, float added_height);
  double motion_length(std::int32_t unit, const std::string& motion);
  double motion_length(std::int32_t unit, std::int32_t motion);
  const puppet::anime_timing_t& motion_timing(std::int32_t unit, const std::string& motion);
  // The motion's timing on a hidden puppet of the actor kind built for the
  // question; all zero when the kind has no record.
  puppet::anime_timing_t kind_motion_timing(std::int32_t kind, const std::string& motion);
  bool has_record_flag(std::int32_t unit);

  // A restored battle's markers: the recorded set starts empty, the given
  // units are watched again and record themselves anew, then every marker
  // is refreshed with the keep flag.
  void restart_markers(const std::set<std::int32_t>& units, bool refresh);

  // Waits.
  std::shared_ptr<wait_time_t> make_wait_time(double seconds);
  std::shared_ptr<wait_watch_t> wait_watch(std::weak_ptr<const void> watched);
  // A chain of its own in the first driver that starts once the node has
  // ended: what hangs after it never lengthens the node's chain.
  std::shared_ptr<wait_watch_t> fork(driver::has_push_t& node);

  // Keep-alive and general callbacks.
  std::shared_ptr<callback_t> callback(std::shared_ptr<const void>&& object);
  std::shared_ptr<callback_t> callback_copy(const std::shared_ptr<const void>& object);
  std::shared_ptr<callback_t> callback_list(std::vector<std::shared_ptr<const void>>&& objects);
  std::shared_ptr<callback_t> callback_function(const std::function<void()>& function);

  // Regard, focus and camera. Values that are not numbers select the
  // layer's defaults or leave the camera alone.
  std::shared_ptr<callback_t> regard(std::int32_t unit);
  std::shared_ptr<callback_t> end_regard();
  std::shared_ptr<callback_t> focus(std::int32_t unit);
  std::shared_ptr<callback_t> recentre();
  std::shared_ptr<callback_t> look_at(float x, float y, float z, float companion);
  std::shared_ptr<callback_t> look_at_each(float x, float y, float z, float cx, float cy, float cz);
  std::shared_ptr<callback_t> look_at_cell(float cell_x, float cell_y, float height);
  std::shared_ptr<callback_t> look_at_cell_int(std::int32_t cell_x, std::int32_t cell_y, float height, float companion);
  std::shared_ptr<callback_t> look_at_rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                           float height);
  std::shared_ptr<callback_t> orbit(float yaw, float pitch, float distance, float companion);
  std::shared_ptr<callback_t> orbit_each(float yaw, float pitch, float distance, float c_yaw, float c_pitch,
                                         float c_distance);
  std::shared_ptr<callback_t> orbit_at_once(float yaw, float pitch, float distance, float companion);
  std::shared_ptr<callback_t> orbit_at_once_each(float yaw, float pitch, float distance, float c_yaw, float c_pitch,
                                                 float c_distance);
  std::shared_ptr<callback_t> perspective(float first, float second, float companion);
  std::shared_ptr<callback_t> perspective_first(float first, float companion);
  std::shared_ptr<callback_t> shake(float amplitude, double duration);
  std::shared_ptr<callback_t> reset_flight();

  // Fast-forward, script events, sound and light.
  std::shared_ptr<callback_t> block_skip(std::weak_ptr<const void> blocker);
  std::shared_ptr<callback_t> block_skip_unless(bool flag, std::weak_ptr<const void> blocker);
  std::shared_ptr<callback_t> post_event(const std::string& name, const std::function<void()>& before,
                                         const std::function<void()>& after);
  std::shared_ptr<callback_t> play_se(const std::u16string& id, float volume);
  std::shared_ptr<callback_t> light(const std::shared_ptr<void>& owner, const D3DLIGHT9& light, double fade_in,
                                    double fade_out);

  // The actors' commands. Each is inert until a driver starts it, and then
  // acts on the actor its unit has at that moment (nothing without one).
  // Missing cells are INT_MIN, missing numbers NaN.
  std::shared_ptr<driver::node_t> add_actor(std::shared_ptr<actor_init_t> init);
  std::shared_ptr<driver::node_t> erase_actor(std::int32_t unit);
  // Fades the figure out over 0.5 s (or hides it at once), then erases the
  // actor.
  std::shared_ptr<driver::node_t> dead(std::int32_t unit, bool at_once);
  std::shared_ptr<driver::node_t> fade(std::int32_t unit, std::weak_ptr<const void> owner, fade_time_t time,
                                       fade_time_t time_after, std::int32_t key, double target);
  std::shared_ptr<driver::node_t> show(std::int32_t unit, std::weak_ptr<const void> owner, fade_time_t time,
                                       fade_time_t time_after, std::int32_t key);
  // Keeps the figure faded out (a held fade toward opacity 0 of the given
  // key) while the owner lives.
  std::shared_ptr<driver::node_t> fade_while(std::int32_t unit, std::weak_ptr<const void> owner, fade_time_t time,
                                             fade_time_t time_after, std::uint8_t key);
  // A query at once: whether the unit's fader has a fading request in force.
  bool is_fading(std::int32_t unit);
  std::shared_ptr<driver::node_t> ignite(std::int32_t unit, bool on, bool at_once);
  std::shared_ptr<driver::node_t> time_alpha(std::int32_t unit, double target, double total, double fade_in,
                                             double fade_out);
  // A puff of smoke of the size where the actor stands.
  std::shared_ptr<driver::node_t> vanish_smoke(std::int32_t unit, std::int32_t size);
  std::shared_ptr<driver::node_t> keep_object(std::int32_t unit, std::shared_ptr<const void> object);
  // The actor keeps the object while the token lives.
  std::shared_ptr<driver::node_t> attach(std::int32_t unit, std::shared_ptr<const void> object,
                                         std::weak_ptr<const void> token);
  std::shared_ptr<driver::node_t> unit_wait(std::int32_t unit, std::weak_ptr<const void> watched);

  std::shared_ptr<driver::node_t> place(std::int32_t unit, horizontal_t<int> cell);
  std::shared_ptr<driver::node_t> place_at_height(std::int32_t unit, horizontal_t<int> cell, float height);
  std::shared_ptr<driver::node_t> place_at_point(std::int32_t unit, float_pair point, float height);
  std::shared_ptr<driver::node_t> set_height(std::int32_t unit, float height);
  // Directions 0..7 clockwise from north; 8 and above only lean.
  std::shared_ptr<driver::node_t> turn(std::int32_t unit, std::uint32_t direction, bool lean, bool at_once);
  std::shared_ptr<driver::node_t> turn_to(std::int32_t unit, bool lean, bool at_once, float heading);
  std::shared_ptr<driver::node_t> scale(std::int32_t unit, float scale, double time);
  std::shared_ptr<driver::node_t> put_puppet_at(std::int32_t unit, bool behind, float_pair point);
  // Counting from the start count in ascending unit order: the actor that
  // makes it 1 stands behind the point, the one that makes it 2 on it.
  std::shared_ptr<driver::node_t> put_puppets_at(std::vector<std::int32_t> units, std::int32_t start_count,
                                                 float_pair point);

  std::shared_ptr<driver::node_t> footer_text(std::int32_t unit, const std::u16string& text);
  std::shared_ptr<driver::node_t> footer_hp(std::int32_t unit, double current, double maximum, std::int32_t style);
  std::shared_ptr<driver::node_t> footer(std::int32_t unit, const std::u16string& text, std::int32_t style,
                                         double current, double maximum);
  std::shared_ptr<driver::node_t> conditions(std::int32_t unit, std::vector<std::int32_t> icons,
                                             std::vector<aura_spec_t> auras);
  std::shared_ptr<driver::node_t> set_aura(std::int32_t unit, const aura_spec_t& spec, bool on);
  std::shared_ptr<driver::node_t> hold_footer_gauges(std::weak_ptr<const void> holder);
  std::shared_ptr<driver::node_t> marker(std::set<std::int32_t> units);
  std::shared_ptr<driver::node_t> reset_marker(std::set<std::int32_t> units);
  std::shared_ptr<driver::node_t> set_marker_blind(bool blind);
  // Updates every marker; the floor map follows the marker mode's first bit.
  std::shared_ptr<driver::node_t> refresh_markers(bool keep);
  std::shared_ptr<driver::node_t> hide_marker(std::int32_t unit, std::weak_ptr<const void> holder);
  std::shared_ptr<driver::node_t> pin_marker(std::int32_t unit, std::weak_ptr<const void> holder);

  std::shared_ptr<driver::node_t> motion(std::int32_t unit, std::int32_t index, std::weak_ptr<const void> owner,
                                         std::shared_ptr<const void> object, bool restart);
  std::shared_ptr<driver::node_t> loop_motion(std::int32_t unit, std::int32_t index, bool on, bool restart);
  std::shared_ptr<driver::node_t> play_animation(std::int32_t unit, std::int32_t index, double min_length,
                                                 std::shared_ptr<const void> object);
  std::shared_ptr<driver::node_t> play_animation(std::int32_t unit, const std::string& name,
                                                 std::shared_ptr<const void> object, puppet::face_ex face,
                                                 double min_length);
  std::shared_ptr<driver::node_t> play_animation(std::int32_t unit, const std::string& name, std::int32_t face_id,
                                                 double min_length, std::shared_ptr<const void> object);
  // Back to the passive animation once an explicit play has finished.
  std::shared_ptr<driver::node_t> reset_animation(std::int32_t unit);
  std::shared_ptr<driver::node_t> change_form(std::int32_t unit, std::int32_t kind, float scale, float opacity,
                                              std::int32_t marker_kind);
  // The model of the btActor record on the slot; names stay inside the
  // data root.
  std::shared_ptr<driver::node_t> attach_accessory(std::int32_t unit, std::int32_t slot, std::int32_t actor_id);
  std::shared_ptr<driver::node_t> preload(std::vector<std::int32_t> kinds);

  std::shared_ptr<driver::node_t> begin_hug(std::int32_t unit, std::int32_t partner, bool at_once);
  std::shared_ptr<driver::node_t> hug_with(std::int32_t unit, std::int32_t partner);
  std::shared_ptr<driver::node_t> end_hug(std::int32_t unit);
  // The lowest unit with an actor is the master of the others.
  std::shared_ptr<driver::node_t> connect_bogeys(std::vector<std::int32_t> units);
  std::shared_ptr<driver::node_t> hold_bogeys(std::int32_t unit, std::weak_ptr<const void> holder,
                                              std::uint32_t lists = 1);

  std::shared_ptr<driver::node_t> speak(std::int32_t unit, std::int32_t situation, voice_responses_t responses);
  std::shared_ptr<driver::node_t> speak_list(std::vector<voice_candidate_t> candidates, voice_responses_t responses);
  std::shared_ptr<driver::node_t> speak_list(std::shared_ptr<std::vector<voice_candidate_t>> candidates,
                                             voice_responses_t responses);

  // Swaps and warps push chains of their own into the stage driver. The
  // unit's figure fades in toward the end point, or out from it.
  std::shared_ptr<driver::node_t> swap(std::int32_t unit, bool fade_in, float_pair end_point,
                                       std::weak_ptr<const void> owner, double time);
  // The lower unit turns half a circle onto the point while the other turns
  // onto the lower one's place.
  std::shared_ptr<driver::node_t> swap_pair(std::int32_t a, std::int32_t b, float_pair point,
                                            std::weak_ptr<const void> owner, double time);
  // The actor stands at the end of the warp's route until the watched
  // command has finished; without a warp, a command with no work.
  std::shared_ptr<driver::node_t> warp(std::int32_t unit, std::shared_ptr<warp_t> warp,
                                       std::shared_ptr<const void> watched);

  // Lasting moves: each lives until its own work ends.
  std::shared_ptr<driver::node_t> fly(std::int32_t unit, horizontal_t<int> cell, double time);
  std::shared_ptr<driver::node_t> run(std::int32_t unit, horizontal_t<int> cell, double time_per_cell);
  std::shared_ptr<driver::node_t> blur(std::int32_t unit, std::weak_ptr<const void> owner);
  std::shared_ptr<driver::node_t> toss(std::int32_t unit, float height, double duration, double span);
  std::shared_ptr<driver::node_t> hiscale(std::int32_t unit, std::weak_ptr<const void> owner, float reference_height,
                                          float target_scale);
  std::shared_ptr<driver::node_t> launch(std::int32_t unit, double speed);
  std::shared_ptr<driver::node_t> subside(std::int32_t unit, double speed);
  std::shared_ptr<driver::node_t> drop(std::int32_t unit, double speed);
  // Hops back to the point, ending turned the way the direction 0..7 steps.
  std::shared_ptr<driver::node_t> stepback(std::int32_t unit, float_pair point, std::uint32_t direction,
                                           float hop_height, double time);
  std::shared_ptr<driver::node_t> step(std::int32_t unit, float_pair origin, float direction,
                                       step_return_point_t back_to, step_heights_t heights, step_times_t times,
                                       float distance, std::shared_ptr<warp_t> warp, step_target_t target, double stay);
  // From a cell: a step distance, or an explicit target point.
  std::shared_ptr<driver::node_t> step(std::int32_t unit, horizontal_t<int> cell, std::uint32_t direction,
                                       step_return_point_t back_to, step_heights_t heights, step_times_t times,
                                       float distance, std::shared_ptr<warp_t> warp, double stay);
  std::shared_ptr<driver::node_t> step(std::int32_t unit, horizontal_t<int> cell, std::uint32_t direction,
                                       step_return_point_t back_to, step_heights_t heights, step_times_t times,
                                       float_pair target, std::shared_ptr<warp_t> warp, double stay);
  std::shared_ptr<driver::node_t> step(std::int32_t unit, horizontal_t<int> cell, std::uint32_t direction,
                                       step_heights_t heights, step_times_t times, float distance,
                                       std::shared_ptr<warp_t> warp, double stay);
  std::shared_ptr<driver::node_t> step(std::int32_t unit, horizontal_t<int> cell, std::uint32_t direction,
                                       step_heights_t heights, step_times_t times, float_pair target,
                                       std::shared_ptr<warp_t> warp, double stay);
  std::shared_ptr<driver::node_t> move2(std::int32_t unit, horizontal_t<int> cell, std::int32_t final_direction,
                                        double duration, bool dust, float hop_height);
  std::shared_ptr<driver::node_t> recipro(std::int32_t unit, horizontal_t<int> back_cell, float_pair mid_point,
                                          double go, double stay, double back_time);
  std::shared_ptr<driver::node_t> dynamic(std::int32_t unit, std::int32_t target_unit, std::int32_t point_index,
                                          float arc_height, double duration);

  std::shared_ptr<implement_t> implement;
  implement_t* impl;
  core::core_t* core;
  driver::container_t* first_driver_ptr;
  driver::container_t* second_driver_ptr;
};

}  // namespace tobiro::Interface

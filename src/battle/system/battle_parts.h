// The higher parts of a battle as the system reaches them: the stage (its
// presentation facade), the cockpit, the turn code and the controller. The
// folders that build them implement these interfaces and the game installs
// a maker; a part it leaves out is its null object (null_battle_parts.h).
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dungeon/grid.h"
#include "foundation/service_slot.h"

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::stratum {
class implement_t;
}

namespace tobiro::battle {

class system_t;
class unit_t;

// The battle camera as the camera looks read it. A value that is not a
// number stands for the camera's own default.
struct camera_view_t {
  // How long the camera takes to glide to a new value, in seconds.
  float glide_time = std::numeric_limits<float>::quiet_NaN();
  // Yaw, pitch and distance now.
  std::array<float, 3> orbit{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::quiet_NaN()};
  // Presentation is being skipped: the looks take no time.
  bool skipping = false;
};

// Where an actor joins the stage's chains: in order with the set-up
// commands while the battle prepares, after every chain running now, or
// at once beside them. The commands queued next follow the actor.
enum class actor_queue_t { in_order, after_running, parallel };

// The stage: commands queued on the presentation chain, the marks it
// records and the actors' resources.
class stage_t {
 public:
  virtual ~stage_t() = default;
  virtual void wait_time(double seconds) = 0;
  // A callback that holds the token until it runs.
  virtual void hold_until_run(std::shared_ptr<int> token) = 0;
  // A wait that runs the function when it ends.
  virtual void wait_drive(std::function<void()> function) = 0;
  virtual void add_actor(std::int32_t unit_id, actor_queue_t queue) = 0;
  virtual void erase_actor(std::int32_t unit_id) = 0;
  // Every held unit's actor is joined to its holder's again, as a restored
  // battle stages its units.
  virtual void rejoin_holds() = 0;
  // Keeps the object alive as long as the unit's actor.
  virtual void keep_with_actor(std::int32_t unit_id, std::shared_ptr<void> object) = 0;
  virtual void fade_in(std::int32_t unit_id, double seconds) = 0;
  // The actor fades in once the preceding command has played, that is when
  // the last holder of its token lets it go; the stage only watches it.
  virtual void fade_in_after(std::int32_t unit_id, std::weak_ptr<const void> preceding) = 0;
  virtual void preload_unit_puppet(std::int32_t kind) = 0;
  // After what plays now, the object's actor is lifted and, after the wait,
  // sinks into place.
  virtual void drop_into_place(std::int32_t object_id, double wait) = 0;
  // A text under the actor, in a chain after all running chains.
  virtual void footer_text(std::int32_t object_id, const std::u16string& text) = 0;
  // The object's actor takes the figure of the btActor kind at the scale.
  virtual void manpu_aura(std::int32_t object_id, std::int32_t aura_id, double scale) = 0;
  // The unit's conditions shown again after it gained some.
  virtual void show_conditions(std::int32_t unit_id) = 0;
  // The aura the unit's detection shows, with the pair its passives give.
  virtual void detection_aura(std::int32_t unit_id) = 0;
  // The HP gauge under the unit's actor; the aura marks it.
  virtual void unit_gauge(std::int32_t unit_id, double hp, double max_hp, bool aura) = 0;
  // The party's speech as it enters.
  virtual void speak_party() = 0;
  // The greeting of the unit record's character.
  virtual void speak(std::int32_t record_id) = 0;
  // Marks the objects of the ids on the stage and the radar.
  virtual void marker(const std::set<std::int32_t>& ids) = 0;
  // The ids of the objects whose marks the stage keeps once seen, which the
  // battle saves with it.
  virtual std::set<std::int32_t> recorded_markers() = 0;
  // A restored battle's kept marks, by the objects' new ids: once the
  // actors queued before it are on the stage, those objects are marked and
  // kept again.
  virtual void restart_markers(const std::set<std::int32_t>& ids) = 0;
  virtual void play_sound(const std::u16string& name, double volume) = 0;
  virtual void play_effect(const std::u16string& name, double scale) = 0;
  // Places the camera on the cell and queues its update.
  virtual void camera_on(std::int32_t x, std::int32_t z) = 0;
  // The camera looks: each command is chained and glides over its time (0
  // at once); a value that is not a number goes back to its default.
  virtual camera_view_t camera_view() = 0;
  // The camera stops following the regarded unit.
  virtual void end_regard() = 0;
  // The two perspective values.
  virtual void camera_pair(float first, float second, float time) = 0;
  // Looks at the world point, focused on the unit of the id (0: none); the
  // look-at point takes the focus time.
  virtual void camera_focus(world_point point, std::int32_t unit_id, float time, float focus_time) = 0;
  // Yaw, pitch and distance; eased starts and ends slowly.
  virtual void camera_angles(const std::array<float, 3>& orbit, float time, bool eased) = 0;
  // The pose of a look at a target: yaw, pitch and distance.
  virtual void camera_pose(const std::array<float, 3>& pose, float time, float focus_time, bool eased) = 0;
  virtual void camera_view_angle(float angle, float time) = 0;
  // A zoom held while the token lives: the scale and the square of the
  // distance it is limited to. What the zoom does to the camera is
  // undefined, so the game's stage leaves the camera as it is.
  virtual void camera_effect(std::shared_ptr<int> token, float zoom, float limit) = 0;
  // The stop-the-world order and its drawing on the 3D layer.
  virtual void stop_the_world() = 0;
  // The 3D layer's stage mode: 5 for a field drawn as one stage, 1 else.
  virtual void set_stage_mode(std::int32_t mode) = 0;
  // Moves the global field camera onto the newly loaded map.
  virtual void update_field_camera() = 0;
  // The floor whose map the marker mode reveals and the radar cells mark;
  // none once the floor is gone.
  virtual void set_floor(stratum::implement_t* floor) = 0;
  // The shared resources of the actors' figures, kept for the next battle.
  virtual void collect_resources(std::vector<std::shared_ptr<const void>>& out) = 0;
};

// The cockpit: banners, radar, log and the operation guide.
class cockpit_t {
 public:
  virtual ~cockpit_t() = default;
  virtual void floor_caption(std::int32_t floor_id, const std::u16string& name, std::shared_ptr<int> token) = 0;
  virtual void alert_banner(std::int32_t argument) = 0;
  virtual void anacoustic_banner(std::int32_t argument) = 0;
  virtual void set_radar_mode(std::int32_t mode) = 0;
  virtual void log(const std::u16string& text) = 0;
  virtual void miasma(std::int32_t stage, bool quiet) = 0;
  virtual void set_operation_guide_now() = 0;
  // The player's status values, MP as shown.
  virtual void status_values(std::int32_t mp) = 0;
  // The order that raises the shown MP by one.
  virtual void mp_increase() = 0;
  // The valet gauge of the unit; unit 0 refreshes the valets' own gauges.
  virtual void refresh_valet_gauge(std::int32_t unit_id) = 0;
  // Turns the loss banner on or off, at once when `immediate`.
  virtual void loss_banner(bool on, bool immediate) = 0;
  // The dark effect of the key at the level.
  virtual void dark(std::int32_t key, float level) = 0;
  // The panel of a valet that joined the floor.
  virtual void add_valet_panel(std::int32_t unit_id, std::int32_t record_id, double hp, double max_hp) = 0;
  // The three picture slots of the unit as it enters the floor. The HUD
  // has no place for entry pictures, so the game's cockpit shows none.
  virtual void pictures(std::int32_t unit_id, const std::array<std::int32_t, 3>& slots) = 0;
  // The MP gauge: the shown MP against the limit, after the running chains.
  virtual void mp_gauge(std::int32_t mp, std::int32_t limit) = 0;
  // The pop-ups of a gained kotodama (by id) and youkon (by amount) at the
  // cell.
  virtual void kotodama_popup(std::int32_t id, horizontal_t<int> cell) = 0;
  virtual void youkon_popup(std::int32_t amount, horizontal_t<int> cell) = 0;
  // The player's HP gauge, then the party's MP and TP limits.
  virtual void player_gauge(double hp, double max_hp) = 0;
  virtual void party_gauges(std::int32_t max_mp, std::int32_t tp) = 0;
  // The unit's stage actor is gone: its radar blip and panels go with it.
  virtual void on_unit_removed(std::int32_t unit_id, std::int32_t reason) = 0;
};

// The turn code's process-wide order serial and its searches.
class turn_code_t {
 public:
  virtual ~turn_code_t() = default;
  // The action serial starts again at 1, as each battle is made.
  virtual void reset_serial() = 0;
  // A free cell for the record near the anchor, searched on a spiral turned
  // by the direction (-1 unturned), preferring cells near the player; none
  // when the spiral has no free cell.
  virtual std::optional<horizontal_t<int>> find_free_cell(const info::unitinf_t& record, horizontal_t<int> anchor,
                                                          std::int32_t dir, horizontal_t<int> player) = 0;
  // A cell near the point where the record may stand, by the search kind;
  // none when there is no such cell.
  virtual std::optional<horizontal_t<int>> find_free_cell_near(const info::unitinf_t& record, horizontal_t<int> point,
                                                               std::int32_t search_kind) = 0;
  // The turn step of a unit that just entered the floor. What the step does
  // is undefined, so the game's turn code does nothing.
  virtual void unit_turn_step(std::int32_t unit_id) = 0;
  // Whether the unit shows its aura as it enters: as its memory last
  // decided, or, when it has not yet decided, as the aura test decides now.
  virtual bool shows_aura(unit_t& unit) = 0;
  // What the player sees looked at again after a unit or floor object
  // entered: actors fade in or out and the markers follow.
  virtual void refresh_visibility() = 0;
};

// The battle controller and its maker.
class controller_t {
 public:
  virtual ~controller_t() = default;
  // Between turns and not busy.
  virtual bool idle() = 0;
  // The player may give a command now.
  virtual bool input_ready() = 0;
  // A multi-step move of the player is under way.
  virtual bool walking() = 0;
};

class controller_maker_t {
 public:
  virtual ~controller_maker_t() = default;
  // The preparation step: drops the system's preparation token.
  virtual void prepare(system_t& system) = 0;
  virtual std::shared_ptr<controller_t> make(system_t& system, const std::shared_ptr<unit_t>& leader) = 0;
};

struct battle_parts_t {
  std::shared_ptr<stage_t> stage;
  std::shared_ptr<cockpit_t> cockpit;
  std::shared_ptr<turn_code_t> turn_code;
  std::shared_ptr<controller_maker_t> controller;
};

// What makes the parts of each new battle system, and the operation guide
// the cockpit's folder shows at once outside a battle.
class battle_parts_maker_t {
 public:
  virtual ~battle_parts_maker_t() = default;
  // Parts left empty become their null objects.
  virtual battle_parts_t make(system_t& system) = 0;
  virtual void show_operation_guide_now() = 0;
};
service_slot<battle_parts_maker_t>& battle_parts_maker();

}  // namespace tobiro::battle

// The battle system's stage: the system's waits, held tokens, deferred
// calls, sounds, voices, markers, camera placements and the actors of its
// units and floor objects played by the battle stage, each in turn on one
// chain of the stage's first driver. The stop of the world is the HUD's
// (battle_stage.h completes this class with it).
#pragma once

#include <memory>

#include "battle/stage/stage_interface.h"
#include "battle/system/battle_parts.h"

namespace tobiro::battle {

class lower_t;

class stage_parts_t : public stage_t {
 public:
  stage_parts_t(core::core_t& core, core::has_3d_t* layer, core::scenario_bridge_t* events);

  void wait_time(double seconds) override;
  void hold_until_run(std::shared_ptr<int> token) override;
  void wait_drive(std::function<void()> function) override;
  void play_sound(const std::u16string& name, double volume) override;
  void camera_on(std::int32_t x, std::int32_t z) override;
  camera_view_t camera_view() override;
  void end_regard() override;
  void camera_pair(float first, float second, float time) override;
  void camera_focus(world_point point, std::int32_t unit_id, float time, float focus_time) override;
  void camera_angles(const std::array<float, 3>& orbit, float time, bool eased) override;
  void camera_pose(const std::array<float, 3>& pose, float time, float focus_time, bool eased) override;
  void camera_view_angle(float angle, float time) override;
  void preload_unit_puppet(std::int32_t kind) override;
  void footer_text(std::int32_t object_id, const std::u16string& text) override;
  void manpu_aura(std::int32_t object_id, std::int32_t aura_id, double scale) override;
  void rejoin_holds() override;
  void set_floor(stratum::implement_t* floor) override;
  // The actor of the system's unit or floor object of the id; nothing for
  // an id the system does not hold.
  void add_actor(std::int32_t unit_id, actor_queue_t queue) override;
  // The actor turns transparent at once and comes back to opaque over the
  // time (at once for none).
  void fade_in(std::int32_t unit_id, double seconds) override;
  // The actor stays transparent while the preceding command's token lives,
  // then comes back at the fader's own pace.
  void fade_in_after(std::int32_t unit_id, std::weak_ptr<const void> preceding) override;
  // Whether the unit's actor has a fade in force.
  bool is_fading(std::int32_t unit_id);
  // Beside the system's chain: the unit's actor goes once nobody holds the
  // holder any more.
  void queue_actor_exit(std::int32_t unit_id, std::weak_ptr<const void> holder);
  // The entry of a unit's actor: its condition icons, its detection aura
  // and its HP gauge, styled by the aura.
  void show_conditions(std::int32_t unit_id) override;
  void detection_aura(std::int32_t unit_id) override;
  void unit_gauge(std::int32_t unit_id, double hp, double max_hp, bool aura) override;
  void erase_actor(std::int32_t unit_id) override;
  void keep_with_actor(std::int32_t unit_id, std::shared_ptr<void> object) override;
  // The actor rises to the drop's height at once; a chain of its own waits
  // until that has played and the wait has passed, then lets it sink to
  // the ground.
  void drop_into_place(std::int32_t object_id, double wait) override;
  // The greeting's voice line of the record.
  void speak(std::int32_t record_id) override;
  // One greeting line, which the voice player chooses, among the party's
  // characters and the units of the party's side on the floor.
  void speak_party() override;
  void marker(const std::set<std::int32_t>& ids) override;
  std::set<std::int32_t> recorded_markers() override;
  // The stage's own restart of the marks, queued on the chain.
  void restart_markers(const std::set<std::int32_t>& ids) override;
  // An effect's name names its sound; the scale is the volume.
  void play_effect(const std::u16string& name, double scale) override;
  // What the zoom does to the camera is undefined: the camera stays.
  void camera_effect(std::shared_ptr<int> token, float zoom, float limit) override;
  // The mode is the field step in which the layer draws the round shadows.
  void set_stage_mode(std::int32_t mode) override;
  // The loaded map's camera and perspective become the device's at once.
  void update_field_camera() override;
  // The loaded data of every actor's figure.
  void collect_resources(std::vector<std::shared_ptr<const void>>& out) override;

  // The floor object's actor; a trap the player may not know of is hidden
  // at once while unknown and fades in once known, unless the difficulty
  // shows every trap.
  void show_lower(const lower_t& object, actor_queue_t queue = actor_queue_t::in_order);

  // Appends the command to the system's chain.
  void append(const std::shared_ptr<driver::node_t>& command);
  // Queues the command where the queue says; the system's chain goes on
  // after it.
  void enqueue(const std::shared_ptr<driver::node_t>& command, actor_queue_t queue);

  Interface::interface_t stage;

 protected:
  // The system this stage plays for; null when the core is not a battle.
  system_t* system() const { return system_; }

 private:
  system_t* system_;
  // The chain's last command, not kept alive: a join waiting on a unit's
  // commands waits for them to be let go, so a command the chain held
  // after it ran would hold every later command of its unit. Once let go
  // it has run, and the next command starts at once.
  std::weak_ptr<driver::node_t> tail_;
};

}  // namespace tobiro::battle

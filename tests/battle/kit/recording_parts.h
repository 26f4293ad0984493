// Recording fakes of the stage, cockpit, turn code and controller: every
// command the battle queues on them becomes one text line, so a test reads
// what the battle asked for in order.
#pragma once

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/system/battle_parts.h"
#include "battle/system/battle_system.h"
#include "foundation/utf_text.h"

namespace battle_kit {

using namespace tobiro::battle;

// A camera value as a command line shows it: "nan" when it is not a number.
std::string camera_number(float v);

struct command_log_t {
  std::vector<std::string> lines;
  void add(std::string line) { lines.push_back(std::move(line)); }
};

class recording_stage_t : public stage_t {
 public:
  explicit recording_stage_t(std::shared_ptr<command_log_t> log_) : log(std::move(log_)) {}
  ~recording_stage_t() override;
  void wait_time(double seconds) override;
  void hold_until_run(std::shared_ptr<int>) override;
  // The driven wait runs at once: the opening has no frames in a test.
  void wait_drive(std::function<void()> function) override;
  // An actor queued after the running chains or beside them says so.
  void add_actor(std::int32_t id, actor_queue_t queue) override;
  void erase_actor(std::int32_t id) override;
  // The floor the stage was last given, kept out of the log.
  void set_floor(tobiro::stratum::implement_t* given) override;
  tobiro::stratum::implement_t* floor = nullptr;
  void speak(std::int32_t record) override;
  void marker(const std::set<std::int32_t>& ids) override;
  // The kept marks are `marks`: those a test puts there are saved, and a
  // restore puts the restored ones there.
  std::set<std::int32_t> recorded_markers() override { return marks; }
  void restart_markers(const std::set<std::int32_t>& ids) override { marks = ids; }
  std::set<std::int32_t> marks;
  void fade_in(std::int32_t id, double seconds) override;
  void fade_in_after(std::int32_t id, std::weak_ptr<const void> preceding) override;
  void preload_unit_puppet(std::int32_t kind) override;
  void drop_into_place(std::int32_t id, double wait) override;
  void manpu_aura(std::int32_t id, std::int32_t aura, double scale) override;
  void footer_text(std::int32_t id, const std::u16string& text) override;
  void speak_party() override;
  void show_conditions(std::int32_t id) override;
  void detection_aura(std::int32_t id) override;
  void unit_gauge(std::int32_t id, double hp, double max_hp, bool aura) override;
  void play_sound(const std::u16string& name, double volume) override;
  void play_effect(const std::u16string& name, double scale) override;
  void camera_on(std::int32_t x, std::int32_t z) override;
  camera_view_t camera_view() override;
  void end_regard() override;
  void camera_pair(float first, float second, float time) override;
  void camera_focus(tobiro::world_point p, std::int32_t id, float time, float focus_time) override;
  void camera_angles(const std::array<float, 3>& v, float time, bool eased) override;
  void camera_pose(const std::array<float, 3>& v, float time, float focus_time, bool eased) override;
  void camera_view_angle(float angle, float time) override;
  void camera_effect(std::shared_ptr<int> token, float zoom, float limit) override;
  void stop_the_world() override;
  void set_stage_mode(std::int32_t mode) override;
  void update_field_camera() override;
  void keep_with_actor(std::int32_t id, std::shared_ptr<void> object) override;
  void rejoin_holds() override {}
  void collect_resources(std::vector<std::shared_ptr<const void>>&) override {}
  std::shared_ptr<command_log_t> log;
  std::vector<std::shared_ptr<void>> kept;
  // What the camera answers the looks; the tokens its zooms hold.
  camera_view_t view;
  std::vector<std::shared_ptr<int>> held;
  // The preceding commands the fade-ins wait for.
  std::vector<std::weak_ptr<const void>> watched;
};

// The recording stage of a battle the battle fixture made.
inline recording_stage_t& recording_stage_of(system_t& system)
{
  return dynamic_cast<recording_stage_t&>(*system.parts.stage);
}

class recording_cockpit_t : public cockpit_t {
 public:
  explicit recording_cockpit_t(std::shared_ptr<command_log_t> log_) : out(std::move(log_)) {}
  ~recording_cockpit_t() override;
  void floor_caption(std::int32_t id, const std::u16string& name, std::shared_ptr<int>) override;
  void alert_banner(std::int32_t a) override;
  void anacoustic_banner(std::int32_t a) override;
  void set_radar_mode(std::int32_t mode) override;
  void log(const std::u16string& text) override;
  void miasma(std::int32_t stage, bool quiet) override;
  void set_operation_guide_now() override;
  void status_values(std::int32_t mp) override;
  void mp_increase() override;
  void refresh_valet_gauge(std::int32_t id) override;
  void loss_banner(bool on, bool immediate) override;
  void dark(std::int32_t key, float level) override;
  void add_valet_panel(std::int32_t id, std::int32_t record, double hp, double max_hp) override;
  void pictures(std::int32_t id, const std::array<std::int32_t, 3>& slots) override;
  void mp_gauge(std::int32_t mp, std::int32_t limit) override;
  void kotodama_popup(std::int32_t id, tobiro::horizontal_t<int> cell) override;
  void youkon_popup(std::int32_t amount, tobiro::horizontal_t<int> cell) override;
  void player_gauge(double hp, double max_hp) override;
  void party_gauges(std::int32_t max_mp, std::int32_t tp) override;
  void on_unit_removed(std::int32_t, std::int32_t) override {}
  std::shared_ptr<command_log_t> out;
};

class recording_turn_code_t : public turn_code_t {
 public:
  explicit recording_turn_code_t(std::shared_ptr<command_log_t> log_) : log(std::move(log_)) {}
  ~recording_turn_code_t() override;
  void reset_serial() override;
  // The cell right of the anchor: enough for the party to line up.
  std::optional<tobiro::horizontal_t<int>> find_free_cell(const tobiro::info::unitinf_t&,
                                                          tobiro::horizontal_t<int> anchor, std::int32_t dir,
                                                          tobiro::horizontal_t<int>) override;
  // The cell below the point, when the test gives such an answer.
  std::optional<tobiro::horizontal_t<int>> find_free_cell_near(const tobiro::info::unitinf_t&,
                                                               tobiro::horizontal_t<int> point,
                                                               std::int32_t kind) override;
  bool near_answers = false;
  void unit_turn_step(std::int32_t id) override;
  // The units whose aura shows as they enter.
  bool shows_aura(unit_t& unit) override;
  void refresh_visibility() override;
  std::set<std::int32_t> aura_units;
  std::shared_ptr<command_log_t> log;
};

class recording_controller_t : public controller_t {
 public:
  bool idle() override;
  bool input_ready() override { return false; }
  bool walking() override { return false; }
  bool is_idle = true;
};

class recording_controller_maker_t : public controller_maker_t {
 public:
  explicit recording_controller_maker_t(std::shared_ptr<command_log_t> log_) : log(std::move(log_)) {}
  ~recording_controller_maker_t() override;
  void prepare(system_t& system) override;
  std::shared_ptr<controller_t> make(system_t&, const std::shared_ptr<unit_t>& leader) override;
  std::shared_ptr<command_log_t> log;
  std::shared_ptr<recording_controller_t> made;
};

}  // namespace battle_kit

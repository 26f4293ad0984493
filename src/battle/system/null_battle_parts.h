// The battle parts of a battle without a stage, a cockpit, turn code or a
// controller: nothing is shown or queued, a driven wait runs its function at
// once (nothing plays before it), no free cell is found and no controller
// is made; and the maker of such parts, the battle parts' slot's null
// object.
#pragma once

#include "battle/system/battle_parts.h"

namespace tobiro::battle {

class null_stage_t : public stage_t {
 public:
  void wait_time(double) override {}
  void hold_until_run(std::shared_ptr<int>) override {}
  void wait_drive(std::function<void()> function) override
  {
    if (function) function();
  }
  void add_actor(std::int32_t, actor_queue_t) override {}
  void erase_actor(std::int32_t) override {}
  void rejoin_holds() override {}
  void keep_with_actor(std::int32_t, std::shared_ptr<void>) override {}
  void fade_in(std::int32_t, double) override {}
  void fade_in_after(std::int32_t, std::weak_ptr<const void>) override {}
  void preload_unit_puppet(std::int32_t) override {}
  void drop_into_place(std::int32_t, double) override {}
  void footer_text(std::int32_t, const std::u16string&) override {}
  void manpu_aura(std::int32_t, std::int32_t, double) override {}
  void show_conditions(std::int32_t) override {}
  void detection_aura(std::int32_t) override {}
  void unit_gauge(std::int32_t, double, double, bool) override {}
  void speak_party() override {}
  void speak(std::int32_t) override {}
  void marker(const std::set<std::int32_t>&) override {}
  // Nothing is marked, so none is kept.
  std::set<std::int32_t> recorded_markers() override { return {}; }
  void restart_markers(const std::set<std::int32_t>&) override {}
  void play_sound(const std::u16string&, double) override {}
  void play_effect(const std::u16string&, double) override {}
  void camera_on(std::int32_t, std::int32_t) override {}
  // Every value is the camera's own default.
  camera_view_t camera_view() override { return {}; }
  void end_regard() override {}
  void camera_pair(float, float, float) override {}
  void camera_focus(world_point, std::int32_t, float, float) override {}
  void camera_angles(const std::array<float, 3>&, float, bool) override {}
  void camera_pose(const std::array<float, 3>&, float, float, bool) override {}
  void camera_view_angle(float, float) override {}
  void camera_effect(std::shared_ptr<int>, float, float) override {}
  void stop_the_world() override {}
  void set_stage_mode(std::int32_t) override {}
  void update_field_camera() override {}
  void set_floor(stratum::implement_t*) override {}
  // No actor holds a figure.
  void collect_resources(std::vector<std::shared_ptr<const void>>&) override {}
};

class null_cockpit_t : public cockpit_t {
 public:
  void floor_caption(std::int32_t, const std::u16string&, std::shared_ptr<int>) override {}
  void alert_banner(std::int32_t) override {}
  void anacoustic_banner(std::int32_t) override {}
  void set_radar_mode(std::int32_t) override {}
  void log(const std::u16string&) override {}
  void miasma(std::int32_t, bool) override {}
  void set_operation_guide_now() override {}
  void status_values(std::int32_t) override {}
  void mp_increase() override {}
  void refresh_valet_gauge(std::int32_t) override {}
  void loss_banner(bool, bool) override {}
  void dark(std::int32_t, float) override {}
  void add_valet_panel(std::int32_t, std::int32_t, double, double) override {}
  void pictures(std::int32_t, const std::array<std::int32_t, 3>&) override {}
  void mp_gauge(std::int32_t, std::int32_t) override {}
  void kotodama_popup(std::int32_t, horizontal_t<int>) override {}
  void youkon_popup(std::int32_t, horizontal_t<int>) override {}
  void player_gauge(double, double) override {}
  void party_gauges(std::int32_t, std::int32_t) override {}
  void on_unit_removed(std::int32_t, std::int32_t) override {}
};

// Without turn code no serial is kept and no cell is free; no unit shows an
// aura.
class null_turn_code_t : public turn_code_t {
 public:
  void reset_serial() override {}
  std::optional<horizontal_t<int>> find_free_cell(const info::unitinf_t&, horizontal_t<int>, std::int32_t,
                                                  horizontal_t<int>) override
  {
    return std::nullopt;
  }
  std::optional<horizontal_t<int>> find_free_cell_near(const info::unitinf_t&, horizontal_t<int>, std::int32_t) override
  {
    return std::nullopt;
  }
  void unit_turn_step(std::int32_t) override {}
  bool shows_aura(unit_t&) override { return false; }
  void refresh_visibility() override {}
};

// The preparation still ends, so that the battle's opening goes on; no
// controller is made.
class null_controller_maker_t : public controller_maker_t {
 public:
  void prepare(system_t& system) override;
  std::shared_ptr<controller_t> make(system_t&, const std::shared_ptr<unit_t>&) override { return nullptr; }
};

// Every part is its null object and no guide shows.
class null_battle_parts_maker_t : public battle_parts_maker_t {
 public:
  battle_parts_t make(system_t&) override { return {}; }
  void show_operation_guide_now() override {}
};

// The maker's parts, every empty one filled with its null object.
battle_parts_t make_battle_parts(system_t& system);

}  // namespace tobiro::battle

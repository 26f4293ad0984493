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
inline std::string camera_number(float v)
{
  if (std::isnan(v)) return "nan";
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(v));
  return text;
}

struct command_log_t {
  std::vector<std::string> lines;
  void add(std::string line) { lines.push_back(std::move(line)); }
};

class recording_stage_t : public stage_t {
 public:
  explicit recording_stage_t(std::shared_ptr<command_log_t> log_) : log(std::move(log_)) {}
  void wait_time(double seconds) override { log->add("wait " + std::to_string(seconds)); }
  void hold_until_run(std::shared_ptr<int>) override { log->add("hold token"); }
  // The driven wait runs at once: the opening has no frames in a test.
  void wait_drive(std::function<void()> function) override
  {
    log->add(function ? "wait drive" : "wait drive empty");
    if (function) function();
  }
  // An actor queued after the running chains or beside them says so.
  void add_actor(std::int32_t id, actor_queue_t queue) override
  {
    const char* where = queue == actor_queue_t::after_running ? " after running"
                        : queue == actor_queue_t::parallel    ? " in parallel"
                                                              : "";
    log->add("actor " + std::to_string(id) + where);
  }
  void erase_actor(std::int32_t id) override { log->add("erase actor " + std::to_string(id)); }
  // The floor the stage was last given, kept out of the log.
  void set_floor(tobiro::stratum::implement_t* given) override { floor = given; }
  tobiro::stratum::implement_t* floor = nullptr;
  void speak(std::int32_t record) override { log->add("speak " + std::to_string(record)); }
  void marker(const std::set<std::int32_t>& ids) override
  {
    std::string line = "marker";
    for (const std::int32_t id : ids) line += " " + std::to_string(id);
    log->add(line);
  }
  void fade_in(std::int32_t id, double seconds) override
  {
    log->add("fade in " + std::to_string(id) + " " + std::to_string(seconds));
  }
  void fade_in_after(std::int32_t id, std::weak_ptr<const void> preceding) override
  {
    log->add("fade in " + std::to_string(id) + " after command");
    watched.push_back(std::move(preceding));
  }
  void preload_unit_puppet(std::int32_t kind) override { log->add("preload " + std::to_string(kind)); }
  void drop_into_place(std::int32_t id, double wait) override
  {
    log->add("drop " + std::to_string(id) + " " + std::to_string(wait));
  }
  void manpu_aura(std::int32_t id, std::int32_t aura, double scale) override
  {
    log->add("aura " + std::to_string(id) + " " + std::to_string(aura) + " " + std::to_string(scale));
  }
  void footer_text(std::int32_t id, const std::u16string& text) override
  {
    log->add("footer " + std::to_string(id) + " " + u16_to_utf8(text));
  }
  void speak_party() override { log->add("speak party"); }
  void show_conditions(std::int32_t id) override { log->add("conditions " + std::to_string(id)); }
  void detection_aura(std::int32_t id) override { log->add("detection aura " + std::to_string(id)); }
  void unit_gauge(std::int32_t id, double hp, double max_hp, bool aura) override
  {
    log->add("gauge " + std::to_string(id) + " " + camera_number(float(hp)) + "/" + camera_number(float(max_hp)) +
             (aura ? " aura" : ""));
  }
  void play_sound(const std::u16string& name, double volume) override
  {
    log->add("sound " + u16_to_utf8(name) + " " + std::to_string(volume));
  }
  void play_effect(const std::u16string& name, double scale) override
  {
    log->add("effect " + u16_to_utf8(name) + " " + std::to_string(scale));
  }
  void camera_on(std::int32_t x, std::int32_t z) override
  {
    log->add("camera " + std::to_string(x) + "," + std::to_string(z));
  }
  camera_view_t camera_view() override { return view; }
  void end_regard() override { log->add("end regard"); }
  void camera_pair(float first, float second, float time) override
  {
    log->add("camera pair " + camera_number(first) + " " + camera_number(second) + " in " + camera_number(time));
  }
  void camera_focus(tobiro::world_point p, std::int32_t id, float time, float focus_time) override
  {
    log->add("camera focus " + camera_number(p.x) + "," + camera_number(p.y) + "," + camera_number(p.z) + " unit " +
             std::to_string(id) + " in " + camera_number(time) + " focus " + camera_number(focus_time));
  }
  void camera_angles(const std::array<float, 3>& v, float time, bool eased) override
  {
    log->add(std::string(eased ? "camera angles eased " : "camera angles ") + camera_number(v[0]) + "," +
             camera_number(v[1]) + "," + camera_number(v[2]) + " in " + camera_number(time));
  }
  void camera_pose(const std::array<float, 3>& v, float time, float focus_time, bool eased) override
  {
    log->add(std::string(eased ? "camera pose eased " : "camera pose ") + camera_number(v[0]) + "," +
             camera_number(v[1]) + "," + camera_number(v[2]) + " in " + camera_number(time) + " focus " +
             camera_number(focus_time));
  }
  void camera_view_angle(float angle, float time) override
  {
    log->add("camera view angle " + camera_number(angle) + " in " + camera_number(time));
  }
  void camera_effect(std::shared_ptr<int> token, float zoom, float limit) override
  {
    log->add("camera zoom " + camera_number(zoom) + " limit " + camera_number(limit));
    held.push_back(std::move(token));
  }
  void stop_the_world() override { log->add("stw"); }
  void set_stage_mode(std::int32_t mode) override { log->add("stage mode " + std::to_string(mode)); }
  void update_field_camera() override { log->add("field camera"); }
  void keep_with_actor(std::int32_t id, std::shared_ptr<void> object) override
  {
    log->add("keep " + std::to_string(id));
    kept.push_back(std::move(object));
  }
  std::shared_ptr<command_log_t> log;
  std::vector<std::shared_ptr<void>> kept;
  // What the camera answers the looks; the tokens its zooms hold.
  camera_view_t view;
  std::vector<std::shared_ptr<int>> held;
  // The preceding commands the fade-ins wait for.
  std::vector<std::weak_ptr<const void>> watched;
};

class recording_cockpit_t : public cockpit_t {
 public:
  explicit recording_cockpit_t(std::shared_ptr<command_log_t> log_) : out(std::move(log_)) {}
  void floor_caption(std::int32_t id, const std::u16string& name, std::shared_ptr<int>) override
  {
    out->add("caption " + std::to_string(id) + " " + u16_to_utf8(name));
  }
  void alert_banner(std::int32_t a) override { out->add("alert " + std::to_string(a)); }
  void anacoustic_banner(std::int32_t a) override { out->add("anacoustic " + std::to_string(a)); }
  void set_radar_mode(std::int32_t mode) override { out->add("radar " + std::to_string(mode)); }
  void log(const std::u16string& text) override { out->add("log " + u16_to_utf8(text)); }
  void miasma(std::int32_t stage, bool quiet) override
  {
    out->add("miasma " + std::to_string(stage) + (quiet ? " quiet" : ""));
  }
  void set_operation_guide_now() override { out->add("guide now"); }
  void status_values(std::int32_t mp) override { out->add("status mp " + std::to_string(mp)); }
  void mp_increase() override { out->add("mp up"); }
  void refresh_valet_gauge(std::int32_t id) override { out->add("valet gauge " + std::to_string(id)); }
  void loss_banner(std::int32_t a, std::int32_t b) override
  {
    out->add("loss " + std::to_string(a) + " " + std::to_string(b));
  }
  void dark(std::int32_t key, float level) override
  {
    out->add("dark " + std::to_string(key) + " " + std::to_string(level));
  }
  void add_valet_panel(std::int32_t id, std::int32_t record, double hp, double max_hp) override
  {
    out->add("valet panel " + std::to_string(id) + " " + std::to_string(record) + " " + std::to_string(hp) + "/" +
             std::to_string(max_hp));
  }
  void pictures(std::int32_t id, const std::array<std::int32_t, 3>& slots) override
  {
    char text[48];
    std::snprintf(text, sizeof text, " %x %x %x", unsigned(slots[0]), unsigned(slots[1]), unsigned(slots[2]));
    out->add("pictures " + std::to_string(id) + text);
  }
  void mp_gauge(std::int32_t mp, std::int32_t limit) override
  {
    out->add("mp gauge " + std::to_string(mp) + "/" + std::to_string(limit));
  }
  void kotodama_popup(std::int32_t id, tobiro::horizontal_t<int> cell) override
  {
    out->add("kotodama " + std::to_string(id) + " at " + std::to_string(cell.x) + "," + std::to_string(cell.y));
  }
  void youkon_popup(std::int32_t amount, tobiro::horizontal_t<int> cell) override
  {
    out->add("youkon " + std::to_string(amount) + " at " + std::to_string(cell.x) + "," + std::to_string(cell.y));
  }
  void player_gauge(double hp, double max_hp) override
  {
    out->add("player gauge " + std::to_string(hp) + "/" + std::to_string(max_hp));
  }
  void party_gauges(std::int32_t max_mp, std::int32_t tp) override
  {
    out->add("party gauges " + std::to_string(max_mp) + " " + std::to_string(tp));
  }
  std::shared_ptr<command_log_t> out;
};

class recording_turn_code_t : public turn_code_t {
 public:
  explicit recording_turn_code_t(std::shared_ptr<command_log_t> log_) : log(std::move(log_)) {}
  void reset_serial() override { log->add("serial 1"); }
  // The cell right of the anchor: enough for the party to line up.
  std::optional<tobiro::horizontal_t<int>> find_free_cell(const tobiro::info::unitinf_t&,
                                                          tobiro::horizontal_t<int> anchor, std::int32_t dir,
                                                          tobiro::horizontal_t<int>) override
  {
    log->add("free cell near " + std::to_string(anchor.x) + "," + std::to_string(anchor.y) + " turned " +
             std::to_string(dir));
    return tobiro::horizontal_t<int>{anchor.x + 1, anchor.y};
  }
  // The cell below the point, when the test gives such an answer.
  std::optional<tobiro::horizontal_t<int>> find_free_cell_near(const tobiro::info::unitinf_t&,
                                                               tobiro::horizontal_t<int> point,
                                                               std::int32_t kind) override
  {
    log->add("free cell by " + std::to_string(kind) + " near " + std::to_string(point.x) + "," +
             std::to_string(point.y));
    if (!near_answers) return std::nullopt;
    return tobiro::horizontal_t<int>{point.x, point.y + 1};
  }
  bool near_answers = false;
  void unit_turn_step(std::int32_t id) override { log->add("turn step " + std::to_string(id)); }
  // The units whose aura shows as they enter.
  bool shows_aura(unit_t& unit) override { return aura_units.count(unit.id) != 0; }
  void refresh_visibility() override { log->add("visibility"); }
  std::set<std::int32_t> aura_units;
  std::shared_ptr<command_log_t> log;
};

class recording_controller_t : public controller_t {
 public:
  bool idle() override { return is_idle; }
  bool is_idle = true;
};

class recording_controller_maker_t : public controller_maker_t {
 public:
  explicit recording_controller_maker_t(std::shared_ptr<command_log_t> log_) : log(std::move(log_)) {}
  void prepare(system_t& system) override
  {
    log->add("prepare");
    controller_maker_t::prepare(system);
  }
  std::shared_ptr<controller_t> make(system_t&, const std::shared_ptr<unit_t>& leader) override
  {
    log->add("controller " + std::to_string(leader->id));
    made = std::make_shared<recording_controller_t>();
    return made;
  }
  std::shared_ptr<command_log_t> log;
  std::shared_ptr<recording_controller_t> made;
};

}  // namespace battle_kit

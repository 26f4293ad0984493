/*
 * Writes a text line for most calls and returns at once, so the lines stand in the order of the
 * calls. The stage, cockpit, turn code and controller maker each hold a shared pointer to a log;
 * given the same one, their lines interleave in a single sequence. No call tests that pointer, so
 * it must not be null. Answers come from public fields a test can set, or from simple arithmetic
 * on the arguments. Objects whose lifetime matters are moved into vectors of the stage, since text
 * cannot hold them.
 */
#include "battle/kit/recording_parts.h"

namespace battle_kit {

std::string camera_number(float v)
{
  // The C library may print a NaN with a sign or in another spelling, so a fixed word keeps the
  // line the same on every platform.
  if (std::isnan(v)) return "nan";
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(v));
  return text;
}

// Under the Itanium C++ ABI, defining these virtual destructors outside their classes gives each
// class one object file that holds its virtual table.
recording_stage_t::~recording_stage_t() = default;

recording_cockpit_t::~recording_cockpit_t() = default;

recording_turn_code_t::~recording_turn_code_t() = default;

recording_controller_maker_t::~recording_controller_maker_t() = default;

void recording_stage_t::wait_time(double seconds) { log->add("wait " + std::to_string(seconds)); }

// The token is not stored: the reference passed in ends with the call, so the hold is logged but
// this stage keeps nothing alive for it.
void recording_stage_t::hold_until_run(std::shared_ptr<int>) { log->add("hold token"); }

void recording_stage_t::wait_drive(std::function<void()> function)
{
  // Logged before the function runs, so lines the function adds come after this one.
  log->add(function ? "wait drive" : "wait drive empty");
  // Calling an empty std::function throws std::bad_function_call, hence the test; the line above
  // tells the two cases apart.
  if (function) function();
}

void recording_stage_t::add_actor(std::int32_t id, actor_queue_t queue)
{
  // A queue value other than these two adds no suffix, so id 4 gives "actor 4", and "actor 4 in
  // parallel" beside running chains.
  const char* where = queue == actor_queue_t::after_running ? " after running"
                      : queue == actor_queue_t::parallel    ? " in parallel"
                                                            : "";
  log->add("actor " + std::to_string(id) + where);
}

void recording_stage_t::erase_actor(std::int32_t id) { log->add("erase actor " + std::to_string(id)); }

// Borrows the pointer without owning it, so the floor must outlive whatever reads it through this
// stage. A null replaces the earlier floor like any other value.
void recording_stage_t::set_floor(tobiro::stratum::implement_t* given) { floor = given; }

void recording_stage_t::speak(std::int32_t record) { log->add("speak " + std::to_string(record)); }

void recording_stage_t::marker(const std::set<std::int32_t>& ids)
{
  std::string line = "marker";
  // A std::set iterates in ascending order, so {7, 3} gives "marker 3 7" however it was filled; an
  // empty set gives "marker" alone.
  for (const std::int32_t id : ids) line += " " + std::to_string(id);
  log->add(line);
}

void recording_stage_t::fade_in(std::int32_t id, double seconds)
{
  log->add("fade in " + std::to_string(id) + " " + std::to_string(seconds));
}

void recording_stage_t::fade_in_after(std::int32_t id, std::weak_ptr<const void> preceding)
{
  log->add("fade in " + std::to_string(id) + " after command");
  // Stored as a weak pointer, so a test can ask whether the preceding command still lives without
  // this stage prolonging its life.
  watched.push_back(std::move(preceding));
}

void recording_stage_t::preload_unit_puppet(std::int32_t kind) { log->add("preload " + std::to_string(kind)); }

void recording_stage_t::drop_into_place(std::int32_t id, double wait)
{
  log->add("drop " + std::to_string(id) + " " + std::to_string(wait));
}

void recording_stage_t::manpu_aura(std::int32_t id, std::int32_t aura, double scale)
{
  log->add("aura " + std::to_string(id) + " " + std::to_string(aura) + " " + std::to_string(scale));
}

void recording_stage_t::footer_text(std::int32_t id, const std::u16string& text)
{
  log->add("footer " + std::to_string(id) + " " + u16_to_utf8(text));
}

void recording_stage_t::speak_party() { log->add("speak party"); }

void recording_stage_t::show_conditions(std::int32_t id) { log->add("conditions " + std::to_string(id)); }

void recording_stage_t::detection_aura(std::int32_t id) { log->add("detection aura " + std::to_string(id)); }

void recording_stage_t::unit_gauge(std::int32_t id, double hp, double max_hp, bool aura)
{
  // Both values are narrowed to float for the short form: unit 3 with 10 of 20 and the aura gives
  // "gauge 3 10/20 aura".
  log->add("gauge " + std::to_string(id) + " " + camera_number(float(hp)) + "/" + camera_number(float(max_hp)) +
           (aura ? " aura" : ""));
}

void recording_stage_t::play_sound(const std::u16string& name, double volume)
{
  log->add("sound " + u16_to_utf8(name) + " " + std::to_string(volume));
}

void recording_stage_t::play_effect(const std::u16string& name, double scale)
{
  log->add("effect " + u16_to_utf8(name) + " " + std::to_string(scale));
}

void recording_stage_t::camera_on(std::int32_t x, std::int32_t z)
{
  log->add("camera " + std::to_string(x) + "," + std::to_string(z));
}

// Returns the public view field as it stands and adds no line, so a test sets the field before the
// code that looks at the camera runs.
camera_view_t recording_stage_t::camera_view() { return view; }

void recording_stage_t::end_regard() { log->add("end regard"); }

void recording_stage_t::camera_pair(float first, float second, float time)
{
  log->add("camera pair " + camera_number(first) + " " + camera_number(second) + " in " + camera_number(time));
}

void recording_stage_t::camera_focus(tobiro::world_point p, std::int32_t id, float time, float focus_time)
{
  log->add("camera focus " + camera_number(p.x) + "," + camera_number(p.y) + "," + camera_number(p.z) + " unit " +
           std::to_string(id) + " in " + camera_number(time) + " focus " + camera_number(focus_time));
}

void recording_stage_t::camera_angles(const std::array<float, 3>& v, float time, bool eased)
{
  log->add(std::string(eased ? "camera angles eased " : "camera angles ") + camera_number(v[0]) + "," +
           camera_number(v[1]) + "," + camera_number(v[2]) + " in " + camera_number(time));
}

void recording_stage_t::camera_pose(const std::array<float, 3>& v, float time, float focus_time, bool eased)
{
  log->add(std::string(eased ? "camera pose eased " : "camera pose ") + camera_number(v[0]) + "," +
           camera_number(v[1]) + "," + camera_number(v[2]) + " in " + camera_number(time) + " focus " +
           camera_number(focus_time));
}

void recording_stage_t::camera_view_angle(float angle, float time)
{
  log->add("camera view angle " + camera_number(angle) + " in " + camera_number(time));
}

void recording_stage_t::camera_effect(std::shared_ptr<int> token, float zoom, float limit)
{
  log->add("camera zoom " + camera_number(zoom) + " limit " + camera_number(limit));
  // Keeps the token alive until held is cleared or the stage is destroyed, so whoever watches the
  // token sees the zoom as still in force.
  held.push_back(std::move(token));
}

void recording_stage_t::stop_the_world() { log->add("stw"); }

void recording_stage_t::set_stage_mode(std::int32_t mode) { log->add("stage mode " + std::to_string(mode)); }

void recording_stage_t::update_field_camera() { log->add("field camera"); }

void recording_stage_t::keep_with_actor(std::int32_t id, std::shared_ptr<void> object)
{
  log->add("keep " + std::to_string(id));
  // Takes a share in the object, which then lives at least as long as this vector entry. The log
  // names only the actor id, so the object itself is checked through kept.
  kept.push_back(std::move(object));
}

// The token is left unnamed and not kept, so the caption holds nothing once the call returns.
void recording_cockpit_t::floor_caption(std::int32_t id, const std::u16string& name, std::shared_ptr<int>)
{
  out->add("caption " + std::to_string(id) + " " + u16_to_utf8(name));
}

void recording_cockpit_t::alert_banner(std::int32_t a) { out->add("alert " + std::to_string(a)); }

void recording_cockpit_t::anacoustic_banner(std::int32_t a) { out->add("anacoustic " + std::to_string(a)); }

void recording_cockpit_t::set_radar_mode(std::int32_t mode) { out->add("radar " + std::to_string(mode)); }

void recording_cockpit_t::log(const std::u16string& text) { out->add("log " + u16_to_utf8(text)); }

void recording_cockpit_t::miasma(std::int32_t stage, bool quiet)
{
  out->add("miasma " + std::to_string(stage) + (quiet ? " quiet" : ""));
}

void recording_cockpit_t::set_operation_guide_now() { out->add("guide now"); }

void recording_cockpit_t::status_values(std::int32_t mp) { out->add("status mp " + std::to_string(mp)); }

void recording_cockpit_t::mp_increase() { out->add("mp up"); }

void recording_cockpit_t::refresh_valet_gauge(std::int32_t id) { out->add("valet gauge " + std::to_string(id)); }

void recording_cockpit_t::loss_banner(bool on, bool immediate)
{
  // The casts print the flags as digits: on but not immediate gives "loss 1 0".
  out->add("loss " + std::to_string(int(on)) + " " + std::to_string(int(immediate)));
}

void recording_cockpit_t::dark(std::int32_t key, float level)
{
  out->add("dark " + std::to_string(key) + " " + std::to_string(level));
}

void recording_cockpit_t::add_valet_panel(std::int32_t id, std::int32_t record, double hp, double max_hp)
{
  // Hit points take six decimals here, unlike the stage's gauge line: 10 of 20 ends in
  // "10.000000/20.000000".
  out->add("valet panel " + std::to_string(id) + " " + std::to_string(record) + " " + std::to_string(hp) + "/" +
           std::to_string(max_hp));
}

void recording_cockpit_t::pictures(std::int32_t id, const std::array<std::int32_t, 3>& slots)
{
  // Three groups of a space and up to eight hex digits take 27 characters and the terminator one
  // more, so 48 is enough. Slots {26, 0, -1} give " 1a 0 ffffffff".
  char text[48];
  std::snprintf(text, sizeof text, " %x %x %x", unsigned(slots[0]), unsigned(slots[1]), unsigned(slots[2]));
  out->add("pictures " + std::to_string(id) + text);
}

void recording_cockpit_t::mp_gauge(std::int32_t mp, std::int32_t limit)
{
  out->add("mp gauge " + std::to_string(mp) + "/" + std::to_string(limit));
}

void recording_cockpit_t::kotodama_popup(std::int32_t id, tobiro::horizontal_t<int> cell)
{
  out->add("kotodama " + std::to_string(id) + " at " + std::to_string(cell.x) + "," + std::to_string(cell.y));
}

void recording_cockpit_t::youkon_popup(std::int32_t amount, tobiro::horizontal_t<int> cell)
{
  out->add("youkon " + std::to_string(amount) + " at " + std::to_string(cell.x) + "," + std::to_string(cell.y));
}

void recording_cockpit_t::player_gauge(double hp, double max_hp)
{
  out->add("player gauge " + std::to_string(hp) + "/" + std::to_string(max_hp));
}

void recording_cockpit_t::party_gauges(std::int32_t max_mp, std::int32_t tp)
{
  out->add("party gauges " + std::to_string(max_mp) + " " + std::to_string(tp));
}

// No counter is kept here; the 1 is fixed text.
void recording_turn_code_t::reset_serial() { log->add("serial 1"); }

std::optional<tobiro::horizontal_t<int>> recording_turn_code_t::find_free_cell(const tobiro::info::unitinf_t&,
                                                                               tobiro::horizontal_t<int> anchor,
                                                                               std::int32_t dir,
                                                                               tobiro::horizontal_t<int>)
{
  log->add("free cell near " + std::to_string(anchor.x) + "," + std::to_string(anchor.y) + " turned " +
           std::to_string(dir));
  // Neither the record nor the direction changes the answer, and no cell is tested for being free:
  // anchor 4,7 gives 5,7 whatever stands there.
  return tobiro::horizontal_t<int>{anchor.x + 1, anchor.y};
}

std::optional<tobiro::horizontal_t<int>> recording_turn_code_t::find_free_cell_near(const tobiro::info::unitinf_t&,
                                                                                    tobiro::horizontal_t<int> point,
                                                                                    std::int32_t kind)
{
  // Logged before the answer is decided, so a search that finds nothing still shows up in the log.
  log->add("free cell by " + std::to_string(kind) + " near " + std::to_string(point.x) + "," + std::to_string(point.y));
  if (!near_answers) return std::nullopt;
  // With near_answers set, point 4,7 gives 4,8.
  return tobiro::horizontal_t<int>{point.x, point.y + 1};
}

void recording_turn_code_t::unit_turn_step(std::int32_t id) { log->add("turn step " + std::to_string(id)); }

// Looks up the unit's id in the set a test fills. It adds no line, so asking does not disturb the
// recorded order.
bool recording_turn_code_t::shows_aura(unit_t& unit) { return aura_units.count(unit.id) != 0; }

void recording_turn_code_t::refresh_visibility() { log->add("visibility"); }

bool recording_controller_t::idle() { return is_idle; }

void recording_controller_maker_t::prepare(system_t& system)
{
  log->add("prepare");
  // The token is dropped within the same call, so preparation takes no frames here; the line is
  // already in the log by then.
  system.lifecycle.drop_preparation_token();
}

// Needs a non-null leader, whose id goes in the line. The controller is shared between the caller
// and made, so a test can change is_idle on the one the battle uses; a later call replaces made
// with a new controller.
std::shared_ptr<controller_t> recording_controller_maker_t::make(system_t&, const std::shared_ptr<unit_t>& leader)
{
  log->add("controller " + std::to_string(leader->id));
  made = std::make_shared<recording_controller_t>();
  return made;
}

}  // namespace battle_kit

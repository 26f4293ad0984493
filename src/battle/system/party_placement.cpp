#include <algorithm>
#include <cfloat>
#include <iterator>

#include "battle/system/battle_system.h"
#include "battle/system/player_panels.h"
#include "foundation/logstream.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "platform/clock.h"

namespace tobiro::battle {

namespace {

// A greeting waits this long after one by the same character, or by
// another.
constexpr double same_greeting_pause = 5.0;
constexpr double other_greeting_pause = 3.0;
constexpr std::int32_t greets_flag = 0x20;
constexpr std::int32_t silenced_condition = 0x24000005;
// The skill whose conditions the player gains as it enters a floor that
// integer entry 22 marks, and the effect kind that grants a condition.
constexpr std::int32_t entry_condition_skill = 0x1000055;
constexpr std::int32_t grant_condition_effect = 4;

// The effect's duration for the unit: its third value for a boss, its
// second for any other flagged unit, else its first.
double entry_duration(const info::skillinf_t& effect, std::uint8_t flags)
{
  return effect.int_params[(flags & 2) ? 2 : flags != 0 ? 1 : 0];
}

bool unset(std::int32_t coordinate) { return coordinate == INT_MIN; }

}  // namespace

system_t::party_placement_t system_t::set_player(std::int32_t id, horizontal_t<int> pos, std::int32_t dir)
{
  if (unset(pos.x) || unset(pos.y)) {
    const stratum::implement_t* built = floor();
    const std::uint32_t rooms = built ? built->room_count() : 0;
    if (rooms == 0) {
      LOG::logstream_instance() << u"battle: the party has no room to stand in; the floor is not built" << LOG::endl;
      return {};
    }
    Xorshift::xorshift_t<64> draw = rlocate;
    draw.step();
    const h_rect_t<int> room = built->room_rect(int(draw.words[0] % rooms));
    if (unset(pos.x)) pos.x = room.left + (room.right - room.left) / 2;
    if (unset(pos.y)) pos.y = room.top + (room.bottom - room.top) / 2;
  }
  if (dir == -1) dir = 4;
  const std::shared_ptr<unit_t> placed = place_player_unit(id, pos, dir, 5);
  if (!placed) return {};
  const stratum::implement_t* built = floor();
  const bool on_floor =
      built && std::uint32_t(placed->cell.x) < built->width() && std::uint32_t(placed->cell.y) < built->height();
  entry_cell = on_floor ? placed->cell.x + placed->cell.y * std::int32_t(built->width()) : -1;

  party_placement_t result{true, {}, {}};
  const data::id_set_t active = data::int_set_section_get(data::game_data_store().avalet);
  auto& states = data::status_section_get().units;
  horizontal_t<int> anchor = placed->cell;
  const auto place = [&](std::int32_t race) {
    const auto state = states.find(race);
    const std::int32_t value = state == states.end() ? 0 : state->second.get().extra;
    if (const std::shared_ptr<unit_t> valet = place_valet(race, value, false, anchor)) anchor = valet->cell;
  };
  for (const auto& [race, valet] : data::valet_section_get())
    if (active.count(race) && result.first_pass.insert(race).second) place(race);
  for (const std::int32_t race : active)
    if (!result.first_pass.count(race) && result.second_pass.insert(race).second) place(race);

  if (show_party_status_flag) {
    show_party_status_flag = false;
    show_party_status(*placed);
  }
  return result;
}

std::shared_ptr<unit_t> system_t::place_player_unit(std::int32_t id, horizontal_t<int> pos, std::int32_t dir,
                                                    std::int32_t mode)
{
  const info::unitinf_t* record = data::find_unitinf(id);
  if (!record) return nullptr;
  const std::shared_ptr<unit_t> previous = player_unit();
  const double previous_hp = previous ? previous->capped_hp() : DBL_MAX;
  const std::shared_ptr<unit_t> unit = unit_maker()->make_player(*this, *record, pos, dir, previous.get());
  if (!unit) return nullptr;
  data::status_section_for_change().hp = std::max(1.0, std::min(unit->capped_hp(), previous_hp));
  player = unit;
  units[unit->id] = unit;
  passive_cache_counter = 0;

  show_unit(*unit);
  parts.stage->fade_in(unit->id, 0.0);
  if ((mode == 0 || mode == 2) && (record->flags70 & greets_flag)) {
    const double now = GetPreciseTime();
    const double pause = greeting_record == record->id ? same_greeting_pause : other_greeting_pause;
    if (now > greeting_time + pause) {
      greeting_record = record->id;
      greeting_time = now;
      if (unit->hp() >= 1.0 && !unit->has_passive(silenced_condition)) parts.stage->speak(record->id);
    }
  }
  parts.turn_code->unit_turn_step(unit->id);

  if (const std::shared_ptr<unit_t> old_bogey = std::exchange(bogey, nullptr)) {
    parts.stage->erase_actor(old_bogey->id);
    units.erase(old_bogey->id);
    const std::int32_t kind = old_bogey->record ? old_bogey->record->id : 0;
    if (kind == 10 || kind == 20) make_bogey(kind == 10 ? 20 : 10);
  }
  drop_other_leaders(*unit);
  data::set_integer_value(0, id);
  player_panels()->set_up(*this, *unit);
  parts.cockpit->player_gauge(unit->hp(), unit->maximum_hp());
  parts.cockpit->party_gauges(data::get_integer_value(14), data::status_section_get().tp);
  return unit;
}

std::shared_ptr<unit_t> system_t::place_valet(std::int32_t race, std::int32_t value, bool keep_direction,
                                              horizontal_t<int> anchor, bool entry_flag)
{
  const std::shared_ptr<unit_t> leader = player_unit();
  const info::unitinf_t* record = data::find_unitinf(race);
  if (unit_exists(race, false) || !leader || !record) return nullptr;
  const std::int32_t d = leader->dir;
  const std::int32_t search = keep_direction ? d : (d >= 0 && d <= 7 ? (d + 2) % 8 : -1);
  if (unset(anchor.x) || unset(anchor.y)) anchor = leader->cell;
  const std::optional<horizontal_t<int>> cell = parts.turn_code->find_free_cell(*record, anchor, search, leader->cell);
  if (!cell) return nullptr;
  const std::uint32_t order = chain.chain.empty() ? 0 : chain.chain.rbegin()->first.order + 1;
  const std::shared_ptr<unit_t> valet = unit_maker()->make_valet(*this, *record, *cell, d, value, order);
  if (!valet) return nullptr;
  valet->key.flag = entry_flag;
  register_and_renumber(valet);
  units[valet->id] = valet;
  show_unit(*valet);
  parts.stage->wait_time(0.0);
  parts.cockpit->add_valet_panel(valet->id, record->id, valet->hp(), valet->maximum_hp());
  parts.stage->fade_in(valet->id, 0.0);
  return valet;
}

void system_t::make_bogey(std::int32_t record_id, double fade_seconds)
{
  if (bogey) return;
  const std::shared_ptr<unit_t> leader = player_unit();
  const info::unitinf_t* record = data::find_unitinf(record_id);
  if (!leader || !record) return;
  bogey = unit_maker()->make_bogey(*this, *record, leader->cell, leader->dir);
  if (!bogey) return;
  units[bogey->id] = bogey;
  show_unit(*bogey);
  parts.stage->fade_in(bogey->id, fade_seconds);
}

void system_t::drop_other_leaders(const unit_t& kept)
{
  // Through the map's own erase, so that its cell index sees the change.
  for (auto it = units.begin(); it != units.end();) {
    const unit_t* unit = it->second.get();
    if (unit && (unit == &kept || !unit->leader())) {
      ++it;
      continue;
    }
    const std::int32_t id = it->first;
    it = units.erase(it);
    if (unit) parts.stage->erase_actor(id);
  }
}

void system_t::finish_party_entry()
{
  if (const std::shared_ptr<unit_t> entering = player_unit()) apply_entry_passives(*entering, true);
  std::set<std::int32_t> on_floor;
  for (const auto& [id, unit] : units)
    if (unit) on_floor.insert(unit->second_id);
  for (auto& [id, state] : data::status_section_get().units) {
    if (on_floor.count(id) || state.get().conditions.empty()) continue;
    state.for_change().conditions.clear();
    data::status_object().mark_changed();
  }
}

void system_t::apply_entry_passives(unit_t& unit, bool entry)
{
  if (!entry || data::get_integer_value(22) <= 0) return;
  data::set_integer_value(22, -1);
  bool gained = false;
  for (const info::skillinf_t& effect : data::skill_records_of(entry_condition_skill))
    if (effect.effect_kind == grant_condition_effect && data::find_conditioninf(effect.first_param))
      gained = unit.gain_condition(effect.first_param, entry_duration(effect, unit.flags[1])) || gained;
  if (gained) parts.stage->show_conditions(unit.id);
}

}  // namespace tobiro::battle

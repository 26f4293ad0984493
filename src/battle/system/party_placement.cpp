/*
 * Puts the player unit, her valets and a bogey on the floor, and swaps the leading character
 * during battle. set_player settles position and direction, hands the unit to place_player_unit,
 * then lays valets outward from it, one search starting at the cell of the last valet placed.
 * set_active_player reuses place_player_unit when a leader already stands, else falls back to
 * set_player. A placed unit goes into the registry's id map and is then shown and faded in, so
 * registry, staging and stage agree on it. finish_party_entry applies entry passives once units
 * stand and clears conditions of characters who are not there.
 */
#include <algorithm>
#include <cfloat>
#include <iterator>

#include "battle/system/battle_saves.h"
#include "battle/system/battle_system.h"
#include "battle/system/player_panels.h"
#include "foundation/logstream.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "platform/clock.h"
#include "runtime/process_body.h"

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
  // The bit of value 2 is tested first, so flags of 3 pick index 2, flags of 1 pick index 1 and
  // flags of 0 pick index 0.
  return effect.int_params[(flags & 2) ? 2 : flags != 0 ? 1 : 0];
}

bool unset(std::int32_t coordinate) { return coordinate == INT_MIN; }

}  // namespace

party_t::party_placement_t party_t::set_player(std::int32_t id, horizontal_t<int> pos, std::int32_t dir)
{
  // Each coordinate is tested by itself: a caller may give one and leave the other to the room's
  // centre.
  if (unset(pos.x) || unset(pos.y)) {
    const stratum::implement_t* built = hub.floor();
    const std::uint32_t rooms = built ? built->room_count() : 0;
    if (rooms == 0) {
      LOG::logstream_instance() << u"battle: the party has no room to stand in; the floor is not built" << LOG::endl;
      return {};
    }
    // The draw works on a copy, so choosing a room leaves streams.rlocate where it was.
    Xorshift::xorshift_t<64> draw = streams.rlocate;
    draw.step();
    const h_rect_t<int> room = built->room_rect(int(draw.words[0] % rooms));
    // Halving the size gives the middle cell, rounded down: left 4 and right 9 give 4 + 5 / 2 = 6.
    if (unset(pos.x)) pos.x = room.left + (room.right - room.left) / 2;
    if (unset(pos.y)) pos.y = room.top + (room.bottom - room.top) / 2;
  }
  if (dir == -1) dir = 4;
  // Mode 5 is outside the modes that greet, so a placement through here is silent.
  const std::shared_ptr<unit_t> placed = place_player_unit(id, pos, dir, 5);
  if (!placed) return {};
  const stratum::implement_t* built = hub.floor();
  // The unsigned casts turn a negative coordinate into a huge one, so one comparison rejects both
  // sides. On a floor 40 wide, cell (3, 2) is stored as 83; a cell off the floor is stored as -1.
  const bool on_floor =
      built && std::uint32_t(placed->cell.x) < built->width() && std::uint32_t(placed->cell.y) < built->height();
  entry_cell_ = on_floor ? placed->cell.x + placed->cell.y * std::int32_t(built->width()) : -1;

  party_placement_t result{true, {}, {}};
  const data::id_set_t active = data::int_set_section_get(data::game_data_store().avalet);
  auto& states = data::status_section_get().units;
  horizontal_t<int> anchor = placed->cell;
  // The anchor moves to the valet just placed, so the party lines up instead of crowding round the
  // player. A failed placement leaves the anchor as it was.
  const auto place = [&](std::int32_t race) {
    const auto state = states.find(race);
    const std::int32_t value = state == states.end() ? 0 : state->second.get().extra;
    if (const std::shared_ptr<unit_t> valet = place_valet(race, value, false, anchor)) anchor = valet->cell;
  };
  // Valets of the valet section go first, in that section's order, if they are active. A race is
  // recorded before it is placed, so one that found no cell is not tried again in the second pass.
  for (const auto& [race, valet] : data::valet_section_get())
    if (active.count(race) && result.first_pass.insert(race).second) place(race);
  for (const std::int32_t race : active)
    if (!result.first_pass.count(race) && result.second_pass.insert(race).second) place(race);

  if (take_party_status_showing()) show_party_status(*placed);
  return result;
}

std::shared_ptr<unit_t> party_t::place_player_unit(std::int32_t id, horizontal_t<int> pos, std::int32_t dir,
                                                   std::int32_t mode)
{
  // An unknown id returns before anything is changed, so the standing player stays.
  const info::unitinf_t* record = data::find_unitinf(id);
  if (!record) return nullptr;
  // The previous unit must be read before keep_player replaces it: its hp carries over and
  // make_player receives it.
  const std::shared_ptr<unit_t> previous = registry.player_unit();
  const double previous_hp = previous ? previous->capped_hp() : DBL_MAX;
  const std::shared_ptr<unit_t> unit = unit_maker()->make_player(hub, *record, pos, dir, previous.get());
  if (!unit) return nullptr;
  // The carried hp is held between 1 and the new unit's cap: 80 carried into a cap of 50 gives 50,
  // and 0 gives 1. With no previous unit, DBL_MAX lets the cap decide.
  data::status_section_for_change().hp = std::max(1.0, std::min(unit->capped_hp(), previous_hp));
  registry.keep_player(unit);
  registry.units()[unit->id] = unit;
  // Resetting the counter makes player_passive_flags read the new unit's passives when the cache
  // generation is not 0.
  passive_cache_counter_ = 0;

  staging.show_unit(*unit);
  parts.stage->fade_in(unit->id, 0.0);
  if ((mode == 0 || mode == 2) && (record->flags70 & greets_flag)) {
    const double now = GetPreciseTime();
    const double pause = greeting_record == record->id ? same_greeting_pause : other_greeting_pause;
    // After a greeting at 100.0 the same record may greet again after 105.0, another after 103.0.
    // The time is noted before the hp and silence tests, so a greeting they hold back still starts
    // the pause.
    if (now > greeting_time + pause) {
      greeting_record = record->id;
      greeting_time = now;
      if (unit->hp() >= 1.0 && !unit->has_passive(silenced_condition)) parts.stage->speak(record->id);
    }
  }
  parts.turn_code->unit_turn_step(unit->id);

  // make_bogey does nothing while a bogey is held, so the old one is taken out first. Records 10
  // and 20 are exchanged for each other at a switch; a bogey of another record is not replaced.
  if (const std::shared_ptr<unit_t> old_bogey = take_bogey()) {
    parts.stage->erase_actor(old_bogey->id);
    registry.units().erase(old_bogey->id);
    const std::int32_t kind = old_bogey->record ? old_bogey->record->id : 0;
    if (kind == 10 || kind == 20) make_bogey(kind == 10 ? 20 : 10);
  }
  drop_other_leaders(*unit);
  data::set_integer_value(data::current_player_entry, id);
  player_panels()->set_up(hub, *unit);
  parts.cockpit->player_gauge(unit->hp(), unit->maximum_hp());
  parts.cockpit->party_gauges(data::get_integer_value(data::mp_limit_entry), data::status_section_get().tp);
  return unit;
}

std::shared_ptr<unit_t> party_t::place_valet(std::int32_t race, std::int32_t value, bool keep_direction,
                                             horizontal_t<int> anchor, bool entry_flag)
{
  const std::shared_ptr<unit_t> leader = registry.player_unit();
  const info::unitinf_t* record = data::find_unitinf(race);
  // A race already standing is refused, which keeps a valet from being placed twice.
  if (registry.unit_exists(race, false) || !leader || !record) return nullptr;
  const std::int32_t d = leader->dir;
  // The search starts two steps on from the leader's direction, wrapping round: 7 becomes 1. The
  // valet herself still faces as the leader does.
  const std::int32_t search = keep_direction ? d : (d >= 0 && d <= 7 ? (d + 2) % 8 : -1);
  if (unset(anchor.x) || unset(anchor.y)) anchor = leader->cell;
  const std::optional<horizontal_t<int>> cell = parts.turn_code->find_free_cell(*record, anchor, search, leader->cell);
  if (!cell) return nullptr;
  // The chain is sorted by key, so its last entry holds the highest order; after 3 the new valet
  // gets 4, and in an empty chain 0.
  const std::uint32_t order = registry.chain().chain.empty() ? 0 : registry.chain().chain.rbegin()->first.order + 1;
  const std::shared_ptr<unit_t> valet = unit_maker()->make_valet(hub, *record, *cell, d, value, order);
  if (!valet) return nullptr;
  // The flag belongs to the unit's key, so it is set before the valet is registered.
  valet->key.flag = entry_flag;
  registry.register_and_renumber(valet);
  registry.units()[valet->id] = valet;
  // Nothing waits in the set-up chain after the valet: a wait there would
  // hold back every unit placed after her until the battle first advances,
  // and a floor's page drawn over the battle before that showed none.
  staging.show_unit(*valet);
  parts.cockpit->add_valet_panel(valet->id, record->id, valet->hp(), valet->maximum_hp());
  parts.stage->fade_in(valet->id, 0.0);
  return valet;
}

void party_t::make_bogey(std::int32_t record_id, double fade_seconds)
{
  if (bogey_) return;
  const std::shared_ptr<unit_t> leader = registry.player_unit();
  const info::unitinf_t* record = data::find_unitinf(record_id);
  if (!leader || !record) return;
  bogey_ = unit_maker()->make_bogey(hub, *record, leader->cell, leader->dir);
  if (!bogey_) return;
  registry.units()[bogey_->id] = bogey_;
  staging.show_unit(*bogey_);
  parts.stage->fade_in(bogey_->id, fade_seconds);
}

// Entries without a unit are erased too, but the stage is told only about real ones. The kept unit
// must already be in the map under its own id.
void party_t::drop_other_leaders(const unit_t& kept)
{
  // Through the map's own erase, so that its cell index sees the change.
  for (auto it = registry.units().begin(); it != registry.units().end();) {
    const unit_t* unit = it->second.get();
    if (unit && (unit == &kept || !unit->leader())) {
      ++it;
      continue;
    }
    // The id is copied before the erase ends the iterator. The erase may also destroy the unit, so
    // afterwards its pointer is only compared with null.
    const std::int32_t id = it->first;
    it = registry.units().erase(it);
    if (unit) parts.stage->erase_actor(id);
  }
}

void party_t::finish_party_entry()
{
  if (registry.player_unit()) apply_entry_passives_to_all();
  std::set<std::int32_t> on_floor;
  for (const auto& [id, unit] : registry.units())
    if (unit) on_floor.insert(unit->second_id);
  for (auto& [id, state] : data::status_section_get().units) {
    // A state without conditions is passed over, so the status is marked changed only when
    // something was cleared.
    if (on_floor.count(id) || state.get().conditions.empty()) continue;
    state.for_change().conditions.clear();
    data::status_object().mark_changed();
  }
}

void party_t::apply_entry_passives_to_all()
{
  // The player leads the chain's order, so the entry skill's conditions go
  // to the player.
  const std::shared_ptr<unit_t> player = registry.player_unit();
  if (player) apply_entry_passives(*player, true);
  registry.chain().walk([&](const std::shared_ptr<unit_t>& unit) {
    if (unit != player) apply_entry_passives(*unit, true);
    return false;
  });
}

void party_t::apply_entry_passives(unit_t& unit, bool entry)
{
  const bool passives_changed = unit.has_conditions() && unit.refresh_passives();
  bool gained = false;
  // The entry is set to -1 at the first unit that finds it positive, so one unit alone gains the
  // conditions and a later call gives none.
  if (entry && data::get_integer_value(data::pending_advance_entry) > 0) {
    data::set_integer_value(data::pending_advance_entry, -1);
    // gain_condition stands left of the || so that it runs for every matching effect, even after
    // an earlier one succeeded.
    for (const info::skillinf_t& effect : data::skill_records_of(entry_condition_skill))
      if (effect.effect_kind == grant_condition_effect && data::find_conditioninf(effect.first_param))
        gained = unit.gain_condition(effect.first_param, entry_duration(effect, unit.flags[1])) || gained;
  }
  if (passives_changed) parts.stage->detection_aura(unit.id);
  if (gained) parts.stage->show_conditions(unit.id);
}

bool party_t::set_active_player(std::int32_t id, std::int32_t mode, bool force)
{
  if (id == 0) return false;
  const std::shared_ptr<controller_t> running = lifecycle.controller();
  const bool idle = running && running->idle();
  // Without force, a switch needs an idle controller or a camp process with a body.
  if (!force && !idle && !process::camp_process().body) return false;
  if (const std::shared_ptr<unit_t> previous = registry.player_unit()) {
    // The new character takes the place and facing of the one it replaces.
    if (!place_player_unit(id, previous->cell, previous->dir, mode)) return false;
    request_autosave(true, true);
    return true;
  }
  // With nobody to replace, the player starts in a drawn room facing 4, the mode goes unused and
  // no autosave is requested here.
  return set_player(id, no_position, -1).success;
}

}  // namespace tobiro::battle

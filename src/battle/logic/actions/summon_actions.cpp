/*
 * Brings valets into battle before a skill's effects are computed, in three ways: a given race
 * replacing the current party, a toggle that sends valets back or calls one, and a random draw
 * from the stored valets. Each before_compute checks its conditions, settles on a race and hands
 * it with the target list to summon_valet_in_use; false means that nothing was done or no valet
 * came. The first two dismiss the current party before summoning, while the random one adds to it.
 */
#include "battle/logic/actions/summon_actions.h"

#include <map>

#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/record_fields.h"
#include "battle/logic/actions/summon_draws.h"
#include "battle/logic/actions/valet_entry.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/unit_base.h"
#include "game_data/bt_param.h"
#include "game_data/game_mode.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/valet_growth.h"
#include "game_data/store/valet_roster.h"
#include "game_data/store/valet_section.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t text_refused = 241;
// The same bit is tested in two places: flags73 of a unit's record and valet_flag of a stored
// valet.
constexpr std::uint8_t roster_flag = 0x04;   // byte +73
constexpr std::uint8_t grouped_flag = 0x08;  // byte +74
constexpr std::int32_t skill_key_mask = ~0x800000;

void log_refused(act::action_t& order, std::int32_t race)
{
  bt_message_t message = bt_text_plain(text_refused);
  bt_message_put_unit(message, std::uint32_t(race));
  order.push_show_log<5>(message.body);
}

void focus_on(act::action_t& order, const unit::unit_t& unit) { order.focus_area = unit.area(); }

// The condition for the new valet, for the turns given (its shortest
// default at level 0 when none are).
void grant_condition(unit::unit_t& unit, std::int32_t id, std::optional<std::int32_t> turns)
{
  // An id of 0 or one without a record grants nothing, so a skill may leave the condition out.
  const info::conditioninf_t* condition = id ? data::find_conditioninf(id) : nullptr;
  if (!condition) return;
  unit::add_condition(unit, id, turns ? *turns : condition_duration(*condition, 0, 0).minimum);
}

roster_triple_t level_record_of(system_t& system, const unit::unit_t& reference, bool players)
{
  const auto from = [](const data::level_state& s) { return roster_triple_t{s.level, s.best_level, s.experience}; };
  // The player's stored levels win when asked for or when the reference is the player. A valet
  // uses its own stored entry, and any other unit its current level: level 12 gives {12, 12, 0}.
  if (players && system.player_unit()) return from(data::pc_section_get());
  if (reference.is_player()) return from(data::pc_section_get());
  if (reference.is_valet() && reference.record)
    if (const data::valet_t* valet = data::find_valet_for_reading(reference.record->id))
      return from(valet->level_state);
  return {reference.level(), reference.level(), 0};
}

}  // namespace

std::vector<std::shared_ptr<unit::unit_t>> summoned_party(system_t& system)
{
  std::vector<std::shared_ptr<unit::unit_t>> party;
  for (const std::shared_ptr<battle::unit_t>& u : system.registry.chain().collect(false))
    if (u->is_valet())
      if (auto unit = std::dynamic_pointer_cast<unit::unit_t>(u)) party.push_back(std::move(unit));
  return party;
}

bool restricted_floor() { return data::game_mode().mode_flag != 0; }

bool summon_t::before_compute(targets_t& targets)
{
  targets.clear();
  if (!system) return false;
  if (restricted_floor()) {
    log_refused(*order, use->value);
    return false;
  }
  std::vector<std::shared_ptr<unit::unit_t>> party = summoned_party(*system);
  dismiss_units_in_use(*system, *order, party, false);
  unit::unit_t* valet =
      summon_valet_in_use(*system, *order, targets, use->value, 0, user->unit->cell, std::nullopt, 0, 0, nullptr);
  if (!valet) return false;
  focus_on(*order, *valet);
  return true;
}

std::vector<std::shared_ptr<unit::unit_t>> summons_to_send_back(system_t& system)
{
  std::vector<std::shared_ptr<unit::unit_t>> staying;
  for (const auto& unit : summoned_party(system)) {
    const bool on_roster = unit->record && (unit->record->flags73 & roster_flag);
    // A valet must have at least 1 hp and either the roster bit or the passive that counts as it.
    // Others do not trigger the toggle.
    if (unit->hp() >= 1.0 && (on_roster || unit->has_passive(info::passive_counts_as_flagged))) staying.push_back(unit);
  }
  return staying;
}

// Mirrors s_summon_t: with a valet to send back the skill still works on a restricted floor, as it
// summons nothing.
bool toggled_summon_refused(system_t& system) { return restricted_floor() && summons_to_send_back(system).empty(); }

bool s_summon_t::before_compute(targets_t& targets)
{
  targets.clear();
  if (!system) return false;
  std::vector<std::shared_ptr<unit::unit_t>> party = summoned_party(*system);
  std::vector<std::shared_ptr<unit::unit_t>> staying = summons_to_send_back(*system);
  // Sending back comes first and ends the skill, ahead of the floor check, so it also works where
  // summoning is refused.
  if (!staying.empty()) {
    dismiss_units_in_use(*system, *order, staying, false);
    return true;
  }
  std::int32_t race = record->first_param;
  if (race == -1) {
    const data::weighted_ids_t list =
        data::bt_param_weighted_list(data::bt_param_section(record->skill_id & skill_key_mask));
    if (!list.entries.empty()) {
      action_stream_t draw = copy_and_advance(pick_stream());
      race = pick_weighted(list, Xorshift::xorshift32_canonical(draw));
    }
  }
  if (race == 0) return false;
  // Checked only after the race is settled, because the refusal message names it.
  if (restricted_floor()) {
    log_refused(*order, race);
    return false;
  }
  std::optional<horizontal_t<int>> exact;
  std::int32_t related = 0;
  const unit::unit_t* reference = user->unit.get();
  // With a party out, its first member supplies the cell, the related id and the level reference;
  // otherwise the user is the reference.
  if (!party.empty()) {
    exact = party.front()->cell;
    related = party.front()->record ? party.front()->record->id : 0;
    reference = party.front().get();
  }
  const bool players_level = record->int_params[1] != 0;
  // The levels are read from the reference before it is dismissed and are stored before the valet
  // is summoned. The party vector keeps the reference alive meanwhile.
  update_unit_roster_entry(race, level_record_of(*system, *reference, players_level));
  dismiss_units_in_use(*system, *order, party, true);
  combatant_t* participant = nullptr;
  unit::unit_t* valet = summon_valet_in_use(*system, *order, targets, race, record->skill_id, user->unit->cell, exact,
                                            players_level ? 2 : 1, related, &participant);
  if (!valet) return false;
  grant_condition(*valet, record->int_params[0], std::nullopt);
  focus_on(*order, *valet);
  return true;
}

bool r_summon_t::before_compute(targets_t& targets)
{
  if (!system) return false;
  data::normalize_spoofers();
  std::vector<std::int32_t> candidates;
  std::map<std::int32_t, std::vector<std::int32_t>> groups;
  for (const auto& [race, valet] : data::valet_section_get()) {
    if (valet.valet_flag & roster_flag) continue;
    if (system->unit_exists(race, false)) continue;
    const info::unitinf_t* unit_record = data::find_unitinf(race);
    if (!unit_record || !(unit_record->flags74 & grouped_flag))
      candidates.push_back(race);
    else
      groups[race / 10 * 10].push_back(race);
  }
  if (candidates.empty() && groups.empty()) return false;
  action_stream_t draw = copy_and_advance(pick_stream());
  // The map is walked in ascending key order, so the draws are spent in a fixed order. A group
  // with a single member uses none.
  for (const auto& [key, members] : groups) {
    if (members.size() == 1) {
      candidates.push_back(members.front());
      continue;
    }
    data::weighted_ids_t list;
    for (const std::int32_t race : members) {
      // Equal weights give each member the same chance, one in four for a group of four.
      list.entries.push_back({1.0, race});
      list.total += 1.0;
    }
    candidates.push_back(pick_weighted(list, Xorshift::xorshift32_canonical(draw)));
  }
  // Continues on the same stream as the group picks; candidates are then taken from the back of
  // the shuffled list.
  shuffle_with(candidates, draw);
  data::dungeon_section_for_change().floor_flag = true;
  const std::int32_t wanted = record->first_param;
  std::int32_t came = 0;
  // A race that fails to arrive is dropped without being counted. With 2 wanted and 3 candidates,
  // one failure still leaves two to come; if the list runs out, fewer arrive.
  while (came < wanted && !candidates.empty()) {
    const std::int32_t race = candidates.back();
    candidates.pop_back();
    unit::unit_t* valet = summon_valet_in_use(*system, *order, targets, race, record->skill_id, user->unit->cell,
                                              std::nullopt, 0, 1, nullptr);
    if (!valet) continue;
    // The record's turns are always passed on, even 0, unlike in s_summon_t, which leaves them to
    // the condition's default.
    grant_condition(*valet, record->int_params[0], record->int_params[1]);
    ++came;
  }
  return came > 0;
}

}  // namespace tobiro::battle::logic

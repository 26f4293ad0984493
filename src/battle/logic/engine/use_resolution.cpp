/*
 * Applies the engine's rules to each target around a use's actions. engine_state turns a target
 * away with 1 and otherwise answers -1, and misses tests for evasion. after_apply then settles the
 * outcome, sets off at most one kind of reaction and passes the target to the removal step.
 * Whether the user stands on a pit and which passives a target must carry are read once, at
 * construction, so later changes to the user do not alter them during the walk.
 */
#include "battle/logic/engine/use_resolution.h"

#include <algorithm>

#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/condition_granting.h"
#include "battle/logic/actions/held_placement.h"
#include "battle/logic/actions/record_fields.h"
#include "battle/logic/actions/summon_draws.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/actions/skill_bytes.h"
#include "battle/logic/use_services.h"
#include "battle/logic/passive_visitors.h"
#include "battle/logic/skill_seals.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/use_permission.h"
#include "battle/unit/unit_base.h"
#include "battle/unit/message_names.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/random_draws.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t reaction_counter_skill = 123;
constexpr std::size_t stream_counter = 29;
constexpr std::uint32_t attack_valets_first = 1u << 12;
constexpr std::uint8_t throw_miss_told = 0x02;  // byte 82
constexpr std::uint32_t text_throw_missed = 191;

// The values of the user's entries of the passive kept for this skill.
std::vector<std::int32_t> listed_ids(const unit::unit_t& user, std::int32_t passive, std::int32_t mode,
                                     std::int32_t skill_id)
{
  std::vector<std::int32_t> ids;
  const bool consult = mode == 1 || (mode == 0 && user.has_passive(passive));
  if (!consult) return ids;
  user.passive_query(passive, [&](const info::passiveinf_t& entry) {
    // target2 names the skill the entry applies to and target1 the passive wanted: 40 and 7 make
    // skill 40 ask its targets for passive 7. Returning false keeps the query going, so all
    // matching entries are gathered.
    if (entry.target2 == skill_id) ids.push_back(entry.target1);
    return false;
  });
  return ids;
}

bool on_pit(const unit::unit_t& unit) { return unit.system && on_trap_of_kind_5(*unit.system, unit.area()); }

bool opposite_sides(const unit::unit_t& a, const unit::unit_t& b)
{
  // Only zero against non-zero counts, so a player with flag 1 and a valet with flag 2 are on the
  // same side.
  return (party_flags(a) == 0) != (party_flags(b) == 0);
}

// A subject without an HP change, or with a change of zero or a gain, is not damaged.
bool damaged(const act::subject_t& subject) { return subject.hp_change && subject.hp_change->delta < 0.0; }

// Which chance of a counter-skill entry answers the user: 0 for the party,
// 2 for a boss, 1 for any other foe.
std::int32_t side_code(const unit::unit_t& user)
{
  if (party_flags(user) != 0) return 0;
  return (kind_flags(user) & 0x02u) ? 2 : 1;
}

}  // namespace

void put_valets_first(const action_list_t& actions, targets_t& targets)
{
  // One asking attack among the actions is enough to reorder the whole list: foe A, valet B, foe
  // C, valet D becomes B, D, A, C.
  const auto asks = std::find_if(actions.begin(), actions.end(), [](const auto& action) {
    return action->record->effect_kind == effect_kind_attack &&
           (static_cast<std::uint32_t>(action->record->first_param) & attack_valets_first);
  });
  if (asks != actions.end())
    std::stable_partition(targets.begin(), targets.end(),
                          [](const auto& t) { return (party_flags(*t->unit) & 2u) != 0; });
}

// The use, the record, the user and the action list are held by reference and must outlive this
// object.
use_resolution_t::use_resolution_t(const skill_use_t& use, const info::skillinf_t& record, combatant_t& user,
                                   const action_list_t& actions, passive_list_modes_t modes)
    : use_(use),
      record_(record),
      user_(user),
      actions_(actions),
      user_on_pit_(on_pit(*user.unit)),
      required_all_(listed_ids(*user.unit, info::passive_required_all, modes.required_all, record.skill_id)),
      required_any_(listed_ids(*user.unit, info::passive_required_any, modes.required_any, record.skill_id)),
      removal_(use, record, user)
{
}

bool use_resolution_t::suppressed() const { return use_.suppression_marker != 0 && !use_.suppression_override; }

bool use_resolution_t::out_of_reach(const unit::unit_t& target) const
{
  // A user on a pit reaches only targets on exactly its own area; a user elsewhere reaches no
  // target on a pit.
  if (user_on_pit_) return target.area() != user_.unit->area();
  return on_pit(target);
}

bool use_resolution_t::lacks_required(const unit::unit_t& target) const
{
  const auto carries = [&](std::int32_t id) { return target.has_passive(id); };
  // An empty list asks for nothing: all_of is already true for one, but none_of is too, hence the
  // extra test below. With 3 and 5 required and one of 8 or 9, a target carrying 3, 5 and 9
  // passes, while one carrying 3 and 8 is turned away.
  if (!std::all_of(required_all_.begin(), required_all_.end(), carries)) return true;
  return !required_any_.empty() && std::none_of(required_any_.begin(), required_any_.end(), carries);
}

std::int32_t use_resolution_t::engine_state(const combatant_t& target)
{
  if (suppressed()) return 1;
  if (out_of_reach(*target.unit) || lacks_required(*target.unit)) return 1;
  return -1;
}

void use_resolution_t::outcome_texts(act::action_t&, act::subject_t& subject, combatant_t&)
{
  if (suppressed()) subject.forced_out = true;
}

bool use_resolution_t::misses(const combatant_t& target)
{
  // An entry for no skill in particular evades every use.
  bool evades = false;
  target.unit->passive_query(info::passive_evades_use, [&](const info::passiveinf_t& entry) {
    // The result is overwritten by each entry, so the query has to end at the first match or a
    // later entry would clear it.
    evades = entry.target1 == 0 || entry.target1 == record_.skill_id;
    return evades;
  });
  return evades;
}

void use_resolution_t::after_apply(act::action_t& order, act::subject_t& subject, combatant_t& target)
{
  // A thrown item whose record says so tells whom it missed.
  if ((record_.flags82 & throw_miss_told) && subject.state < 2 && use_.record &&
      use_.record->effect_kind == effect_kind_item) {
    bt_message_t text = bt_text_plain(text_throw_missed);
    unit::unit_message_name(text, *target.unit);
    game_id_colored_name(text, std::uint32_t(record_.skill_id));
    if (!text.body.empty()) order.push_show_log<4>(std::move(text.body));
  }
  // The override is not consulted here: an overridden use gets past engine_state, yet is marked as
  // forced out afterwards unless all its actions have byte 84 bit 2. The result of 1 also counts
  // as below 2 in use_is_free.
  if (use_.suppression_marker != 0) {
    const bool some_not_exempt =
        std::any_of(actions_.begin(), actions_.end(), [](const auto& a) { return !skill_bit(*a->record, 84, 2); });
    if (some_not_exempt) {
      order.result = 1;
      subject.state = 1;
      subject.forced_out = true;
    }
  }
  // The short circuit sets the priority: a queued counter rules out the triggers, and either of
  // them rules out a counter skill. The removal step runs in each case.
  if (!counter(subject, target) && !triggers(subject, target)) counter_skill(order, subject, target);
  removal_.settle_target(order, subject, target);
}

bool use_resolution_t::counter(const act::subject_t& subject, combatant_t& target) const
{
  // A use that is itself a reaction is not countered, which keeps two units from answering each
  // other without end.
  const bool allowed = !use_.reaction_source && use_.suppression_marker == 0;
  unit::unit_t& unit = *target.unit;
  if (!allowed || subject.state < 2 || !opposite_sides(unit, *user_.unit) || !unit.has_passive(info::passive_counter))
    return false;
  const double chance = conditional_passive_sum(unit, info::passive_counter);
  // The roll comes last, so the stream is not drawn from for a target that could not counter
  // anyway.
  if (!Xorshift::chance(chance, data::dungeon_section_for_change().stream(stream_counter))) return false;
  reaction_request_t request;
  request.reacting = target.unit;
  request.other = user_.unit;
  use_services()->queue_reaction(request);
  return true;
}

bool use_resolution_t::triggers(const act::subject_t& subject, combatant_t& target) const
{
  unit::unit_t& unit = *target.unit;
  if (!(party_flags(unit) & 1u)) return false;
  bool fired = false;
  // A target below 1 HP skips the pinch and damage triggers but can still fire the bad-condition
  // one. When the pinch trigger does not fire, the damage trigger gets its turn.
  if (damaged(subject) && unit.hp() >= 1.0) {
    if (unit.is_pinched()) fired = use_services()->fire_trigger(unit, info::passive_pinch_trigger, "skilled pinch");
    if (!fired) fired = use_services()->fire_trigger(unit, info::passive_damage_trigger, "skilled damage");
  }
  if (!fired && target.bad_condition_count > 0)
    fired = use_services()->fire_trigger(unit, info::passive_bad_trigger, "skilled bad");
  return fired;
}

// A boss struck by a started use may answer with one of its counter skills:
// the entries that pass their chance for the user's side and no seal are
// shuffled, and the first whose skill the boss may recall and that names
// whom it acts on is queued.
bool use_resolution_t::counter_skill(act::action_t& order, const act::subject_t& subject, combatant_t& target) const
{
  const bool allowed = !use_.reaction_source && use_.suppression_marker == 0 && use_.started;
  unit::unit_t& unit = *target.unit;
  if (!allowed || subject.state < 2 || !opposite_sides(unit, *user_.unit) || !(kind_flags(unit) & 0x02u) ||
      !damaged(subject) || !unit.has_passive(info::passive_counter_skills))
    return false;
  // The chance rolls and the shuffle share this stream, so changing their order or number changes
  // which skill is picked.
  action_stream_t stream = copy_and_advance(data::dungeon_section_for_change().stream(stream_counter));
  std::vector<const info::passiveinf_t*> entries;
  unit.passive_query(info::passive_counter_skills, counter_skill_roll_t{side_code(*user_.unit), stream, entries});
  // Sealed entries leave before the shuffle, so they take no place in the order that is tried.
  filter_sealed_reactions(unit, entries);
  shuffle_with(entries, stream);
  for (const info::passiveinf_t* entry : entries) {
    // A failed memory test or an unknown skill moves on to the next entry instead of ending the
    // search.
    if (!ai_memory_test(unit, entry->target1, entry->target2)) continue;
    const info::skillinf_t* skill = data::find_skillinf(entry->target1);
    if (!skill) continue;
    reaction_request_t request;
    request.reacting = target.unit;
    request.skill = skill;
    // Byte 84 bit 5 aims the skill at the user and bit 4 at the boss itself; bit 5 wins when both
    // are set, and an entry with neither is passed over.
    request.code = reaction_counter_skill;
    // The sides differ, so exactly one of the two is hostile.
    if (skill_bit(*skill, 84, 5))
      request.other = user_.unit;
    else if (skill_bit(*skill, 84, 4))
      request.other = target.unit;
    else
      continue;
    use_services()->queue_reaction(request);
    if (entry->target3 != 0) show_unit_status(order, target);
    return true;
  }
  return false;
}

}  // namespace tobiro::battle::logic

/*
 * Matches the records of a unit's follow-up passive against an action: first by the skill used,
 * then by who took part. `follow_up_accepts` hands records to `follow_up_record_accepts` through
 * the unit's passive query. Nothing is stored or changed, so the answer depends only on the
 * arguments and the current registry.
 */
#include "battle/turn/procedure/follow_up_passive.h"

#include <algorithm>
#include <array>

#include "battle/logic/actions/use_order.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::uint8_t finds_own_side = 0x2;
constexpr std::uint8_t finds_other_side = 0x1;
constexpr std::uint8_t finds_itself = 0x4;

template <class Visit>
bool any_participant(const act::action_t& action, Visit&& visit)
{
  // The user counts as a participant, so an action without subjects can still match; null subjects
  // are skipped.
  if (visit(action.user_id)) return true;
  return std::any_of(action.subjects.begin(), action.subjects.end(),
                     [&](const auto& subject) { return subject && visit(subject->unit_id); });
}

}  // namespace

bool follow_up_record_accepts(const info::passiveinf_t& record, const unit::unit_t& unit, const act::action_t& action,
                              const system_t& system)
{
  const std::array<std::int32_t, 3> skills{record.target1, record.target2, record.target3};
  if (std::find(skills.begin(), skills.end(), action.skill.skill_id) == skills.end()) return false;
  const bool own_side = unit.flags[0] != 0;
  // The side of a participant that is no longer in the battle is unknown:
  // it finds nothing by side.
  const auto side_is = [&](std::int32_t id, bool same) {
    const auto found = system.registry.units().find(id);
    if (found == system.registry.units().end() || !found->second) return false;
    // Two zero flags, or two non-zero ones, mean the same side: 0 against 1 passes only when
    // `same` is false.
    return ((found->second->flags[0] != 0) == own_side) == same;
  };
  // The unit is on its own side, so this flag also matches an action whose sole participant is the
  // unit itself, while the registry holds it.
  if ((record.flags & finds_own_side) && any_participant(action, [&](std::int32_t id) { return side_is(id, true); }))
    return true;
  if ((record.flags & finds_other_side) && any_participant(action, [&](std::int32_t id) { return side_is(id, false); }))
    return true;
  // Compares ids alone and needs no registry entry.
  return (record.flags & finds_itself) && any_participant(action, [&](std::int32_t id) { return id == unit.id; });
}

bool follow_up_accepts(const unit::unit_t& unit, const act::action_t& action, const system_t& system)
{
  return unit.passive_query(info::passive_follow_up, [&](const info::passiveinf_t& record) {
    return follow_up_record_accepts(record, unit, action, system);
  });
}

}  // namespace tobiro::battle::turn

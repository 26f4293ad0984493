/*
 * Carries out the skill a passive trigger picked. trigger_cell_passive passes run_triggered_skill
 * to the picker as its callback, so orders from the use land in the caller's list during the call;
 * queue_triggered_use only records the use for later.
 */
#include "battle/turn/callbacks/trigger_callbacks.h"

#include "battle/logic/engine/use_skill.h"
#include "battle/logic/passive_triggers.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/system/command_queues.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::turn {

namespace {

// Goes through the battle's registry by id; null when the unit has no system, is not registered or
// is registered as another type.
std::shared_ptr<unit::unit_t> shared_of(unit::unit_t& unit)
{
  if (!unit.system) return nullptr;
  const auto found = unit.system->registry.units().find(unit.id);
  if (found == unit.system->registry.units().end()) return nullptr;
  return std::dynamic_pointer_cast<unit::unit_t>(found->second);
}

}  // namespace

bool run_triggered_skill(act::order_list_t& orders, unit::unit_t& unit, const info::skillinf_t& skill,
                         std::int32_t race_marker)
{
  // The shared pointer keeps the unit alive throughout the use. A unit that cannot be found still
  // counts as a taken pick.
  const std::shared_ptr<unit::unit_t> user = shared_of(unit);
  if (!user) return true;
  logic::skill_use_t use(&skill, race_marker, {}, false);
  // Filled by the use and not read afterwards.
  std::uint8_t stray = 0;
  logic::use_skill_fresh(orders, user, use, stray);
  return true;
}

bool trigger_cell_passive(act::order_list_t& orders, unit::unit_t& unit, std::int32_t passive)
{
  return logic::passive_trigger_pick(
      unit, passive,
      [&](std::int32_t race, const info::passiveinf_t&, const info::skillinf_t& skill,
          const logic::hit_support_passive_t&) { return run_triggered_skill(orders, unit, skill, race); });
}

void queue_triggered_use(unit::unit_t& unit, std::deque<std::unique_ptr<triggered_use_entry_t>>& queue, std::int32_t id,
                         const info::skillinf_t* skill)
{
  // Weak, so a queued entry does not keep its unit alive; user and subject are the same unit.
  const std::weak_ptr<battle::unit_t> self = std::dynamic_pointer_cast<battle::unit_t>(unit.weak_from_this().lock());
  auto entry = std::make_unique<triggered_use_entry_t>();
  entry->user = self;
  entry->subject = self;
  entry->id = id;
  entry->value = skill;
  entry->kind = triggered_use_kind;
  queue.push_back(std::move(entry));
}

void present_cell_passives(act::order_list_t& orders, unit::unit_t& player, bool first, bool second)
{
  if (first) trigger_cell_passive(orders, player, info::passive_seen_anew);
  if (second) trigger_cell_passive(orders, player, info::passive_sees_anew);
}

}  // namespace tobiro::battle::turn

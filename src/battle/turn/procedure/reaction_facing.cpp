/*
 * Picks the facing for a reaction by asking the hit test about the present facing first and then
 * about turned ones, once the unit's state and permission allow it.
 */
#include "battle/turn/procedure/reaction_facing.h"

#include "battle/logic/use_permission.h"
#include "battle/turn/ai/turn_skill_uses.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::uint8_t usable_on_self = 0x10;

// The remainder keeps the sign in C++, so 8 is added: facing 0 turned by -1 gives -1, then 7.
std::int32_t turned(std::int32_t facing, std::int32_t eighths) { return ((facing + eighths) % 8 + 8) % 8; }

bool is_dormant(const unit::unit_t& unit) { return unit.object_condition_on() || logic::is_plain_object(unit); }

}  // namespace

reaction_facing_t face_reaction_target(const unit::unit_t& unit, const unit::unit_t& target,
                                       const info::skillinf_t* skill, bool forced)
{
  const std::int32_t facing = unit.dir;
  const reaction_facing_t none{nullptr, facing};
  // Forcing does not lift this: with 0.5 HP on either side there is no reaction.
  if (unit.hp() < 1.0 || target.hp() < 1.0) return none;
  if (!forced && is_dormant(unit)) return none;
  if (!skill) return none;
  if (!forced && !logic::unit_may_use(unit, *skill)) return none;
  if ((skill->flags84 & usable_on_self) && &target == &unit) return {skill, facing};
  turn_skill_uses_t& uses = *turn_skill_uses();
  if (uses.can_hit_with_facing(unit, target, *skill, facing)) return {skill, facing};
  if (unit.sight_range().unlimited) return none;
  // Facing 2 tries 3, 1, 4, 0, 5 and 7; the opposite one, 6, is left out.
  for (std::int32_t k = 1; k <= 3; ++k)
    for (const std::int32_t candidate : {turned(facing, k), turned(facing, -k)})
      if (uses.can_hit_with_facing(unit, target, *skill, candidate)) return {skill, candidate};
  return none;
}

}  // namespace tobiro::battle::turn

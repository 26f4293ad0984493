/*
 * Supplies the skill choice with the rules' answers about follow-up skills and visible opponents.
 * Both are worked out afresh from the battle on each call, so the shared service object keeps no
 * state.
 */
#include "battle/logic/engine/choice_services.h"

#include "battle/logic/engine/alternative_skill.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/side_filter.h"
#include "battle/logic/unit_view.h"
#include "battle/system/battle_system.h"
#include "battle/unit/npc_unit.h"
#include "dungeon/rogue_map.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::logic {

namespace {

constexpr int side_opponent = 8;

class rules_choice_services_t final : public choice_services_t {
 public:
  const info::skillinf_t* follow_up_skill(const info::skillinf_t& record, unit::unit_t& user) override
  {
    // Only an npc has the choice stream that the pick may need, so other users get no follow-up.
    auto* npc = dynamic_cast<unit::npc_unit_t*>(&user);
    return npc ? resolve_alternative_skill(record, *npc) : nullptr;
  }

  std::shared_ptr<unit::unit_t> sight_target(unit::unit_t& user, const unit::sight_t& sight) override
  {
    // Without a battle system there is no unit map to search.
    if (!user.system) return nullptr;
    const h_rect_t<int>& area = user.area();
    const int room = tile_of(floor_of(user), {area.left, area.top}).room - 1;
    for (const auto& [id, listed] : user.system->registry.units()) {
      auto other = std::dynamic_pointer_cast<unit::unit_t>(listed);
      if (!other || other.get() == &user || other->hp() < 1.0 || !side_filter(user, *other, side_opponent)) continue;
      // The search stops at the first match in key order, which need not be the nearest opponent.
      // Unlimited sight skips the room and distance test, but not the tests for life and side
      // above.
      if (sight.unlimited || unit_near(user, *other, room, {sight.cells, false})) return other;
    }
    return nullptr;
  }
};

}  // namespace

service_slot<choice_services_t>& choice_services()
{
  return null_object_slot<choice_services_t, null_choice_services_t>();
}
const slot_listing listed_choice_services{choice_services};

choice_services_t& rules_choice_services()
{
  static rules_choice_services_t services;
  return services;
}

}  // namespace tobiro::battle::logic

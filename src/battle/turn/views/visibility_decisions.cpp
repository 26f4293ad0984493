#include "battle/turn/views/visibility_decisions.h"

#include <algorithm>
#include <memory>

#include "battle/logic/area_distance.h"
#include "battle/logic/unit_view.h"
#include "battle/system/battle_system.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/valet_unit.h"
#include "battle/unit/visibility_rule.h"
#include "game_data/bt_config.h"

namespace tobiro::battle::turn {

namespace {

// However far btConfig 83 lets enemies watch, they hide from no farther.
constexpr std::int32_t enemy_reach_cap = 5;
constexpr std::int32_t enemy_reach_default = 3;
constexpr std::int32_t valet_reach = 3;

// The battle turn at which the unit last found a reason to hide; saved
// with the AI memory.
std::int32_t& last_near_turn(logic::ai_t& ai) { return ai.ai_value1; }

// The cells between two areas: 0 for neighbours.
std::int32_t gap(const battle::unit_t& a, const battle::unit_t& b)
{
  return logic::rect_distance(a.footprint(), b.footprint()) - 1;
}

bool standing(const battle::unit_t& unit) { return unit.hp() >= 1.0; }

bool enemy_has_reason(unit::enemy_unit_t& enemy)
{
  const std::shared_ptr<battle::unit_t> player = enemy.system->player_unit();
  if (!player || !standing(*player)) return false;
  const std::int32_t reach =
      std::min(enemy_reach_cap, data::bt_config_int_or(data::config_enemy_hiding_distance, enemy_reach_default));
  return gap(enemy, *player) <= reach;
}

// The hostile unit the valet hid from is asked first, so that a valet
// staying hidden does not scan the map every time.
bool valet_has_reason(unit::valet_unit_t& valet)
{
  if (const std::shared_ptr<battle::unit_t> near = valet.near_unit.lock())
    if (standing(*near) && gap(valet, *near) <= valet_reach) return true;
  for (const auto& [id, other] : valet.system->registry.units()) {
    if (!other || (other->type_word() & 0xFF) != 0 || logic::has_object_flag(*other)) continue;
    if (!standing(*other) || gap(valet, *other) > valet_reach) continue;
    valet.near_unit = other;
    return true;
  }
  return false;
}

class rules_visibility_t final : public unit::visibility_rule_t {
 public:
  std::int32_t visibility_step(unit::npc_unit_t& npc, bool force) override
  {
    if (!npc.lurking || !npc.system) return 0;
    system_t& system = *npc.system;
    logic::ai_t& ai = npc.ai_memory();
    const std::int64_t turn = system.turns.block().turn_count;
    const std::shared_ptr<battle::unit_t> self = std::dynamic_pointer_cast<battle::unit_t>(npc.weak_from_this().lock());
    if (turn <= 1) {
      if (self) system.staging.watch_visibility(self, true);
    } else {
      if (self) system.staging.watch_visibility(self, false);
      if (has_reason(npc)) {
        last_near_turn(ai) = std::int32_t(turn);
        return 1;
      }
    }
    return force || std::int64_t(last_near_turn(ai)) + 1 < turn ? 2 : 0;
  }

 private:
  static bool has_reason(unit::npc_unit_t& npc)
  {
    if (auto* enemy = dynamic_cast<unit::enemy_unit_t*>(&npc)) return enemy_has_reason(*enemy);
    if (auto* valet = dynamic_cast<unit::valet_unit_t*>(&npc)) return valet_has_reason(*valet);
    return false;
  }
};

}  // namespace

unit::visibility_rule_t& rules_visibility()
{
  static rules_visibility_t rules;
  return rules;
}

}  // namespace tobiro::battle::turn

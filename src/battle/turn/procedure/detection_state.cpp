/*
 * Decides whether a unit's detection is on, keeps the answer in its battle memory as `tri_value`
 * (1 for on, -1 for off) and reports only transitions. `update_detection` looks up the passive,
 * `detection_state` compares the new state with the stored one, and the callback runs after the
 * store, so it already sees the new value in the memory.
 */
#include "battle/turn/procedure/detection_state.h"

#include <algorithm>
#include <cstdint>

#include "battle/logic/battle_memory_access.h"
#include "battle/system/battle_system.h"
#include "battle/turn/views/detection_rule.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::turn {

namespace {

// The field flag that lets every unit with the passive detect.
constexpr std::uint32_t field_detection = 0x200;
constexpr std::int32_t detector_record = 1014;

bool detector_in(const system_t& system, const h_rect_t<int>& area)
{
  return std::any_of(system.registry.lowers().begin(), system.registry.lowers().end(), [&](const auto& entry) {
    const lower_t* lower = entry.second.get();
    if (!lower || !lower->record || lower->record->id != detector_record) return false;
    const horizontal_t<int> at = lower->cell;
    // The right and bottom edges are excluded: an area from left 3 to right 5 covers columns 3 and
    // 4.
    return at.x >= area.left && at.x < area.right && at.y >= area.top && at.y < area.bottom;
  });
}

class rules_detection_t final : public detection_rule_t {
 public:
  bool update_detection(unit::unit_t& unit, const std::function<void(bool on)>& changed) override
  {
    return turn::update_detection(unit, logic::battle_memory(unit), changed);
  }
};

}  // namespace

detection_answer_t detection_state(unit::unit_t& unit, logic::log_t& memory, bool has_passive)
{
  std::int32_t state = -1;
  if (has_passive && unit.system) {
    const system_t& system = *unit.system;
    if ((system.strata.floor_condition() & field_detection) != 0 || detector_in(system, unit.area())) state = 1;
  }
  // A stored 0 equals neither 1 nor -1, so the first decision after it is reported even when it is
  // "off".
  if (memory.tri_value == state) return {};
  memory.tri_value = state;
  return {state > 0, true};
}

bool update_detection(unit::unit_t& unit, logic::log_t& memory, const std::function<void(bool on)>& changed)
{
  const bool has_passive = unit.has_passive(info::passive_tri);
  // Without the passive only a stored 1 gets past this line; it is overwritten with -1, and the
  // next call ends here.
  if (!has_passive && memory.tri_value <= 0) return false;
  const detection_answer_t answer = detection_state(unit, memory, has_passive);
  if (!answer.changed) return false;
  changed(answer.on);
  return true;
}

detection_rule_t& rules_detection()
{
  static rules_detection_t rule;
  return rule;
}

}  // namespace tobiro::battle::turn

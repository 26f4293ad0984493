#include "battle/controller/controller_callbacks.h"

#include <cstdint>

#include "battle/controller/main.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle {

namespace {

constexpr std::uint8_t never_handled_flag = 0x08;
constexpr std::int32_t first_trap_kind = 3;
constexpr std::int32_t lasting_trap_kind = 5;

}  // namespace

std::function<bool(const lower_t&)> front_objects_collector(front_objects_t& found)
{
  return [&found](const lower_t& object) {
    if (!object.record || (object.record->flags71 & never_handled_flag)) return false;
    if (const auto* item = dynamic_cast<const litem_t*>(&object)) {
      found.items.push_back(item->item);
    } else if (const auto* trap = dynamic_cast<const ltrap_t*>(&object)) {
      if (!trap->ext) found.records.push_back(object.record);
    } else if (object.record->type == first_trap_kind || object.record->type == lasting_trap_kind) {
      found.records.push_back(object.record);
    }
    return false;
  };
}

std::function<void()> end_controller(std::weak_ptr<core::core_t> battle)
{
  return [battle = std::move(battle)] {
    const std::shared_ptr<core::core_t> alive = battle.lock();
    auto* system = dynamic_cast<system_t*>(alive.get());
    if (!system) return;
    if (const auto controller = std::dynamic_pointer_cast<main_t>(system->controller.lock())) controller->leave();
  };
}

}  // namespace tobiro::battle

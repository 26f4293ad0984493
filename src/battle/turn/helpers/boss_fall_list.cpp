/*
 * Turns the steps of a boss's fall into orders appended to the caller's list, in the order the
 * methods are called. Hiding and dropping build orders that are neither chained nor set to wait
 * after all, while a booking is handed on with the system, the list and the causing unit.
 */
#include "battle/turn/helpers/boss_fall_list.h"

#include <algorithm>

#include "battle/act/death_orders.h"
#include "battle/act/stage_orders.h"
#include "battle/system/battle_system.h"
#include "battle/turn/orders/actor_orders.h"
#include "battle/turn/orders/unit_group.h"

namespace tobiro::battle::turn {

void boss_fall_list_t::hide(std::int32_t unit_id, std::int32_t record_id, const std::vector<std::int32_t>& after,
                            double time)
{
  auto hidden = act::make_order<act::dead_to_hide_like_t>(unit_id, record_id, true, time);
  hidden->chained = false;
  act::set_after_all(*hidden, false);
  // With several ids the list replaces the single unit, which is zeroed; with one or none the
  // order stays tied to unit_id.
  if (after.size() > 1) {
    hidden->unit = 0;
    hidden->units = after;
  }
  orders_.push_back(std::move(hidden));
}

void boss_fall_list_t::remove_actor(std::int32_t object_id)
{
  orders_.push_back(act::make_del_unit_actor(object_id, 0.0));
}

void boss_fall_list_t::drop(std::int32_t unit_id, std::int32_t floor_object_id)
{
  const auto found = std::find_if(system_.registry.lowers().begin(), system_.registry.lowers().end(),
                                  [floor_object_id](const auto& entry) { return entry.first == floor_object_id; });
  // An object id that is not registered, or whose entry is null, queues nothing.
  if (found == system_.registry.lowers().end() || !found->second) return;
  auto held = act::make_order<act::discard_t>(unit_id);
  held->chained = false;
  act::set_after_all(*held, false);
  held->objects.push_back(found->second);
  orders_.push_back(std::move(held));
}

void boss_fall_list_t::fire(const data::reserve_t<0>& booking)
{
  fire_reservation_into_orders(booking, system_, orders_, cause_);
}

}  // namespace tobiro::battle::turn

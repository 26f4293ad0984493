/*
 * Takes reservations out of the game data's map and turns them into their effects. The settling
 * methods each give a test and a fire step to one shared walk, which removes an entry before
 * firing it. The effect goes into a skill use's action, a list of stand-alone orders or the
 * boss-fall orders, depending on the caller. A reservation effect books a record or cancels
 * matching ones through the booking helpers, and a cancel fires without that walk.
 */
#include "battle/turn/helpers/reservation_settling.h"

#include <algorithm>
#include <climits>

#include "battle/logic/actions/action.h"
#include "battle/logic/actions/boss_fall_orders.h"
#include "battle/logic/actions/reserved_units.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/turn/helpers/reservation_bookings.h"
#include "battle/turn/orders/action_suborders.h"
#include "battle/turn/orders/actor_orders.h"
#include "battle/turn/orders/reserved_unit_orders.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/dung2.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle::turn {

namespace {

using booking_ptr_t = std::unique_ptr<data::reserve_t<0>>;

// Takes the bookings the test picks out of the map, in map order, and
// hands each to `fire` once it is out of the map. Null records go without
// firing.
template <class Pick, class Fire>
void settle(Pick pick, Fire fire)
{
  // The pointer check comes first, so the test is never asked about a null record. It is asked
  // once per entry and may change the record.
  data::reserve_map_t& map = data::dung2_object().reserved;
  for (auto it = map.begin(); it != map.end();) {
    if (it->second && !pick(*it->second)) {
      ++it;
      continue;
    }
    // The iterator steps on before its old entry is extracted, as extraction invalidates it. The
    // node owns the record until this pass ends, so `fire` must not keep the reference, nor erase
    // the entry the iterator now points at.
    auto node = map.extract(it++);
    if (node.mapped()) fire(*node.mapped());
  }
}

void fire_into_action(const data::reserve_t<0>& booking, act::action_t& action)
{
  system_t* system = action.system ? action.system : running_system();
  if (!system || booking.kind == 1) return;
  if (booking.kind == 2) {
    std::vector<std::int32_t> ids = take_floor_objects_by_record(*system, booking.values[reserve_extra]);
    if (!ids.empty()) act::push_erase_actors(action, std::move(ids));
  } else if (const auto* placed = dynamic_cast<const data::reserve_t<3>*>(&booking)) {
    logic::return_reserved_unit(*system, *placed, action);
  }
}

std::int32_t turn_step(system_t& system, std::int32_t owner)
{
  // An owner missing from the registry, or not a full unit, counts at the step of 2. A duration of
  // 7 lasts four counts at 2 and seven at 1.
  const auto found = system.registry.units().find(owner);
  const auto* unit =
      found == system.registry.units().end() ? nullptr : dynamic_cast<const unit::unit_t*>(found->second.get());
  return unit && unit->passive_27_28_state() != 0 ? 1 : 2;
}

}  // namespace

std::vector<std::int32_t> take_floor_objects_by_record(system_t& system, std::int32_t record_id)
{
  std::vector<std::int32_t> taken;
  // The test doubles as the collector and notes the id before the entry goes. Empty entries add no
  // id, so dropping only those leaves the revision alone.
  std::erase_if(system.registry.lowers(), [&](const auto& entry) {
    const std::shared_ptr<lower_t>& object = entry.second;
    if (!object) return true;
    if (!object->record || object->record->id != record_id) return false;
    taken.push_back(object->id);
    return true;
  });
  if (!taken.empty()) system.registry.count_lower_change();
  return taken;
}

void fire_reservation_into_orders(const data::reserve_t<0>& booking, system_t& system, reservation_orders_t& orders,
                                  unit::unit_t* actor)
{
  if (booking.kind == 2) {
    for (const std::int32_t id : take_floor_objects_by_record(system, booking.values[reserve_extra]))
      orders.push_back(act::make_del_unit_actor(id, 0.0));
  } else if (const auto* placed = dynamic_cast<const data::reserve_t<3>*>(&booking)) {
    act::return_units_with_moves(*placed, orders, system, actor);
  }
}

void settle_reservations_of(const std::unordered_set<std::int32_t>& owners, act::action_t& action)
{
  settle([&](const data::reserve_t<0>& b) { return owners.contains(b.values[reserve_owner]); },
         [&](const data::reserve_t<0>& b) { fire_into_action(b, action); });
}

void settle_all_reservations(act::action_t& action)
{
  settle([](const data::reserve_t<0>&) { return true; },
         [&](const data::reserve_t<0>& b) { fire_into_action(b, action); });
}

void settle_unit_reservations(const unit::unit_t& unit, reservation_orders_t& orders, unit::unit_t* actor)
{
  // Without a system the unit's bookings still leave the map, but no orders come of them.
  system_t* system = unit.system ? unit.system : running_system();
  settle([&](const data::reserve_t<0>& b) { return b.values[reserve_owner] == unit.id; },
         [&](const data::reserve_t<0>& b) {
           if (system) fire_reservation_into_orders(b, *system, orders, actor);
         });
}

void count_down_reservations(system_t& system, reservation_orders_t& orders, unit::unit_t* actor)
{
  // The test itself does the counting, so each call of this method takes one turn off every
  // booking, whether or not it runs out.
  settle(
      [&](data::reserve_t<0>& b) {
        std::int32_t& duration = b.values[reserve_duration];
        // Worked out in 64 bits and clamped, so a duration near INT_MIN cannot wrap to a large
        // positive count and keep the booking alive.
        const std::int64_t left = std::int64_t{duration} - turn_step(system, b.values[reserve_owner]);
        duration = static_cast<std::int32_t>(std::max<std::int64_t>(left, INT_MIN));
        return duration <= 0;
      },
      [&](const data::reserve_t<0>& b) { fire_reservation_into_orders(b, system, orders, actor); });
}

void turn_reservations_t::reserve(logic::action_t& action, std::int32_t variant)
{
  if (!action.record || !action.order) return;
  const info::skillinf_t& record = *action.record;
  const std::int32_t turns = record.int_params[0];
  data::reserve_map_t& map = data::dung2_object().reserved;
  // The sign is tested before the user is needed, so a cancel works without one. Its bookings fire
  // while still in the map, unlike those the shared walk takes out.
  if (turns < 0) {
    // A cancel names the bookings by its key alone: without one it only
    // meets bookings filed under id 0.
    cancel_reservations(map, variant, 0, record.first_param,
                        [&](const data::reserve_t<0>& booking) { fire_into_action(booking, *action.order); });
    return;
  }
  if (!action.user) return;
  const unit::unit_t& user = *action.user->unit;
  booking_t booking{variant, user.id, record.skill_id, record.first_param, turns};
  if (variant == 2) booking.extra = record.int_params[1];
  if (variant == 3) booking.cell = {user.area().left, user.area().top};
  book_reservation(map, booking);
  // The booking has already copied the user's cell, so the record holds where the unit stood
  // before it was set aside.
  if (variant == 3) logic::set_unit_aside(*action.order, action);
}

void turn_reservations_t::carry_out(act::action_t& order, const std::unordered_set<std::int32_t>& unit_ids)
{
  settle_reservations_of(unit_ids, order);
}

void turn_reservations_t::carry_out_all(act::action_t& order) { settle_all_reservations(order); }

void turn_reservations_t::carry_out_orders(logic::boss_fall_orders_t& orders,
                                           const std::unordered_set<std::int32_t>& unit_ids)
{
  // The booking is out of the map and lives only for the length of the `fire` call.
  settle([&](const data::reserve_t<0>& b) { return unit_ids.contains(b.values[reserve_owner]); },
         [&](const data::reserve_t<0>& b) { orders.fire(b); });
}

void turn_reservations_t::carry_out_all_orders(logic::boss_fall_orders_t& orders)
{
  settle([](const data::reserve_t<0>&) { return true; }, [&](const data::reserve_t<0>& b) { orders.fire(b); });
}

}  // namespace tobiro::battle::turn

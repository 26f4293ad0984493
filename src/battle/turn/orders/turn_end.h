// Steps of the turn procedures that stand on their own: closing a turn,
// counting the alert and the silence down, removing the trap objects after
// deaths, refreshing every unit's condition icons and the console's defeat
// of every enemy.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/turn/orders/actor_orders.h"

namespace tobiro::battle {
class system_t;
class unit_t;
struct condition_record_t;
}  // namespace tobiro::battle

namespace tobiro::battle::logic {
class order_sink_t;
}

namespace tobiro::battle::act {

// Closes the turn when it goes, on the normal path and when an exception
// leaves the procedure: counts the player or enemy turn and appends the
// turn's end.
struct turn_end_guard_t {
  turn_end_guard_t(system_t& system_, order_list_t& orders_) : system(&system_), orders(&orders_) {}
  turn_end_guard_t(const turn_end_guard_t&) = delete;
  turn_end_guard_t& operator=(const turn_end_guard_t&) = delete;
  ~turn_end_guard_t();

  system_t* system;
  order_list_t* orders;
  bool count_turn = false;
  bool count_npc_turn = false;
};

// One turn off the countdown; when it runs out the state ends with its
// screen order and log line. True when it ended in this call.
bool count_down_alert(system_t& system, order_list_t& orders, std::optional<condition_record_t>& countdown);
bool count_down_anacoustic(system_t& system, order_list_t& orders, std::optional<condition_record_t>& countdown);

// Removes every floor object of a trap kind (record type 4), keeping the
// others' order; the ids of the removed ones.
std::vector<std::int32_t> purge_kind4_floor_objects(system_t& system);
// The same, then one actor removal per removed object.
void emit_purged_floor_objects(order_list_t& orders, system_t& system);

// The condition icons of the unit as they stand now, for the group's units
// when there is one.
std::shared_ptr<actor_condition_t> make_conditions_of(battle::unit_t& unit, const unit_group_t* group = nullptr);
// The condition icons of every unit, in unit map order.
void emit_all_conditions(system_t& system, order_list_t& orders);

// Defeats every enemy: those without the boss mark (bit 9) first as
// departures, then the marked ones; the defeat step reports into `defeats`.
// Each pass takes at most as many units as the map held, so a unit that
// stays in the map cannot hold the console forever.
order_list_t defeat_all_enemies(system_t& system, logic::order_sink_t& defeats);

}  // namespace tobiro::battle::act

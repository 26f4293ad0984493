// What a defeat does beyond the hit that caused it: experience, money, DP
// and drops for the party, the conditions a passive-125 unit leaves on
// others, the order that hides the defeated unit, and the battle result
// written when the player falls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/logic/defeat_callbacks.h"
#include "battle/logic/presentation_orders.h"

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::battle::logic {

// Runs every consequence of the defeat and reports it through the callbacks.
// Kind 6 (a departure) earns nothing; kinds 3 and above earn no experience.
void on_defeat(const battle::unit_t* source, unit::unit_t& defeated, const info::skillinf_t* skill, std::int32_t kind,
               const defeat_callbacks_t& callbacks);

// A defeat inside a running skill use, shown in the use's action: with more
// than one hit the party gains experience (and DP while valets are
// active); a defeat by the party rolls its rewards and takes the money;
// carried items drop.
void on_defeat_in_use(order_sink_t& action, const battle::unit_t* source, unit::unit_t& defeated, std::int32_t hits);

// Grants the conditions of the defeated unit's passive-125 entries to the
// units made from the records they name, then reports each affected unit
// once.
void grant_passive125_conditions(const unit::unit_t& defeated, const defeat_callbacks_t& callbacks);

// The callbacks that show a defeat's results in the sink: sub-orders of a
// running action (`in_action`) or orders of a turn naming each unit. An
// amount of 0 shows nothing.
defeat_callbacks_t defeat_presentation_callbacks(order_sink_t& orders, const unit::unit_t& defeated, bool in_action);

// The defeat inside a running action: everything becomes sub-orders of the
// action.
void present_defeat_in_action(order_sink_t& action, const battle::unit_t* source, unit::unit_t& defeated,
                              const info::skillinf_t* skill, std::int32_t kind);
// The defeat in a turn's orders, ending with the order that hides the unit;
// that order waits for the unit's earlier orders when the defeat is
// immediate or a departure.
void present_defeat_in_orders(order_sink_t& orders, const battle::unit_t* source, unit::unit_t& defeated,
                              std::int32_t kind, std::int32_t value, bool immediate);

// The lines and icons of conditions passive 125 granted to a unit; orders
// name the defeated unit, sub-orders name none.
void present_granted_conditions(order_sink_t& orders, const std::vector<std::int32_t>& naming,
                                const unit::unit_t& affected, const std::vector<const info::conditioninf_t*>& granted,
                                const std::vector<std::int32_t>& before, const std::vector<std::int32_t>& after);

// Who defeated the player when that unit is gone.
struct defeater_identity_t {
  std::int32_t record_id = 0;
  std::uint16_t type_word = 0;
};

// Writes the battle result once per result and hands the battle's bogey to
// the callback. An empty callback while a bogey stands raises
// std::bad_function_call before anything changes.
void record_player_defeat(const battle::unit_t* defeater, unit::unit_t& player, std::int32_t cause,
                          std::optional<defeater_identity_t> identity,
                          const std::function<void(const std::shared_ptr<battle::unit_t>&)>& bogey_callback);

// Removes the bogey's actor; with a related unit the order chains to it and
// to the second unit (or the fallback when the second is gone).
void emit_del_unit_actor(order_sink_t& orders, const battle::unit_t* related, const battle::unit_t* second,
                         const battle::unit_t& fallback, const battle::unit_t& bogey);

// Drops the items an enemy carries beside it (none for other units),
// reporting each placed floor object through the callback.
void drop_carried_items(unit::unit_t& unit,
                        const std::function<void(const unit::unit_t&, const std::shared_ptr<lower_t>&)>& on_drop);

// A valet leaving during a use is no longer an active valet.
void drop_active_valet_race(std::int32_t race);

// A departing valet with passive 134 leaves its place, its levels, its
// record and its entry value in the dungeon section (in place of an older
// one), where the turn procedure finds it to bring the valet back. Any
// departing unit then takes along what it carries.
void store_valet_leave_record(unit::unit_t& unit);

}  // namespace tobiro::battle::logic

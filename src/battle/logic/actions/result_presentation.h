// What a use shows beyond hits and deaths: the fall of the last boss,
// which hides the hostile side, and a target that turns into another
// unit, breaks apart into several or splits in two.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "battle/logic/actions/use_order.h"

namespace tobiro::info {
struct unitinf_t;
}
namespace tobiro::battle {
class unit_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

class combatant_t;
class boss_fall_orders_t;

// The engine's removal of a dead participant: (order, participant, its
// death outcome and reason, the user or null, the dead unit, a flag, a
// unit) → whether it built a presentation.
using death_builder_t =
    std::function<bool(act::action_t&, act::participant_t&, std::int32_t& doa, std::int32_t& dead_reason,
                       battle::unit_t* user, battle::unit_t& dead, bool, std::shared_ptr<battle::unit_t>)>;

// After a use killed bosses: while another boss lives only their filed
// entries are carried out; the last boss's fall carries out every entry,
// takes the type-4 floor objects off and hides every hostile unit.
void present_boss_defeat(act::action_t& order, battle::unit_t& user, const std::unordered_set<std::int32_t>& killed,
                         const death_builder_t& on_death);

// The same when a boss falls outside a use (time: when the hidden units
// go; cause: who brought the fall about, or null), as a turn's orders; the
// hidden units leave the unit map.
void present_boss_defeat_orders(boss_fall_orders_t& orders, battle::unit_t& boss, double time,
                                const battle::unit_t* cause);

// The target turns into one unit of the record, keeping its HP as shown.
void present_morph(act::action_t& order, act::subject_t& subject, combatant_t& target, const info::unitinf_t& record);
// The target splits into units of the records, each with half its HP.
void present_split(act::action_t& order, act::subject_t& subject, combatant_t& target,
                   const std::vector<const info::unitinf_t*>& records);
// The target breaks apart into units of the records at the HP ratio (1 or
// more: their own HP); a sound number above 0 plays "sc<number>".
void present_break_apart(act::action_t& order, act::subject_t& subject, combatant_t& target,
                         const std::vector<const info::unitinf_t*>& records, double ratio, std::int32_t sound);

// Every unit these builders made, for the turn code to take.
std::vector<std::shared_ptr<battle::unit_t>>& added_units();

}  // namespace tobiro::battle::logic

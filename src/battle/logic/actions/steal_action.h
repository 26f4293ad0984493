// Stealing: one item moves from the target to the thief, the user of the
// skill. An enemy robs the party's inventory into the items it carries; a
// valet robs an enemy into the party's inventory. The player never steals.
#pragma once

#include <cstdint>

#include "battle/logic/actions/action.h"

namespace tobiro::data {
struct item_t;
}
namespace tobiro::info {
struct unitinf_t;
}
namespace tobiro::battle::unit {
class enemy_unit_t;
}

namespace tobiro::battle::logic {

class steal_t final : public action_t, public has_is_hit_t {
 public:
  using action_t::action_t;
  bool is_hit(combatant_t& target) override;
  bool apply(act::subject_t& subject, combatant_t& target) override;

  bool steal_from_party(combatant_t& target);
  bool steal_from_enemy(combatant_t& target, unit::enemy_unit_t& enemy);
  // Hands the item over to the thief, naming it in the text.
  bool give_stolen_item(combatant_t& target, const data::item_t& item, std::int32_t text);
};

bool steal_possible(const unit::unit_t& thief, const unit::unit_t& victim);
bool steal_target_has_loot(const unit::unit_t& victim, const info::skillinf_t& record,
                           const info::unitinf_t* thief_record);
// 0 a good target, 2 none for a flagged thief when asked, else 1.
std::int32_t steal_target_score(const unit::unit_t& thief, const unit::unit_t& victim, const info::skillinf_t& record,
                                bool flag);

// The score in the form of the AI's estimates, asked for the actor's own
// flag.
std::int32_t estimate_steal(const unit::unit_t& actor, const unit::unit_t& candidate, const info::skillinf_t& record,
                            std::int32_t extra);

// How much more often an item of the class is stolen than another; 0 for
// a class never stolen.
double theft_weight(std::int32_t item_class);
// An item that can exist in a list: a real kind whose record matches, an
// individual item of an equipment type, or a stack of a stackable type
// holding at least one.
bool well_formed_item(const data::item_t& item);

}  // namespace tobiro::battle::logic

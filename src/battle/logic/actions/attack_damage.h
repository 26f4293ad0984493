// One strike of an attack record by one attacker on one target as a damage
// figure: the base, instant death and criticals, defence, the passives of
// both sides, elements, the difficulty and the kill rules. The caller
// applies the figure; this changes only the strike's marks, the subject's
// state and the generators it rolls on.
#pragma once

#include <cstdint>

#include "battle/logic/actions/action.h"
#include "battle/logic/actions/attack_params.h"

namespace tobiro::data {
struct item_t;
}

namespace tobiro::battle::logic {

struct strike_t {
  // The strike belongs to a follow-up use.
  bool follow_up = false;
  combatant_t* attacker = nullptr;
  // In/out: an item's power replaces its map by the item's passives.
  passive_source_t* source = nullptr;
  combatant_t* target = nullptr;
  const info::skillinf_t* record = nullptr;
  // The item's own record for the use of an item.
  const info::skillinf_t* item = nullptr;
  const data::item_t* held_item = nullptr;
  // A unit record whose stats stand in for the attacker's.
  const info::unitinf_t* template_unit = nullptr;
  const action_t* action = nullptr;
  // The target's subject; null for joint and estimated strikes.
  act::subject_t* subject = nullptr;
  bool* instant_death = nullptr;
  bool warded = false;
  double hp_target = 0.0;
};

// The damage of the strike; `pierce` is written only by the computed and
// the item-power bases and keeps its value otherwise.
double compute_attack_damage(const strike_t& strike, bool& pierce);

// The critical test of a strike by the action's user.
bool attack_critical_test(const action_t& action, const attack_params_t& params, const combatant_t& target,
                          bool pierce);

// d x (1 + (b)) + a for the last counting entry's floats (a, b); entries
// whose first int is 1 count only with `both_bits`.
void apply_pair_passive(double& damage, const data::passive_counts_t& entries, bool both_bits);

}  // namespace tobiro::battle::logic

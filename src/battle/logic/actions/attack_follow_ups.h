// What follows a hit once its damage is applied: conditions the hit shakes
// off, TP drained from the player, the struck unit's retaliation, HP
// drained by the attacker, and the requests that the struck unit turns
// into another kind, splits or calls reinforcements.
#pragma once

#include "battle/logic/actions/action.h"
#include "battle/logic/actions/attack_params.h"

namespace tobiro::battle::logic {

// One hit: `damaged` took `damage` from `dealer`, whose passives are
// `source`.
struct hit_t {
  action_t& action;
  const attack_params_t& params;
  act::subject_t& subject;
  combatant_t& damaged;
  combatant_t& dealer;
  passive_source_t& source;
  double damage = 0.0;
  bool pierce = false;
  bool follow_up = false;
};

void cure_conditions_on_hit(const hit_t& hit);
void drain_tp_on_hit(const hit_t& hit);
void retaliate(const hit_t& hit);
void drain_hp_on_hit(const hit_t& hit);
void transform_on_hit(const hit_t& hit);
void split_on_hit(const hit_t& hit);
void reinforce_on_hits(const hit_t& hit);

// The reaction to the party's TP falling from `old_tp` to `new_tp` by a
// drain: 34 when it ran out, 33 when it fell to 20 or to 10, else 0.
std::int32_t tp_drain_reaction(std::int32_t old_tp, std::int32_t new_tp);

}  // namespace tobiro::battle::logic

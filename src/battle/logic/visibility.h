// Whether an actor can reach or see a unit that passed the side filter: the
// unit's area must meet a list of cells and, when sight is asked for, the
// floor must let the actor see it. Rooms see into rooms freely; corridors
// only along straight or exact diagonal lines with every tile between open.
#pragma once

#include "battle/logic/range_layout.h"

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::battle {
class unit_t;
}

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

// `cells` sorted by (y, x).
bool can_see_rect(const battle::unit_t& actor, const h_rect_t<int>& target, bool need_sight, const cell_list_t& cells);

bool can_target_with_cells(const battle::unit_t& actor, const battle::unit_t& candidate, int side_type, bool need_sight,
                           const cell_list_t& cells);
bool can_target_with_range(const unit::unit_t& actor, const battle::unit_t& candidate, int side_type, bool need_sight,
                           const range_query_t& range, int variant);
// With the skill's side type and sight, against the actor's attack (for one
// facing, or for all of them).
bool can_attack_facing(const unit::unit_t& actor, const battle::unit_t& candidate, const info::skillinf_t& skill,
                       int facing);
bool can_attack(const unit::unit_t& actor, const battle::unit_t& candidate, const info::skillinf_t& skill);
// An enemy in sight of the actor's attack.
bool can_attack_enemy(const unit::unit_t& actor, const battle::unit_t& candidate);
// The attacker's normal attack reaches the unit from where it stands, on
// either side: the unit's area meets the attack's cells over every facing
// (`attack_range_cells` of the attacker) and the attacker sees it.
bool attack_reaches(const battle::unit_t& attacker, const battle::unit_t& unit, const cell_list_t& attack_cells);

}  // namespace tobiro::battle::logic

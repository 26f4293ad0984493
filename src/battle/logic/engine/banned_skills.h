// The skills a unit's passives forbid for now: always (ban-always) or only
// once used (ban-when-used).
#pragma once

#include <vector>

#include "game_data/record_queries.h"

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

// Removes the candidates banned by passives 87 (conditions of the user),
// 117 (the HP share of a boss), 162 (the dungeon's use results) and 165
// (conditions of a boss). An AI user drops a ban-when-used skill only once
// its memory lists the skill as used.
void drop_banned_skills(unit::unit_t& user, std::vector<data::skill_reference_t>& candidates);

}  // namespace tobiro::battle::logic

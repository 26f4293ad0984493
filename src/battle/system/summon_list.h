// The party's change counter and the summon list the valets offer, made
// again only when the party changed since it was last made.
#pragma once

#include <cstdint>
#include <memory>

namespace tobiro::data {
struct deviltry_list_t;
}

namespace tobiro::battle {

// Raised when a valet is made or destroyed and when a valet's HP crosses
// 1; whoever keeps party-dependent values recomputes them when it moved.
std::int32_t& party_change_count();

// The summon list for a number of valets. One list is shared for the
// last number asked; another number replaces it.
std::shared_ptr<const data::deviltry_list_t> shared_summon_list(std::int32_t valet_count);
// Forgets the shared list, as a reset of the game data does.
void clear_shared_summon_list();

}  // namespace tobiro::battle

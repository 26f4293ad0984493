// The small rules of the controller's input polls that need no controller:
// the freshness of buffered input, the pad's shortcut buttons, the next
// party member, the diagonal key, the choice of an enemy to face and the
// timing of the attack-range preview.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "battle/controller/targeting.h"
#include "dungeon/grid.h"

namespace tobiro::battle {

// A buffered input stays valid this long.
inline constexpr double input_freshness = 0.3;
// The attack-range preview appears this long after it is first asked for.
inline constexpr double attack_preview_delay = 0.1;
// The colour of the attack-range cells (ARGB).
inline constexpr std::uint32_t attack_preview_colour = 0xFFFFD680u;

// A buffered input stamped at `stamp` may be taken at `now` (an age of
// exactly the freshness window included).
bool is_fresh(double stamp, double now);

// The shortcut 1 to 10 that pad buttons 1 to 6 newly pressed give under the
// trigger mask (bit 0 left, bit 1 right): with the left trigger alone 1 to
// 4, and 5 for buttons 5 and 6; with the right alone 6 to 10 likewise;
// nothing with both or neither. The first button in order wins; 0 none.
std::int32_t pad_shortcut(std::uint32_t triggers, const std::array<bool, 6>& pressed);

// The member after `current` in id order, wrapping to the first; 0 with
// fewer than two members or when `current` is not one of them.
std::int32_t next_party_member(const std::set<std::int32_t>& party, std::int32_t current);

// While the diagonal key is held only directions 1, 3, 5 and 7 count.
bool diagonal_allows(std::int32_t direction, bool diagonal_key_held);

// The direction to face among the eight around the player: `found[d]` is
// the centre of the unit found in direction d. The directions are examined
// clockwise from the one after `facing`, ending with `facing`. When all
// eight hold a unit, the one nearest to `from` wins (the first examined
// among equals); otherwise the first found. -1 when none was found.
std::int32_t face_enemy_choice(const std::array<std::optional<float_pair>, 8>& found, std::int32_t facing,
                               float_pair from);

// The attack-range preview is hidden (time 0), armed (time = when it is
// due) or shown (time = the largest double, redrawn only on a change of
// facing). One update of the preview at `now` for the player's facing; `draw` makes
// the display of that facing's cells (empty without cells).
void update_attack_preview_state(targeting_t::attack_preview_t& preview, bool hide, double now, std::int32_t facing,
                                 const std::function<std::shared_ptr<void>(std::int32_t facing)>& draw);

// The cell lies inside the area.
bool area_contains(const h_rect_t<int>& area, horizontal_t<int> cell);

}  // namespace tobiro::battle

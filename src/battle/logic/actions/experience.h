// What a defeated unit is worth and how it is shared: experience for the
// player and the valets (those outside the battle too), their level
// changes and how they are shown, the reward rolls and the money.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/logic/defeat_callbacks.h"
#include "battle/logic/presentation_orders.h"

namespace tobiro::battle::logic {

// The experience the defeated unit is worth, at least 1 unless the battle
// gives none.
std::int32_t defeat_experience(const unit::unit_t& defeated);

// Shares the amount between the player and the valets.
void gain_experience(const unit::unit_t& defeated, const battle::unit_t* source, std::int32_t amount,
                     const defeat_callbacks_t& callbacks);
void player_gain_experience(unit::unit_t& player, const battle::unit_t* source, std::int32_t share,
                            const defeat_callbacks_t& callbacks);
void valet_gain_experience(unit::unit_t& valet, const battle::unit_t* source, std::int32_t share,
                           const defeat_callbacks_t& callbacks);

// Adds the defeated unit's money to the party's, never past the money cap.
void money_reward(const unit::unit_t& defeated, const defeat_callbacks_t& callbacks);
// The reward rolls of the valets' races for the defeat.
void reward_rolls(const unit::unit_t& defeated, bool in_use, const defeat_callbacks_t& callbacks);

// The log lines of a level change.
std::vector<std::u16string> level_texts(const battle::unit_t& unit, const info::level_result_t& result);
// The level change shown in an action or a turn's orders: the level-up
// order, its lines and, for each learned effect, a one-shot effect.
void present_level_up(order_sink_t& orders, const unit::unit_t& unit, const info::level_result_t& result,
                      std::uint8_t flag);

}  // namespace tobiro::battle::logic

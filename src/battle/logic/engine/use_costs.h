// What a use that went ahead costs: the player pays MP, TP and DP, a valet
// pays TP from the party's gauge. Each payment is shown on the use's order,
// and a falling TP gauge warns and may set off the payer's passives.
#pragma once

#include <cstdint>

namespace tobiro::info {
struct skillinf_t;
}
namespace tobiro::battle::unit {
class unit_t;
}
namespace tobiro::battle::act {
class action_t;
}

namespace tobiro::battle::logic {

// Announcement flags of the first pass of a double use: it charges nothing.
inline constexpr std::uint8_t announce_first_pass = 0x05;

// A use that hit nothing with a record free in that case, and the first
// pass of a double use, neither pay nor use up their item.
bool use_is_free(const act::action_t& order, const info::skillinf_t& record, std::uint8_t announcement);

// Charges the user for the record; nothing for the first pass of a double
// use, nor for a record that is free when it hit nothing (byte 86 bit 6)
// when the order's result is below 2.
void charge_use_costs(act::action_t& order, unit::unit_t& user, const info::skillinf_t& record,
                      std::uint8_t announcement);

}  // namespace tobiro::battle::logic

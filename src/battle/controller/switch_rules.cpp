/*
 * Decodes the switch bits of a skill record into flags and picks the heroine they lead to. The
 * functions keep no state, and 0 stands for no heroine throughout.
 */
#include "battle/controller/switch_rules.h"

#include <array>

#include "game_data/records/skill_records.h"

namespace tobiro::battle {

namespace {

constexpr std::uint8_t switch_next = 0x01;
constexpr std::array<std::int32_t, 3> target_players{10, 20, 30};

}  // namespace

switch_flags_t switch_flags_of(const info::skillinf_t& record)
{
  const std::uint8_t mode = record.reserved76[0];
  return {(mode & 0x80) != 0,
          (mode & 0x40) != 0,
          (mode & 0x20) != 0,
          std::uint8_t(record.reserved76[1] & 0x0F),
          (record.reserved85[2] & 0x02) != 0,
          (record.reserved76[1] & 0x20) != 0};
}

std::int32_t switch_target(std::uint8_t targets, const std::set<std::int32_t>& party, std::int32_t user)
{
  if (targets == 0 || party.empty()) return 0;
  std::int32_t candidate = 0;
  if (targets & switch_next) {
    // With party 10, 20, 30, user 20 gives 30 and user 30 wraps to 10. A user alone in the party
    // gets her own id back, so callers compare.
    auto next = party.contains(user) ? party.upper_bound(user) : party.begin();
    if (next == party.end()) next = party.begin();
    candidate = *next;
  } else {
    // Bit 0 of this loop tests 0x02 for player 10; targets 0x06 from user 10 skip her and give 20.
    for (std::size_t bit = 0; bit < target_players.size() && candidate == 0; ++bit)
      if ((targets & (0x02 << bit)) && target_players[bit] != user) candidate = target_players[bit];
  }
  return party.contains(candidate) ? candidate : 0;
}

std::int32_t partner_of(std::int32_t id)
{
  if (id == 10) return 20;
  if (id == 20) return 10;
  return 0;
}

}  // namespace tobiro::battle

/*
 * Fills the record of one use from the state of the battle at the moment it is built. The
 * constructor copies the skill and the user's id and footprint, notes the player unit, and then
 * decides whether the player sees the action and whether the living units are listed. The user
 * must belong to a system, since it is read without a check.
 */
#include "battle/logic/actions/action_record.h"

#include <climits>
#include <cstring>

#include "battle/logic/actions/action.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/actions/warp_record.h"
#include "battle/system/battle_system.h"
#include "game_data/records/skill_flag_bits.h"

namespace tobiro::battle::act {

namespace {

// The 32-bit flag word at a byte offset of the effect record.
std::uint32_t skill_word(const info::skillinf_t& skill, std::size_t offset)
{
  // Copied bytewise, since the offset need not match a member of that type; four bytes from the
  // offset on must lie inside the record.
  std::uint32_t word = 0;
  std::memcpy(&word, reinterpret_cast<const unsigned char*>(&skill) + offset, sizeof word);
  return word;
}

constexpr std::int32_t kHidesActionsPassive = 29;

// Whether the player may not see the action: a player-side or marked user
// (or a record that says so) using a record of a hidden kind while the
// player unit has passive 29.
bool hidden_from_player(system_t& system, const battle::unit_t& user, const info::skillinf_t& skill)
{
  const std::uint32_t user_flags = user.type_word();
  const std::uint32_t word80 = skill_word(skill, 80);
  const std::uint32_t word84 = skill_word(skill, 84);
  // One of three signs is enough: bit 0 or bit 9 of the user's type word, or bit 18 of the
  // record's word at 80. The kind test below must hold as well.
  const bool user_side = (user_flags & 0x1u) != 0 || (user_flags & 0x200u) != 0 || (word80 & (1u << 18)) != 0;
  const bool hidden_kind = (word84 & ((1u << 17) | (1u << 18))) != 0;
  if (!user_side || !hidden_kind) return false;
  const std::shared_ptr<battle::unit_t> player = system.player_unit();
  // Without a player unit nothing is hidden.
  return player && player->has_passive(kHidesActionsPassive);
}

}  // namespace

player_id_and_area_t player_id_and_area(system_t& system)
{
  if (const std::shared_ptr<battle::unit_t> player = system.player_unit()) return {player->id, player->footprint()};
  return {0, {INT_MIN, INT_MIN, INT_MIN, INT_MIN}};
}

std::vector<std::int32_t> living_unit_ids(system_t& system)
{
  std::vector<std::int32_t> ids;
  system.registry.chain().walk([&ids](const std::shared_ptr<battle::unit_t>& unit) {
    // The limit is a whole point, so a unit with 0.5 HP is left out. Returning false lets the walk
    // go on to the next unit.
    if (unit->hp() >= 1.0) ids.push_back(unit->id);
    return false;
  });
  return ids;
}

action_t::action_t(const battle::unit_t& user, std::int32_t use_value_, bool use_flag_,
                   std::shared_ptr<const Interface::relocation_t> warp_source, const std::uint8_t* mode_,
                   const info::skillinf_t* skill_, std::int32_t use_tag_)
    : system(user.system),
      serial(logic::action_serial),
      use_tag(use_tag_),
      mode(*mode_),
      use_value(use_value_),
      use_flag(use_flag_)
{
  const player_id_and_area_t player = player_id_and_area(*system);
  regard_unit = player.id;
  regard_rect = player.area;
  // Copied before the two tests at the end, which read this copy and not the caller's record.
  skill = *skill_;
  user_id = user.id;
  user_area = user.footprint();
  // Without a route the warp stays empty; with one, its value is the player's id, or 0 when there
  // is no player unit.
  if (warp_source) {
    warp = std::make_shared<Interface::warp_t>();
    warp->value = player.id;
    warp->unit = user.id;
    warp->route = std::move(warp_source);
  }
  if (hidden_from_player(*system, user, skill)) shown = 0;
  if (info::lists_living_units(skill)) living = living_unit_ids(*system);
}

}  // namespace tobiro::battle::act

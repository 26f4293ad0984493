/*
 * Reads the user's passives to decide whether a use searches wide and whether it strays.
 * use_prechecks only reports; the facing changes in stray_turn, which draws from a stream of its
 * own, so the chance roll does not shift the direction draws.
 */
#include "battle/logic/engine/use_prechecks.h"

#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/actions/skill_bytes.h"
#include "battle/logic/skill_use.h"
#include "battle/unit/unit_base.h"
#include "game_data/bt_config.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle::logic {

namespace {

constexpr double default_stray_chance = 0.5;
constexpr std::size_t stream_stray_roll = 2;
constexpr std::size_t stream_stray_direction = 3;

bool party_unit_checked(const skill_use_t& use)
{
  if (!use.record || use.override_record) return false;
  return skill_bit(*use.record, 84, 7) || skill_bit(*use.record, 80, 6);
}

}  // namespace

precheck_flags_t use_prechecks(const unit::unit_t& user, const skill_use_t& use)
{
  precheck_flags_t flags;
  // Returning here leaves both flags at 0 and draws nothing from the stray stream.
  if ((party_flags(user) & 1u) && !party_unit_checked(use)) return flags;
  if (user.has_passive(info::passive_confused)) {
    const double chance = data::bt_config_double_or(data::config_stray_chance, default_stray_chance);
    flags.strays = Xorshift::chance(chance, data::dungeon_section_for_change().stream(stream_stray_roll)) ? 1 : 0;
  }
  flags.wide_search = user.has_passive(info::passive_wide_search) ? 1 : 0;
  return flags;
}

void stray_turn(unit::unit_t& user)
{
  data::dungeon_stream_t& stream = data::dungeon_section_for_change().stream(stream_stray_direction);
  // Seven values cover eight facings: at facing 3 a draw of 3 becomes 7 and the others stand; at
  // facing 7 every draw stands.
  const std::int32_t r = Xorshift::uniform_int_draw32(Xorshift::draw32_t{stream}, 0, 6);
  user.dir = r == user.dir ? 7 : r;
}

}  // namespace tobiro::battle::logic

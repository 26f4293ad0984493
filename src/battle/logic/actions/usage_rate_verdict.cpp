/*
 * Decides whether a computer-controlled unit uses a skill by reading a parameter table at counts
 * taken from the floor. The verdict passes through exits in a fixed order: the extra value, a
 * missing table, the actor's health, then up to three random draws. The draws share one generator
 * copy, so reordering them changes the results for the same seed.
 */
#include "battle/logic/actions/usage_rate_verdict.h"

#include <algorithm>
#include <climits>

#include "battle/logic/actions/warp_action.h"
#include "battle/logic/area_distance.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit_base.h"
#include "foundation/log.h"
#include "game_data/bt_param.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/random_draws.h"
#include "tlib/tdx_value.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::uint32_t section_key_mask = 0xFF7FFFFFu;
constexpr std::int32_t weighed_trap_type = 4;

// Living units of the actor's side: the party's when the actor belongs to
// it, else the hostile side's when the actor is hostile.
std::uint32_t living_allies(const unit::unit_t& actor, const system_t& system)
{
  const bool party = (actor.type_word() & 0xFF) != 0;
  // An actor on neither side gets 0 here; otherwise the loop would count the hostile units as its
  // allies.
  if (!party && actor.flags[1] == 0) return 0;
  std::uint32_t count = 0;
  for (const auto& [id, unit] : system.registry.units()) {
    if (!unit || unit->hp() < 1.0) continue;
    const bool same_side = party ? (unit->type_word() & 0xFF) != 0 : unit->flags[1] != 0;
    if (same_side) ++count;
  }
  return count;
}

}  // namespace

usage_rate_counts_t usage_rate_counts(const unit::unit_t& actor, system_t& system)
{
  usage_rate_counts_t counts;
  if (const battle::unit_t* player = system.player_unit().get())
    counts.distance = static_cast<std::uint32_t>(std::max(0, rect_distance(player->footprint(), actor.area())));
  counts.friendly_units = living_allies(actor, system);
  for (const auto& [cell, lower] : system.registry.lowers()) {
    const auto* trap = dynamic_cast<const ltrap_t*>(lower.get());
    if (!trap || !trap->record || trap->record->type != weighed_trap_type) continue;
    ++counts.traps;
    if (!trap->ext) ++counts.ignited_traps;
  }
  return counts;
}

std::int32_t usage_rate_verdict(unit::unit_t& actor, const info::skillinf_t& record, std::int32_t extra)
{
  if (extra != 0) return extra == 1 ? 0 : 1;
  const std::int32_t key = record.first_param != 0 ? record.first_param : record.skill_id;
  // The mask clears bit 23, so keys that differ only there share a section: 0x00800005 reads
  // section 5.
  const data::bt_param_section_t& section =
      data::bt_param_section(static_cast<std::int32_t>(static_cast<std::uint32_t>(key) & section_key_mask));
  const tdx_value_t* value = section.find("usage-rate");
  const data::bt_param_section_t* rate = value ? value->object() : nullptr;
  if (!rate) return 0;
  auto* npc = dynamic_cast<unit::npc_unit_t*>(&actor);
  if (!npc || !actor.system) {
    debug_log("skill %d: only a computer-controlled unit weighs a usage rate", record.skill_id);
    return 0;
  }
  system_t& system = *actor.system;
  // The copy is taken before the step, and the draws below use only the copy. The actor's own
  // generator therefore moves by one whether none or three draws follow; the returns above leave
  // it unmoved.
  Xorshift::xorshift_t<64> g = npc->ai_memory().rng0;
  npc->ai_memory().rng0.discard(1);

  const double life = data::bt_param_number(*rate, "life", 0.0);
  // The floor of 1.0 keeps a zero maximum from dividing.
  const double hp_ratio = actor.hp_capped() / std::max(actor.max_hp(), 1.0);
  if (life > 0.0 && hp_ratio >= life) return 1;

  const usage_rate_counts_t counts = usage_rate_counts(actor, system);
  const auto by = [](std::uint32_t count) { return [count] { return count; }; };
  // Scales all three chances; without an entry it is 1.0 and leaves them as they are.
  const double d = data::bt_param_number_at(*rate, "distance", by(counts.distance), 1.0);

  const double f = data::bt_param_number_at(*rate, "friendly-unit", by(counts.friendly_units), 0.0);
  // With f 0.5 and d 0.5 the draw is made at 0.25, and success means no use. An entry of 0 skips
  // its draw, so the next one takes that number.
  if (f > 0.0 && Xorshift::chance(f * d, g)) return 0;
  const double t = data::bt_param_number_at(*rate, "trap", by(counts.traps), 0.0);
  // The reverse of its neighbours: here a failed draw rejects the skill.
  if (t > 0.0 && !Xorshift::chance(t * d, g)) return 0;
  const double i = data::bt_param_number_at(*rate, "ignited-trap", by(counts.ignited_traps), 0.0);
  if (i > 0.0 && Xorshift::chance(i * d, g)) return 0;
  return 1;
}

}  // namespace tobiro::battle::logic

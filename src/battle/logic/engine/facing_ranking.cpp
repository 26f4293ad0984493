/*
 * Chooses the facing for a skill use, and the unit aimed at there, by striking out options until
 * the front one is taken. rank drives the work: score must run first, because it sets judged_,
 * which passes_verdicts consults in the later filters. cascade then tries groups of targets in an
 * order set by the user's flags and the skill's bits, and the filters rewrite the aim map to match
 * the options they keep. If several units share a facing, pick_target and pick_unit settle on one,
 * sometimes by a draw that advances the unit's generator.
 */
#include "battle/logic/engine/facing_ranking.h"

#include <algorithm>
#include <set>

#include "battle/logic/actions/effect_records.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/actions/warp_action.h"
#include "battle/logic/area_distance.h"
#include "battle/logic/battle_memory_access.h"
#include "battle/logic/engine/ai_streams.h"
#include "battle/logic/actions/skill_bytes.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/relocation.h"
#include "battle/logic/skill_fields.h"
#include "battle/system/battle_system.h"
#include "battle/unit/hug.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::logic {

namespace {

bool holds(const ai_units_t& units, const unit::unit_t* unit)
{
  return std::any_of(units.begin(), units.end(), [&](const auto& u) { return u.get() == unit; });
}

const info::unitinf_t* record_of(const unit::unit_t& unit)
{
  return unit.current_record ? unit.current_record : unit.record;
}

// Ids above 299 are shifted down by 200 and the last digit is then dropped, so 123 and 323 both
// give 12, while 299 gives 29. A unit without a record gives 0.
std::int32_t family_of(const unit::unit_t& unit)
{
  const info::unitinf_t* record = record_of(unit);
  std::int32_t id = record ? record->id : 0;
  if (id > 299) id -= 200;
  return id / 10;
}

// With a fixed relocation, cascade lets such a skill through even though no hostile unit was
// accepted.
bool special(const info::skillinf_t& record) { return skill_bit(record, 84, 7) || skill_bit(record, 80, 6); }

bool record_byte69_bit6(const unit::unit_t& unit)
{
  const info::unitinf_t* record = record_of(unit);
  return record && (record->flags69 & 0x40u) != 0;
}

// Measured between the centres of the two areas, so large units are judged by their middle. The
// result can be -1, which rank checks for.
std::int32_t facing_toward(const unit::unit_t& from, const unit::unit_t& to)
{
  const float_pair a = from.area_center();
  const float_pair b = to.area_center();
  return dir_from_vector(b.x - a.x, b.y - a.y);
}

}  // namespace

std::shared_ptr<unit::unit_t> first_link_target(const unit::unit_t& unit)
{
  return unit.hug ? unit::hug_held(*unit.hug) : nullptr;
}

// The partner link is weak, so a hold that has ended gives null just like one that never existed.
std::shared_ptr<unit::unit_t> second_link_target(const unit::unit_t& unit)
{
  const std::shared_ptr<unit::hug_t> hold = unit.hug_partner.lock();
  return hold ? unit::hug_holder(*hold) : nullptr;
}

// Null and unjudged records are dropped once here. If none remain, score never sets judged_.
facing_ranking_t::facing_ranking_t(const ranking_inputs_t& inputs) : in_(inputs)
{
  for (const info::skillinf_t* r : skill_effect_records(in_.record))
    if (r && is_judged_record(*r)) judged_records_.push_back(r);
}

// One spoiling verdict rejects the unit, whatever the other records say. Otherwise it needs one
// that counts, or none that applies at all: "not applicable" plus "counts" passes, while "not
// applicable" plus some other verdict fails.
bool facing_ranking_t::passes_verdicts(unit::unit_t& unit)
{
  if (!judged_) return true;
  bool counts = false;
  bool all_not_applicable = true;
  for (const info::skillinf_t* r : judged_records_) {
    const std::int32_t v = ai_cached_verdict(in_.verdicts, in_.user, &unit, *r);
    if (v == verdict_spoils) return false;
    if (v == verdict_counts) counts = true;
    if (v != verdict_not_applicable) all_not_applicable = false;
  }
  return all_not_applicable || counts;
}

void facing_ranking_t::score(facing_options_t& options)
{
  std::set<std::int32_t> spoiled;
  const std::int32_t present = in_.user.dir;
  for (const info::skillinf_t* r : judged_records_) {
    for (facing_option_t& option : options) {
      // The verdict is asked as if the user already faced this way, so user.dir is changed for the
      // query and must be put back before anything else reads it.
      in_.user.dir = option.facing;
      for (const auto& unit : option.units) {
        const std::int32_t v = ai_cached_verdict(in_.verdicts, in_.user, unit.get(), *r);
        if (v == verdict_not_applicable) continue;
        judged_ = true;
        // Counted per record and unit: one unit that counts for two records adds 2.
        if (v == verdict_counts) ++option.effective;
        if (v == verdict_spoils) spoiled.insert(option.facing);
      }
      in_.user.dir = present;
    }
  }
  // Done after the loops, since a later record could otherwise raise a spoiled facing above 0
  // again. rank drops options at 0 unless the skill keeps empty ones.
  for (facing_option_t& option : options)
    if (spoiled.contains(option.facing)) option.effective = 0;
}

facing_options_t facing_ranking_t::keep_options_holding(const facing_options_t& options,
                                                        const std::shared_ptr<unit::unit_t>& unit, aim_map_t& aim)
{
  // Cleared before the early return, so a failed filter does not leave aims from an earlier one.
  aim.clear();
  facing_options_t kept;
  if (!unit || !passes_verdicts(*unit)) return kept;
  for (const facing_option_t& option : options) {
    if (!holds(option.units, unit.get())) continue;
    kept.push_back(option);
    aim[option.facing] = unit;
  }
  return kept;
}

facing_options_t facing_ranking_t::linked(const facing_options_t& options, aim_map_t& aim)
{
  facing_options_t kept;
  if (const auto first = first_link_target(in_.user)) kept = keep_options_holding(options, first, aim);
  if (kept.empty())
    if (const auto second = second_link_target(in_.user)) kept = keep_options_holding(options, second, aim);
  // If the user has neither link, no filter ran, and `aim` would still hold what the caller passed
  // in.
  if (kept.empty()) aim.clear();
  return kept;
}

facing_options_t facing_ranking_t::player(const facing_options_t& options, aim_map_t& aim)
{
  aim.clear();
  const std::shared_ptr<battle::unit_t> p = in_.user.system ? in_.user.system->player_unit() : nullptr;
  // Without a battle or a player unit the cast gives null, which keep_options_holding answers with
  // an empty list.
  return keep_options_holding(options, std::dynamic_pointer_cast<unit::unit_t>(p), aim);
}

facing_options_t facing_ranking_t::party(const facing_options_t& options, aim_map_t& aim)
{
  aim.clear();
  facing_options_t kept;
  if (!in_.user.system || !in_.user.system->registry.chain().any_alive()) return kept;
  for (const facing_option_t& option : options) {
    ai_units_t collected;
    std::int32_t distance = 0;
    for (const auto& unit : option.units) {
      if (!(party_flags(*unit) & 0x02u) || !passes_verdicts(*unit)) continue;
      const std::int32_t d = rect_distance(in_.user.area(), unit->area());
      // The first accepted unit sets the distance, and units at another distance, smaller or
      // larger, are left out: 2, 2, 3 collects the first two.
      if (collected.empty()) distance = d;
      if (d == distance) collected.push_back(unit);
    }
    if (collected.empty()) continue;
    kept.push_back(option);
    aim[option.facing] = pick_target(option.facing, collected);
  }
  return kept;
}

facing_options_t facing_ranking_t::bosses(const facing_options_t& options, aim_map_t& aim)
{
  aim.clear();
  facing_options_t kept;
  for (const facing_option_t& option : options) {
    // Takes the first boss that passes, in the option's own unit order, so this filter makes no
    // draw.
    const auto boss = std::find_if(option.units.begin(), option.units.end(),
                                   [&](const auto& u) { return (kind_flags(*u) & 0x02u) && passes_verdicts(*u); });
    if (boss == option.units.end()) continue;
    kept.push_back(option);
    aim[option.facing] = *boss;
  }
  return kept;
}

facing_options_t facing_ranking_t::hostile(const facing_options_t& options, aim_map_t& aim)
{
  aim.clear();
  facing_options_t kept;
  for (const facing_option_t& option : options) {
    ai_units_t collected;
    for (const auto& unit : option.units)
      if (kind_flags(*unit) != 0 && !is_fixed(*unit) && passes_verdicts(*unit)) collected.push_back(unit);
    if (collected.empty()) continue;
    kept.push_back(option);
    // The pick is made for each option kept, not just for the one chosen in the end, so options
    // that lose later may already have advanced the generator.
    aim[option.facing] = pick_target(option.facing, collected);
  }
  return kept;
}

facing_options_t facing_ranking_t::others(const facing_options_t& options, aim_map_t& aim)
{
  aim.clear();
  facing_options_t kept;
  for (const facing_option_t& option : options) {
    ai_units_t collected;
    // Only the user itself is left out; side and kind do not matter here.
    for (const auto& unit : option.units)
      if (unit.get() != &in_.user && passes_verdicts(*unit)) collected.push_back(unit);
    if (collected.empty()) continue;
    kept.push_back(option);
    aim[option.facing] = pick_target(option.facing, collected);
  }
  return kept;
}

// An empty result leaves `options` whole, so the next filter in the cascade starts from the same
// list. The aim map has already been rewritten by then.
bool facing_ranking_t::apply_filter(facing_options_t& options, facing_options_t kept)
{
  if (kept.empty()) return false;
  options = std::move(kept);
  return true;
}

// The first filter that keeps something ends the search. False can mean either that the options
// were cleared or that they stay unfiltered; rank ignores the result and looks at the list.
bool facing_ranking_t::cascade(facing_options_t& options, aim_map_t& aim)
{
  const info::skillinf_t& r = in_.record;
  const bool valet = party_flags(in_.user) & 0x02u;
  const bool offensive = skill_bit(r, 84, 5);
  const bool spare_party = skill_bit(r, 80, 0);
  if (valet && offensive) {
    const info::floorinf_t* floor = in_.user.system ? in_.user.system->strata.floor_state().record : nullptr;
    if (floor && floor->role == 3 && apply_filter(options, bosses(options, aim))) return true;
    if (apply_filter(options, hostile(options, aim))) return true;
    // Here the options stay unfiltered and the aim map is empty, since the hostile filter has just
    // cleared it and found nobody.
    if (in_.relocation.fixed && special(r)) return true;
    if (skill_bit(r, 84, 4)) {
      if (apply_filter(options, player(options, aim))) return true;
      if (!spare_party && apply_filter(options, party(options, aim))) return true;
    }
    // An offensive skill of such a user with no accepted target is given up: the empty list makes
    // rank return -1.
    options.clear();
    return false;
  }
  if (valet) {
    if (apply_filter(options, linked(options, aim))) return true;
    if (!skill_bit(r, 81, 6) && apply_filter(options, player(options, aim))) return true;
    if (!spare_party && apply_filter(options, party(options, aim))) return true;
    // If this last filter fails too, the options survive without an aim, unlike in the offensive
    // branch above.
    return apply_filter(options, hostile(options, aim));
  }
  if (offensive) {
    if (apply_filter(options, linked(options, aim))) return true;
    if (apply_filter(options, player(options, aim))) return true;
    if (!spare_party && apply_filter(options, party(options, aim))) return true;
    if (apply_filter(options, hostile(options, aim))) return true;
    // With no target accepted, the facings survive only for a user whose record has the bit, or
    // for a boss using a skill with bit 78/0.
    const bool boss_priority = (kind_flags(in_.user) & 0x02u) && skill_bit(r, 78, 0);
    if (!record_byte69_bit6(in_.user) && !boss_priority) options.clear();
    return false;
  }
  return apply_filter(options, others(options, aim));
}

// Returns -1 when no facing is left. The returned facing is also the key under which the caller
// finds the unit in `aim`.
std::int32_t facing_ranking_t::rank(facing_options_t& options, aim_map_t& aim)
{
  const info::skillinf_t& r = in_.record;
  const bool keep_empty = skill_bit(r, 87, 6);
  if (in_.relocation.fixed)
    std::erase_if(options, [&](const auto& o) { return o.facing != in_.relocation.second_edge.value; });
  const std::int32_t present = in_.user.dir;
  // The skill wants the present facing. If that is 2 and the options are 0 and 4, a skill that
  // keeps empty options ends with -1, while another may still turn to 0 or 4.
  if (skill_bit(r, 78, 1) &&
      (keep_empty || std::any_of(options.begin(), options.end(), [&](const auto& o) { return o.facing == present; })))
    std::erase_if(options, [&](const auto& o) { return o.facing != present; });
  if (options.empty()) return -1;

  score(options);
  // Without an applicable verdict the counts are all 0 and say nothing, so the options are thinned
  // out only when judged_ is set.
  if (judged_ && !keep_empty) std::erase_if(options, [](const auto& o) { return o.effective < 1; });
  if (options.empty()) return -1;

  cascade(options, aim);

  if (options.size() > 1) {
    const std::int32_t area = skill_area_id(r);
    if (area != 0 && area != range_units_on_cells && area != range_units_near_aim) {
      // The most units hit wins, and the stable sort keeps the earlier option ahead on a tie:
      // sizes 1, 3, 3 leave the last two, and the first of them is taken.
      std::stable_sort(options.begin(), options.end(),
                       [](const auto& a, const auto& b) { return a.units.size() > b.units.size(); });
      // Copied out first, because erasing shifts the elements while the test is still running.
      const std::size_t largest = options.front().units.size();
      std::erase_if(options, [&](const auto& o) { return o.units.size() != largest; });
    } else if (std::any_of(options.begin(), options.end(), [](const auto& o) { return !o.units.empty(); })) {
      std::erase_if(options, [](const auto& o) { return o.units.empty(); });
    }
  }
  if (options.empty()) return -1;
  facing_option_t& chosen = options.front();

  // The user may turn freely, so the facing becomes the direction to the aimed unit and the aim is
  // stored again under it. If option 0 aims at a unit lying in direction 3, the result is 3. When
  // no direction results, the user keeps its present facing.
  if (in_.facing_free) {
    if (const std::shared_ptr<unit::unit_t> aimed = aim[chosen.facing].lock()) {
      std::int32_t d = facing_toward(in_.user, *aimed);
      if (d == -1) d = present;
      aim[d] = aimed;
      chosen.facing = d;
    }
  }

  if (!in_.passive_26 && !skill_bit(r, 80, 0) && chosen.units.size() > 1) {
    // If the foe is among those hit, the aim found so far stands. With nearest_only it is erased
    // instead, so that the lines below pick afresh.
    if (kind_flags(in_.user) != 0 && holds(chosen.units, &in_.foe)) {
      if (!in_.nearest_only) return chosen.facing;
      aim.erase(chosen.facing);
    }
    const std::shared_ptr<unit::unit_t> aimed = aim[chosen.facing].lock();
    // Replaces an aim that is missing, expired or not among the units hit in this facing.
    if (!aimed || !holds(chosen.units, aimed.get())) aim[chosen.facing] = pick_target(chosen.facing, chosen.units);
  }
  return chosen.facing;
}

std::shared_ptr<unit::unit_t> facing_ranking_t::pick_target(std::int32_t facing, const ai_units_t& units)
{
  if (units.empty()) return nullptr;
  if (units.size() == 1) return units.front();
  // The passive or unlimited sight skips both the family preference and the nearest rule.
  if (in_.passive_26 || in_.sight.unlimited) return pick_unit(facing, units, false);
  const std::int32_t own = family_of(in_.user);
  ai_units_t strangers;
  for (const auto& unit : units)
    if (family_of(*unit) != own) strangers.push_back(unit);
  // Other families are preferred only in a mixed group. For a user of family 12 facing units 123
  // and 45, unit 45 is returned directly; if all or none share the family, the whole group
  // competes.
  const bool mixed = !strangers.empty() && strangers.size() < units.size();
  if (!mixed) return pick_unit(facing, units, true);
  if (strangers.size() == 1) return strangers.front();
  return pick_unit(facing, strangers, true);
}

std::shared_ptr<unit::unit_t> facing_ranking_t::pick_unit(std::int32_t facing, const ai_units_t& units, bool nearest)
{
  if (units.empty()) return nullptr;
  // The nearest rule holds only for users with party bit 0x02 or under nearest_only; others go on
  // to the draw even when `nearest` is set.
  if (nearest && ((party_flags(in_.user) & 0x02u) || in_.nearest_only)) {
    // The default comparison goes by member order, so these fields must not be rearranged. A unit
    // that passes its verdicts and lies in the facing at distance 4 beats one off the facing at
    // distance 1.
    struct key_t {
      bool fails;
      bool off_facing;
      std::int32_t distance;
      auto operator<=>(const key_t&) const = default;
    };
    std::shared_ptr<unit::unit_t> best;
    key_t best_key{};
    for (const auto& unit : units) {
      const key_t key{!passes_verdicts(*unit), facing_toward(in_.user, *unit) != facing,
                      rect_distance(in_.user.area(), unit->area())};
      // The strict comparison keeps the earlier unit on a tie.
      if (!best || key < best_key) {
        best = unit;
        best_key = key;
      }
    }
    // If the user itself comes out best, the result is dropped and the draw below decides.
    if (best.get() != &in_.user) return best;
  }
  log_t& memory = battle_memory(in_.user);
  ai_t* ai = dynamic_cast<ai_t*>(&memory);
  // A unit whose memory is not an ai_t has no stream to draw from, so it gets the first unit.
  if (!ai) return units.front();
  generator_t& stream = target_pick_stream(*ai);
  stream.step();
  // The list is not empty here, so the remainder is a valid index: a word of 7 with 3 units gives
  // index 1.
  return units[stream.words[0] % units.size()];
}

}  // namespace tobiro::battle::logic

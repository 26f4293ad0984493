/*
 * Replaces a skill by one of the two that its alternatives record names. The record is looked up
 * first, then both ids are resolved, and the unit's own choice stream is drawn only when both
 * skills exist.
 */
#include "battle/logic/engine/alternative_skill.h"

#include <algorithm>
#include <vector>

#include "battle/logic/engine/ai_streams.h"
#include "battle/unit/npc_unit.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t effect_kind_alternatives = 50;

// The first alternatives record of the skill in file order; null when none.
const info::skillinf_t* alternatives_record(std::int32_t skill_id)
{
  std::vector<const info::skillinf_t*> records;
  for (const info::skillinf_t& r : data::skill_records_of(skill_id)) records.push_back(&r);
  // The sort is stable, so records with equal order keep the sequence in which the store lists
  // them, and the same record is found every time.
  std::stable_sort(records.begin(), records.end(),
                   [](const info::skillinf_t* a, const info::skillinf_t* b) { return a->order < b->order; });
  const auto found = std::find_if(records.begin(), records.end(),
                                  [](const info::skillinf_t* r) { return r->effect_kind == effect_kind_alternatives; });
  return found == records.end() ? nullptr : *found;
}

}  // namespace

const info::skillinf_t* resolve_alternative_skill(const info::skillinf_t& skill, unit::npc_unit_t& npc)
{
  const info::skillinf_t* record = alternatives_record(skill.skill_id);
  if (!record) return nullptr;
  const std::int32_t first_id = record->first_param;
  const std::int32_t second_id = record->int_params[0];
  // A first alternative equal to the skill itself means no replacement, even if a second one is
  // named.
  if (first_id == skill.skill_id) return nullptr;
  const info::skillinf_t* first = data::find_skillinf(first_id);
  if (second_id == 0) return first;
  const info::skillinf_t* second = data::find_skillinf(second_id);
  if (!second) return first;
  if (!first) return second;
  // This advances the unit's stored stream by an even draw; the earlier returns leave it
  // untouched.
  return Xorshift::chance(0.5, choice_rng(npc.ai_memory())) ? second : first;
}

}  // namespace tobiro::battle::logic

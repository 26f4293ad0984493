/*
 * Collects a skill's own record and its extras, found under the id with one more bit set, and puts
 * them in sequence with two stable passes.
 */
#include "battle/logic/actions/effect_records.h"

#include <algorithm>

#include "battle/logic/actions/record_fields.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t extra_record_bit = 0x800000;

}  // namespace

std::vector<const info::skillinf_t*> skill_effect_records(const info::skillinf_t& skill)
{
  std::vector<const info::skillinf_t*> extras;
  for (const info::skillinf_t& r : data::skill_records_of(skill.skill_id | extra_record_bit)) extras.push_back(&r);
  std::stable_sort(extras.begin(), extras.end(),
                   [](const info::skillinf_t* a, const info::skillinf_t* b) { return a->order < b->order; });
  // Extras of order 1, 2 and 3 with just 2 flagged become 2, skill, 1, 3. The answer points at
  // `skill` itself, which must outlive it.
  const auto later = std::stable_partition(extras.begin(), extras.end(), [](const info::skillinf_t* r) {
    return (effect_flag_word(*r) & effect_flag_runs_first) != 0;
  });
  extras.insert(later, &skill);
  return extras;
}

}  // namespace tobiro::battle::logic

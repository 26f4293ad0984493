/*
 * Filters, reorders and searches a list of candidate skills in place. Tests on a skill's flags go
 * from the candidate's entry through record_of() to its record, and a missing entry and an unknown
 * skill both come out as null there. The finds return pointers into the caller's vector, so a
 * later filter or reordering of that list can leave them on another candidate or invalid.
 */
#include "battle/turn/ai/candidate_filters.h"

#include <algorithm>
#include <utility>

#include "battle/unit/unit_base.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::uint8_t ai_mark_84 = 0x80;
constexpr std::uint8_t ai_mark_80 = 0x40;
constexpr std::int32_t attack_kind = 2;
constexpr std::int32_t own_attack_range = 0x22FFFFFF;
constexpr std::int32_t basic_attack_range = 0x22000001;

const info::skillinf_t* record_of(const ai_candidate_t& c)
{
  return c.entry != nullptr ? data::find_skillinf(c.entry->skill_id) : nullptr;
}

// Either bit is enough, and they sit in different bytes: 0x80 in flags84 or 0x40 in flags80.
bool ai_marked(const info::skillinf_t& r) { return (r.flags84 & ai_mark_84) != 0 || (r.flags80 & ai_mark_80) != 0; }

// Looks through all records of the skill, whereas find_kind2_flag5() tests only the one record
// that record_of() returns.
bool has_attack_record(std::int32_t skill_id)
{
  const auto records = data::skill_records_of(skill_id);
  return std::any_of(records.begin(), records.end(),
                     [](const info::skillinf_t& r) { return r.effect_kind == attack_kind; });
}

template <class Pred>
ai_candidate_t* find_first(ai_candidates_t& candidates, Pred pred)
{
  const auto it = std::find_if(candidates.begin(), candidates.end(), pred);
  return it != candidates.end() ? &*it : nullptr;
}

// A skill with an id, flagged with the bit at +84 and not marked for the
// AI.
const info::skillinf_t* unmarked_with(const ai_candidate_t& c, std::uint8_t bit)
{
  if (c.entry == nullptr || c.entry->skill_id == 0) return nullptr;
  const info::skillinf_t* r = record_of(c);
  return r != nullptr && (r->flags84 & bit) != 0 && !ai_marked(*r) ? r : nullptr;
}

}  // namespace

void keep_ai_usable(ai_candidates_t& candidates)
{
  std::erase_if(candidates, [](const ai_candidate_t& c) {
    const info::skillinf_t* r = record_of(c);
    return r == nullptr || !ai_marked(*r);
  });
}

ai_candidate_t* find_candidate_by_id(ai_candidates_t& candidates, std::int32_t id)
{
  return find_first(candidates,
                    [id](const ai_candidate_t& c) { return c.entry != nullptr && c.entry->skill_id == id; });
}

void drop_attack_skills(ai_candidates_t& candidates)
{
  // Empty candidates go as well, unlike in drop_skill(), which leaves them in the list.
  std::erase_if(candidates,
                [](const ai_candidate_t& c) { return c.entry == nullptr || has_attack_record(c.entry->skill_id); });
}

ai_candidate_t* find_non_basic_attack(ai_candidates_t& candidates, const unit::unit_t& unit)
{
  return find_first(candidates, [&unit](const ai_candidate_t& c) {
    const info::skillinf_t* r = record_of(c);
    if (r == nullptr) return false;
    // A linked id of own_attack_range is a placeholder for the unit's own attack. If that unit's
    // attack_id is basic_attack_range, the skill counts as basic and is passed over; with another
    // attack_id it is a match.
    const std::int32_t range = r->linked_id == own_attack_range ? unit.attack_source().attack_id : r->linked_id;
    return range != basic_attack_range;
  });
}

void keep_known_skills(ai_candidates_t& candidates)
{
  std::erase_if(candidates, [](const ai_candidate_t& c) { return record_of(c) == nullptr; });
}

void reverse_candidates(ai_candidates_t& candidates) { std::reverse(candidates.begin(), candidates.end()); }

void certain_first(ai_candidates_t& candidates)
{
  // Reads the entry unchecked, so both loops below test it for null first. Only the flags84 mark
  // rules a skill out here; one marked through flags80 alone can still be certain.
  const auto certain = [](const ai_candidate_t& c) {
    const info::skillinf_t* r = record_of(c);
    return c.entry->factor >= 100.0f && r != nullptr && (r->flags84 & ai_mark_84) == 0;
  };
  // Written out so the order of the groups does not depend on the
  // standard library: swap the first stray from the front with the last
  // certain one from the back.
  auto first = candidates.begin();
  auto last = candidates.end();
  // Before first all are certain, and from last on none is. With certain C1, C2 and strays N1, N2,
  // the list N1 C1 N2 C2 swaps its ends to C2 C1 N2 N1; first then stops at N2, last comes down to
  // it, and the loop returns.
  for (;;) {
    while (first != last && first->entry != nullptr && certain(*first)) ++first;
    if (first == last) return;
    do {
      // Stepping down before reading is needed because last starts at end() and afterwards rests
      // on a stray already placed.
      --last;
    } while (first != last && !(last->entry != nullptr && certain(*last)));
    if (first == last) return;
    std::iter_swap(first, last);
    ++first;
  }
}

void drop_skill(ai_candidates_t& candidates, std::int32_t id)
{
  std::erase_if(candidates, [id](const ai_candidate_t& c) { return c.entry != nullptr && c.entry->skill_id == id; });
}

ai_candidate_t* find_flag78(ai_candidates_t& candidates)
{
  return find_first(candidates, [](const ai_candidate_t& c) {
    const info::skillinf_t* r = record_of(c);
    return r != nullptr && (r->reserved76[2] & 0x01) != 0;
  });
}

ai_candidate_t* find_kind2_flag5(ai_candidates_t& candidates)
{
  return find_first(candidates, [](const ai_candidate_t& c) {
    const info::skillinf_t* r = unmarked_with(c, 0x20);
    return r != nullptr && r->effect_kind == attack_kind;
  });
}

ai_candidate_t* find_flag4(ai_candidates_t& candidates)
{
  return find_first(candidates, [](const ai_candidate_t& c) { return unmarked_with(c, 0x10) != nullptr; });
}

ai_candidate_t* find_flag5(ai_candidates_t& candidates)
{
  return find_first(candidates, [](const ai_candidate_t& c) { return unmarked_with(c, 0x20) != nullptr; });
}

ai_candidate_t* find_flag5_locked(ai_candidates_t& candidates)
{
  // The counterpart of find_flag5(), for marked skills: with flags80 at 0, a flags84 of 0x20 is
  // found there and 0xA0 here.
  return find_first(candidates, [](const ai_candidate_t& c) {
    if (c.entry == nullptr || c.entry->skill_id == 0) return false;
    const info::skillinf_t* r = record_of(c);
    return r != nullptr && (r->flags84 & 0x20) != 0 && ai_marked(*r);
  });
}

}  // namespace tobiro::battle::turn

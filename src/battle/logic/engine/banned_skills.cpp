/*
 * Filters a unit's candidate skills by the bans its passives impose. The passives fill two sets of
 * skill ids, one banned outright and one banned after use, and the candidates are erased only when
 * both are complete. Chance bans draw from the AI memory's choice stream and are remembered there,
 * so calling this again does not roll them anew.
 */
#include "battle/logic/engine/banned_skills.h"

#include <algorithm>
#include <set>

#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/class_cast.h"
#include "battle/logic/engine/ai_streams.h"
#include "battle/unit/npc_unit.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/dung2.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle::logic {

namespace {

std::int32_t skill_id_of(const data::skill_reference_t& c) { return c.entry ? c.entry->skill_id : 0; }

// Passive 122: while the AI does not roll (party units have their own
// switch) the skill is banned outright; while it rolls, each skill's chance
// is drawn once from the choice stream and the decision kept.
void ban_by_chance(unit::unit_t& user, ai_t& ai, std::set<std::int32_t>& always, std::set<std::int32_t>& when_used)
{
  const std::uint8_t rolls = party_flags(user) != 0 ? ai.roll_seals_flagged : ai.roll_seals;
  for (const info::passiveinf_t* p : user.passive_records(info::passive_seal_by_chance)) {
    bool banned = rolls == 0;
    if (!banned && p->addend > 0.0f) {
      auto known = ai.seal_rolls.find(p->target1);
      // The first draw for a skill settles it: a second record naming the same skill reuses that
      // decision, whatever its own chance. A chance of 0 or less never bans while rolling is on.
      if (known == ai.seal_rolls.end())
        known = ai.seal_rolls.emplace(p->target1, Xorshift::chance(p->addend, choice_rng(ai))).first;
      banned = known->second;
    }
    if (banned) (p->target2 != 0 ? always : when_used).insert(p->target1);
  }
}

}  // namespace

void drop_banned_skills(unit::unit_t& user, std::vector<data::skill_reference_t>& candidates)
{
  std::set<std::int32_t> always;
  std::set<std::int32_t> when_used;
  // With target3 set, the ban holds while the user has the condition; with 0, it holds while the
  // user lacks it.
  for (const info::passiveinf_t* p : user.passive_records(info::passive_seal_by_condition))
    if (user.has_condition(p->target1) == (p->target3 != 0)) (p->skill_id ? always : when_used).insert(p->target2);
  if (kind_flags(user) & 0x02u) {
    const double max_hp = user.max_hp();
    const double share = max_hp > 0.0 ? std::min(max_hp, user.hp()) / max_hp : 0.0;
    for (const info::passiveinf_t* p : user.passive_records(info::passive_seal_outside_hp))
      if (!(share > p->addend && share <= p->factor)) always.insert(p->target1);
    const data::dung2_t& results = data::dung2_object();
    for (const info::passiveinf_t* p : user.passive_records(info::passive_seal_by_reserve))
      if (results.per_use_results.contains(p->target2) == (p->target3 == 0)) always.insert(p->target1);
    for (const info::passiveinf_t* p : user.passive_records(info::passive_seal_by_condition_absent))
      if (user.has_condition(p->target2) == (p->target3 == 0)) always.insert(p->target1);
    if (auto* npc = class_cast<unit::npc_unit_t>(&user)) ban_by_chance(user, npc->ai_memory(), always, when_used);
  }
  std::erase_if(candidates, [&](const data::skill_reference_t& c) { return always.contains(skill_id_of(c)); });
  if (auto* npc = class_cast<unit::npc_unit_t>(&user)) {
    ai_t& ai = npc->ai_memory();
    once_only_flag(ai) = true;
    std::erase_if(candidates, [&](const data::skill_reference_t& c) {
      return when_used.contains(skill_id_of(c)) && once_only_ids(ai).contains(skill_id_of(c));
    });
  } else {
    // A user that is not an npc has no memory of used skills, so these are banned at once.
    std::erase_if(candidates, [&](const data::skill_reference_t& c) { return when_used.contains(skill_id_of(c)); });
  }
}

}  // namespace tobiro::battle::logic

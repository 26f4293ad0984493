#include "battle/logic/skill_seals.h"

#include <algorithm>
#include <set>

#include "battle/unit/npc_unit.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/dung2.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::uint32_t flag_word_seals = 1u << 9;
// A booking's second value is the id it was booked for.
constexpr int booked_id_value = 1;

struct seal_sets_t {
  std::set<std::int32_t> sealed;
  std::set<std::int32_t> sealed_if_known;
};

bool reserve_booked(std::int32_t id)
{
  for (const auto& [kind, entry] : data::dung2_object().reserved)
    if (entry && entry->values[booked_id_value] == id) return true;
  return false;
}

// The outcome of a chance seal; rolled once per skill and kept.
bool chance_seals(ai_t& ai, std::int32_t skill, double chance)
{
  if (!(chance > 0.0)) return false;
  if (const auto known = ai.seal_rolls.find(skill); known != ai.seal_rolls.end()) return known->second;
  // The AI's first generator is its roll stream.
  const bool sealed = Xorshift::chance(chance, ai.rng0);
  ai.seal_rolls.emplace(skill, sealed);
  return sealed;
}

seal_sets_t seal_sets(unit::unit_t& unit)
{
  seal_sets_t sets;
  const auto insert = [&sets](bool outright, std::int32_t skill) {
    (outright ? sets.sealed : sets.sealed_if_known).insert(skill);
  };
  unit.passive_query(info::passive_seal_by_condition, [&](const info::passiveinf_t& p) {
    if (unit.has_condition(p.target1) == (p.target3 != 0)) insert(p.skill_id != 0, p.target2);
    return false;
  });
  if (!(unit.type_word() & flag_word_seals)) return sets;

  unit.passive_query(info::passive_seal_outside_hp, [&](const info::passiveinf_t& p) {
    const double max_hp = unit.max_hp();
    const double ratio = unit.hp_up_to(max_hp) / max_hp;
    if (!(p.addend < ratio && ratio <= p.factor)) sets.sealed.insert(p.target1);
    return false;
  });
  unit.passive_query(info::passive_seal_by_reserve, [&](const info::passiveinf_t& p) {
    if (reserve_booked(p.target2) == (p.target3 == 0)) sets.sealed.insert(p.target1);
    return false;
  });
  unit.passive_query(info::passive_seal_by_condition_absent, [&](const info::passiveinf_t& p) {
    if (unit.has_condition(p.target2) == (p.target3 == 0)) sets.sealed.insert(p.target1);
    return false;
  });
  auto* npc = dynamic_cast<unit::npc_unit_t*>(&unit);
  if (!npc) return sets;
  ai_t& ai = npc->ai_memory();
  const bool flagged = (unit.type_word() & 0xFFu) != 0;
  unit.passive_query(info::passive_seal_by_chance, [&](const info::passiveinf_t& p) {
    const std::uint8_t rolls = flagged ? ai.roll_seals_flagged : p.target3 != 0 ? ai.roll_seals & 1u : ai.roll_seals;
    if (rolls == 0 || chance_seals(ai, p.target1, p.addend)) insert(p.target2 != 0, p.target1);
    return false;
  });
  return sets;
}

// An outright seal removes the entry. A conditional seal removes it for a
// unit without an AI; an AI is consulted (and notes that it was) and loses
// the skill only once it remembers it. The AI remembers skills in `ids`;
// `ids_valid` records that they were consulted, which keeps them in a
// backup. With `skip_empty` a step whose set is empty is left out.
template <class Entry, class SkillOf>
void remove_sealed(unit::unit_t& unit, std::vector<Entry>& list, const seal_sets_t& sets, SkillOf skill_of,
                   bool skip_empty)
{
  if (!skip_empty || !sets.sealed.empty())
    std::erase_if(list, [&](const Entry& entry) { return sets.sealed.contains(skill_of(entry)); });
  if (skip_empty && sets.sealed_if_known.empty()) return;
  auto* npc = dynamic_cast<unit::npc_unit_t*>(&unit);
  ai_t* ai = npc ? &npc->ai_memory() : nullptr;
  if (ai) ai->ids_valid = true;
  std::erase_if(list, [&](const Entry& entry) {
    const std::int32_t skill = skill_of(entry);
    return sets.sealed_if_known.contains(skill) && (!ai || ai->ids.contains(skill));
  });
}

std::int32_t reaction_skill(const info::passiveinf_t* entry)
{
  if (!entry) return 0;
  switch (entry->kind) {
    case 87:
    case 116:
    case 130:
      return entry->target2;
    case 140:
    case 141:
      return entry->target1;
    default:
      return 0;
  }
}

}  // namespace

void ai_filter_sealed_skills(unit::unit_t& unit, std::vector<ai_skill_candidate_t>& candidates)
{
  const seal_sets_t sets = seal_sets(unit);
  remove_sealed(
      unit, candidates, sets, [](const ai_skill_candidate_t& c) { return c.record ? c.record->skill_id : 0; }, false);
}

void filter_sealed_reactions(unit::unit_t& unit, std::vector<const info::passiveinf_t*>& entries)
{
  remove_sealed(unit, entries, seal_sets(unit), &reaction_skill, true);
}

bool ai_memory_test(unit::unit_t& unit, std::int32_t skill_id, std::int32_t sign)
{
  if (sign == 0) return true;
  auto* npc = dynamic_cast<unit::npc_unit_t*>(&unit);
  if (!npc) return true;
  ai_t& ai = npc->ai_memory();
  ai.ids_valid = true;
  return ai.ids.contains(skill_id) == (sign > 0);
}

}  // namespace tobiro::battle::logic

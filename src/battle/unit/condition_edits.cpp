/*
 * Edits a unit's condition list and reports what it held before. Each edit that answers a record
 * reads the condition ids first, then changes the list obtained from conditions_for_update; an
 * edit that adds or removes nothing answers an empty record. The last two functions leave units
 * alone: one gathers condition flags, the other builds and keeps complete-resist blocks on demand.
 */
#include "battle/unit/condition_edits.h"

#include <algorithm>
#include <cstring>

#include "battle/unit/unit_base.h"
#include "game_data/record_queries.h"
#include "game_data/store/condition_list.h"

namespace tobiro::battle::unit {

namespace {

constexpr std::int32_t condition_15 = 0x24000015;

// Removes the slots the test picks; the edit record when any went.
template <class Remove>
condition_edit_t remove_where(unit_t& unit, Remove&& remove)
{
  // Taken before the test runs, since erasing loses the old ids and the test may itself change
  // slots.
  const std::vector<std::int32_t> before = unit.condition_ids();
  data::condition_list_t& list = unit.conditions_for_update();
  const auto end = std::remove_if(list.slots.begin(), list.slots.end(), remove);
  if (end == list.slots.end()) return {};
  list.slots.erase(end, list.slots.end());
  return {true, before};
}

}  // namespace

condition_edit_t add_condition(unit_t& unit, std::int32_t id, double duration)
{
  const std::span<const info::passiveinf_t> records = data::passive_records_of(id);
  if (records.empty()) return {};
  condition_edit_t edit{true, unit.condition_ids()};
  data::condition_list_t& list = unit.conditions_for_update();
  const info::conditioninf_t* condition = data::find_conditioninf(id);
  // The slots keep pointers to the records, so these must outlive the list.
  for (const info::passiveinf_t& r : records) list.insert(r.kind, {id, r.variant, &r, condition, duration});
  return edit;
}

condition_edit_t copy_conditions(unit_t& target, const unit_t& source, bool mode_a, bool mode_b)
{
  // Gathered apart from the target's list, so inserting cannot disturb the walk when both units
  // share one. Each copy keeps the turns its source had left.
  std::vector<data::condition_list_t::slot_t> copied;
  if (const data::condition_list_t* from = source.conditions())
    for (const data::condition_list_t::slot_t& s : from->slots) {
      const data::condition_entry_t& e = s.entry;
      if (!e.passive || !e.condition) continue;
      // An entry allowed by both modes is still copied once.
      if ((mode_a && (e.condition->flags2 & 0x20)) || (mode_b && (e.condition->flags2 & 0x40))) copied.push_back(s);
    }
  if (copied.empty()) return {};
  condition_edit_t edit{true, target.condition_ids()};
  data::condition_list_t& list = target.conditions_for_update();
  for (const data::condition_list_t::slot_t& s : copied) list.insert(s.kind, s.entry);
  return edit;
}

condition_edit_t clear_conditions(unit_t& unit)
{
  // An empty list is left without asking for it for update.
  const data::condition_list_t* list = unit.conditions();
  if (!list || list->empty()) return {};
  condition_edit_t edit{true, unit.condition_ids()};
  unit.conditions_for_update().clear();
  return edit;
}

condition_edit_t remove_flagged_conditions(unit_t& unit)
{
  return remove_where(unit, [](const data::condition_list_t::slot_t& s) {
    return !s.entry.passive || (s.entry.passive->flags & 0x01);
  });
}

condition_edit_t remove_condition(unit_t& unit, std::int32_t id)
{
  return remove_where(
      unit, [&](const data::condition_list_t::slot_t& s) { return !s.entry.passive || s.entry.passive->id == id; });
}

condition_edit_t tick_condition_15(unit_t& unit)
{
  return remove_where(unit, [](data::condition_list_t::slot_t& s) {
    if (!s.entry.passive) return true;
    if (s.entry.passive->id != condition_15) return false;
    // An entry with 1.0 turns drops to 0.0 and stays; the next call takes it to -1.0 and removes
    // it. A countdown that removes nothing answers an unchanged record.
    s.entry.turns -= 1.0;
    return s.entry.turns < -0.1;
  });
}

void replace_conditions(unit_t& target, const unit_t& source)
{
  const data::condition_list_t* from = source.conditions();
  // Does nothing without a source list or when both units share one; otherwise the target's
  // conditions are overwritten, not merged.
  if (!from || from == target.conditions()) return;
  target.conditions_for_update() = *from;
}

std::uint32_t condition_flag_union(std::span<const std::int32_t> ids)
{
  std::uint32_t flags = 0;
  for (std::int32_t id : ids)
    if (const info::conditioninf_t* c = data::find_conditioninf(id)) {
      std::uint32_t word = 0;
      // Copies the bytes from flags1 on as one 32-bit word. Ids without a record add nothing, so
      // an empty list gives 0.
      std::memcpy(&word, &c->flags1, sizeof word);
      flags |= word;
    }
  return flags;
}

const complete_resist_block_t* complete_resist_entry(complete_resist_set_t& set, std::int32_t b)
{
  const bool group1 = b >= 110 && b <= 199;
  const bool group0 = b >= 310 && b <= 399;
  if ((b % 100) / 10 != set.tier || (!group1 && !group0)) return nullptr;
  // With tier 2, passive 123 uses slot 13 and 323 uses slot 3. The tens digit is not part of the
  // index, so a set with built slots must not be given another tier.
  complete_resist_set_t::slot_t& slot = set.slots[std::size_t((group1 ? 10 : 0) + b % 10)];
  // A null block counts as built too, so a passive without matching records is not searched again.
  if (slot.built) return slot.block.get();
  slot.built = true;
  auto block = std::make_unique<complete_resist_block_t>();
  bool any = false;
  for (const info::passiveinf_t& r : data::passive_records_of(b)) {
    auto* sets = r.kind == 3 ? &block->a : r.kind == 5 ? &block->b : nullptr;
    if (!sets) continue;
    // The position picks the set: an addend of 1.0 with a factor of 0.5 puts the record in set 0
    // but not in set 1.
    const float values[3] = {r.addend, r.factor, r.turn_factor};
    for (std::size_t i = 0; i < 3; ++i)
      if (values[i] >= 1.0f) {
        (*sets)[i].insert(&r);
        any = true;
      }
  }
  if (any) slot.block = std::move(block);
  // The set keeps ownership; the pointer is good only while the slot holds its block.
  return slot.block.get();
}

}  // namespace tobiro::battle::unit

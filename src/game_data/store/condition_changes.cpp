/*
 * Changes a unit's condition list in place and reports the ids it held before. All changes but the
 * transfer run through remove_where, which asks a rule about each entry; the rules for passing
 * turns also run the entry down while they answer. The transfer splits the source itself, because
 * it changes two lists.
 */
#include "game_data/store/condition_changes.h"

#include <algorithm>

namespace tobiro::data {

namespace {

// An entry at exactly 0 turns still stands: with steps of 1, an entry of 2 turns goes to 1, then
// 0, and ends on the third step at -1. The margin also keeps small rounding errors around 0 from
// ending it early.
constexpr double end_below = -0.1;
constexpr std::int32_t unhalved_condition = 0x24000004;

// Removes the slots the rule marks, noting the ids before the first removal.
template <class Ends>
condition_change_t remove_where(condition_list_t& list, Ends ends)
{
  condition_change_t change;
  const std::vector<std::int32_t> before = condition_ids(list);
  auto& slots = list.slots;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // Asked exactly once per slot and before the slot is moved, so a rule may change the entry and
    // the new turns are what is kept. The order of the kept slots doesn't change.
    if (ends(slots[i].entry)) {
      change.removed = true;
      continue;
    }
    if (kept != i) slots[kept] = slots[i];
    ++kept;
  }
  slots.resize(kept);
  // Turns that ran down without ending anything are not reported as a change.
  if (change.removed) change.ids_before = before;
  return change;
}

double turn_step(const condition_entry_t& entry, const passive_counts_t& counts, bool halve)
{
  double step = 1.0;
  for (const auto& [record, count] : counts)
    if (record->target1 == entry.id) step += static_cast<float>(count) * record->addend;
  // Halved after the additions: a record counted twice with addend 0.5 makes the step 2, halved 1.
  if (halve && entry.id != unhalved_condition) step /= 2.0;
  return step;
}

}  // namespace

condition_change_t advance_conditions(condition_list_t& list, const passive_counts_t& counts, bool halve, bool hold,
                                      std::vector<std::int32_t>* ended)
{
  condition_change_t change = remove_where(list, [&](condition_entry_t& e) {
    if (e.passive == nullptr) return true;
    // Without a condition record there are no flags to ask, so the entry loses one full turn
    // whatever the counts, halve and hold say.
    if (e.condition == nullptr) {
      e.turns -= 1.0;
      return e.turns < end_below;
    }
    if ((e.condition->flags1 & 0x20) != 0) return false;
    const bool reports_end = (e.condition->flags3 & 0x04) != 0;
    // Hold stops only the conditions that report their end, and it does so before their turns are
    // touched.
    if (reports_end && hold) return false;
    e.turns -= turn_step(e, counts, halve);
    if (e.turns >= end_below) return false;
    if (reports_end && ended != nullptr) ended->push_back(e.id);
    return true;
  });
  // Sorts the caller's whole vector, including ids it held before the call.
  if (ended != nullptr) {
    std::sort(ended->begin(), ended->end());
    ended->erase(std::unique(ended->begin(), ended->end()), ended->end());
  }
  return change;
}

condition_change_t remove_conditions_by_id(condition_list_t& list, std::int32_t id)
{
  return remove_where(list, [&](const condition_entry_t& e) { return e.passive == nullptr || e.passive->id == id; });
}

condition_change_t shorten_conditions(condition_list_t& list, std::int32_t id)
{
  return remove_where(list, [&](condition_entry_t& e) {
    if (e.passive == nullptr) return true;
    if (e.passive->id != id) return false;
    e.turns -= 1.0;
    return e.turns < end_below;
  });
}

condition_change_t refresh_conditions(condition_list_t& list)
{
  return remove_where(
      list, [](const condition_entry_t& e) { return e.passive == nullptr || (e.passive->flags & 0x01) != 0; });
}

condition_change_t keep_marked_conditions(condition_list_t& list)
{
  return remove_where(list, [](const condition_entry_t& e) {
    return e.passive == nullptr || e.condition == nullptr || (e.condition->flags1 & 0x02) == 0;
  });
}

condition_transfer_t transfer_conditions(condition_list_t& destination, condition_list_t& source, bool exclude)
{
  condition_transfer_t report;
  // Both id lists are taken before the loop, as the destination grows during it.
  const std::vector<std::int32_t> destination_before = condition_ids(destination);
  const std::vector<std::int32_t> source_before = condition_ids(source);
  std::vector<condition_list_t::slot_t> kept;
  for (const condition_list_t::slot_t& slot : source.slots) {
    const info::conditioninf_t* c = slot.entry.condition;
    // An entry without a condition record stays in the source. Moved entries keep their turns and
    // go to the destination's end, without merging with entries of the same id.
    const bool moves = c != nullptr && (c->flags1 & 0x40) != 0 && !(exclude && (c->flags1 & 0x04) != 0);
    if (moves)
      destination.slots.push_back(slot);
    else
      kept.push_back(slot);
  }
  report.moved = kept.size() != source.slots.size();
  source.slots = std::move(kept);
  if (report.moved) {
    report.destination_ids_before = destination_before;
    report.source_ids_before = source_before;
  }
  return report;
}

}  // namespace tobiro::data

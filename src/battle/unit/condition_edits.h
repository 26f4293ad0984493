// The edits skill actions and turn procedures make to a unit's conditions.
// Each answers whether the list changed and, when it did, the unit's
// condition ids as they were before, so that the presentation can tell
// what was gained and lost.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <vector>

namespace tobiro::info {
struct passiveinf_t;
}

namespace tobiro::battle::unit {

class unit_t;

struct condition_edit_t {
  bool changed = false;
  std::vector<std::int32_t> ids_before;
  friend bool operator==(const condition_edit_t&, const condition_edit_t&) = default;
};

// One entry per passive record of the condition, each for the duration.
condition_edit_t add_condition(unit_t& unit, std::int32_t id, double duration);
// The source's conditions whose record allows copying in the asked modes
// (A: same side, B: other side).
condition_edit_t copy_conditions(unit_t& target, const unit_t& source, bool mode_a, bool mode_b);
condition_edit_t clear_conditions(unit_t& unit);
// Entries without a passive record or whose record is curable.
condition_edit_t remove_flagged_conditions(unit_t& unit);
// Entries of the id, and entries without a passive record.
condition_edit_t remove_condition(unit_t& unit, std::int32_t id);
// Condition 0x24000015 runs down one turn and ends below -0.1 turns;
// entries without a passive record end too.
condition_edit_t tick_condition_15(unit_t& unit);
void replace_conditions(unit_t& target, const unit_t& source);
// The OR of the flag words of the listed conditions that have a record.
std::uint32_t condition_flag_union(std::span<const std::int32_t> ids);

// The passives that make a unit resist conditions completely, by the
// condition's kind class: A from passive kind 3, B from kind 5.
struct complete_resist_block_t {
  std::array<std::set<const info::passiveinf_t*>, 3> a;
  std::array<std::set<const info::passiveinf_t*>, 3> b;
};

// A unit's complete-resist entries for its tier, built on first use.
struct complete_resist_set_t {
  struct slot_t {
    bool built = false;
    std::unique_ptr<complete_resist_block_t> block;
  };
  std::int32_t tier = 0;
  std::array<slot_t, 20> slots;
};

// The block of passive number b (110-199 or 310-399 whose tens digit is
// the set's tier); null otherwise or when the passive has no such record.
const complete_resist_block_t* complete_resist_entry(complete_resist_set_t& set, std::int32_t b);

}  // namespace tobiro::battle::unit

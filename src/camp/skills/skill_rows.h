// What the skill lists show of a skill: the key it registers under, its
// cost or rate column, the order of the skill list's rows under their
// headings, and which skills the repositioning list offers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game_data/store/pair_skills.h"
#include "game_data/store/shortcut_entries.h"

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::camp {

// The key under which every skill of the registration flag goes on a number.
inline constexpr std::int32_t kAnySkillKey = 0x10000001;

// The skill id of a list entry: a master skill or a pair passive's skill;
// 0 for an entry with neither.
std::int32_t skill_entry_id(const data::skill_list_entry_t& entry);

// A record that registers as kAnySkillKey.
bool registers_as_any(const info::skillinf_t& record);
// A record that moves the party's valets.
bool repositions(const info::skillinf_t& record);

// Shown, but choosing it only explains why it cannot be used.
bool is_locked_skill(std::int32_t skill_id);

// (0, 0) for a locked skill, which cannot be registered; a skill whose
// record carries the registration flag goes on a number as 0x10000001.
data::shortcut_key_t skill_row_key(std::int32_t skill_id);

// Whether the current difficulty waives every skill cost.
bool skill_costs_waived();
// The cost column; none for a locked skill, text 169 for a negative cost.
std::optional<std::u16string> skill_cost_text(std::int32_t skill_id, bool costs_waived);
// The deviltry list's column: text 137 for a flagged record, otherwise
// the rate as a right-aligned percentage; none for rate 0.
std::optional<std::u16string> deviltry_rate_text(std::int32_t skill_id);

// A skill row, or a heading row when skill_id is 0.
struct skill_list_row_t {
  std::int32_t skill_id = 0;
  std::u16string heading;
};

// Plain skills, then the second group under text 193, then the pair skills
// under text 194 naming the partner of the current player.
std::vector<skill_list_row_t> skill_list_rows(std::span<const std::int32_t> learnable,
                                              std::span<const std::int32_t> pairs, std::int32_t current_player);
// At most 15 lines; the back row takes a line only outside a battle.
std::int32_t skill_list_row_count(std::size_t learnable, std::size_t pairs, bool in_battle);

// Every skill record that repositions, in table order.
std::vector<std::int32_t> repositioning_skills();

}  // namespace tobiro::camp

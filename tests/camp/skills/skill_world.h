// The skill lists' own small world: skills of every kind the lists tell
// apart (plain, rated, hidden rate, repositioning, summoning, food), two
// item kinds for the shortcuts, a valet, the texts of these lists; a battle
// double of the data interface whose skill lists the tests set; and a camp
// fixture over them.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <vector>

#include "camp/data/camp_io.h"
#include "camp/lists/itemlike_menu.h"
#include "core_fixture.h"

namespace skill_world {

inline constexpr std::int32_t summon = 0x1000002C;
inline constexpr std::int32_t plain = 0x10000300;   // cost 5, rate 25
inline constexpr std::int32_t hidden = 0x10000301;  // negative cost, hidden rate, repositions
inline constexpr std::int32_t common = 0x10000302;  // registers as 0x10000001, repositions
inline constexpr std::int32_t food = 0x10050008;
inline constexpr std::int32_t pair_a = 0x12000001;
inline constexpr std::int32_t pair_b = 0x12000002;
inline constexpr std::int32_t locked = 0x13000001;
inline constexpr std::int32_t second = 0x14000001;
inline constexpr std::int32_t herb = 0x02000001;   // stacks
inline constexpr std::int32_t lens = 0x02000002;   // an appraisal tool
inline constexpr std::int32_t oil = 0x02000003;    // a tool without a list
inline constexpr std::int32_t sword = 0x03000001;  // a weapon
inline constexpr std::int32_t valet = 1001;

void install();

}  // namespace skill_world

// The running battle as the camp sees it: the skill lists are the test's,
// a skill in `usable` may be used and every use is handed to the battle.
struct battle_io_t : tobiro::camp::camp_io_t {
  bool in_battle() override { return true; }
  skill_list_t learnable_skills() override
  {
    ++learnable_calls;
    return learnable;
  }
  skill_list_t pair_skills() override { return pairs; }
  tobiro::data::pair_skill_map_t level_skills() override { return levels; }
  skill_list_t deviltry_skills() override { return deviltry; }
  bool can_use_skill(std::int32_t skill) override { return usable.contains(skill); }
  bool can_use_deviltry(std::int32_t skill) override { return usable.contains(skill); }
  result_id use_skill(std::int32_t skill, std::int32_t) override
  {
    used.push_back(skill);
    return handed_over;
  }
  result_id use_deviltry(std::int32_t skill, std::int32_t) override
  {
    used.push_back(skill);
    return handed_over;
  }
  void auto_appraise() override { ++appraisals; }
  target_preview_t skill_targets(const tobiro::info::skillinf_t&) override { return {std::make_shared<int>(7)}; }
  std::int32_t item_use_state(std::int32_t) override { return use_state; }
  bool battle_item_check_c(std::int32_t, bool) override { return !battle_modes.empty(); }
  bool battle_item_check_a(std::int32_t, std::int32_t mode) override { return battle_modes.contains(mode); }
  bool battle_item_check_b(std::int32_t, std::int32_t) override { return false; }
  result_id use_item(std::int32_t index, std::int32_t, const item_t*, const item_t*) override
  {
    used_items.push_back(index);
    return done;
  }

  // A list entry for the skill id, kept alive by the double.
  tobiro::data::skill_list_entry_t entry(std::int32_t id, std::uint8_t flag = 1);

  skill_list_t learnable, pairs, deviltry;
  tobiro::data::pair_skill_map_t levels;
  std::set<std::int32_t> usable;
  std::vector<std::int32_t> used;
  std::vector<std::int32_t> used_items;
  std::int32_t use_state = 1;
  std::set<std::int32_t> battle_modes;  // the modes the battle's item actions take
  int learnable_calls = 0;
  int appraisals = 0;
  std::deque<tobiro::info::skill_entry_t> records;
};

class CampSkills : public CampCore {
 public:
  // A list row as the player reads it.
  struct row_t {
    std::u16string label;
    std::u16string value;
    bool enabled = false;
    bool operator==(const row_t&) const = default;
  };

 protected:
  void install_world() override { skill_world::install(); }
  // Opens the camp over the interface and the command row's list on it.
  std::shared_ptr<tobiro::camp::itemlike_menu_t> open_list(std::shared_ptr<tobiro::camp::io_t> io,
                                                           std::int32_t command);
  // Chooses a row of the list under the cursor, as the player would.
  void choose(std::int32_t row);
  void end_camp();
  static std::vector<row_t> rows(tobiro::camp::menu_node_t& node);
};

// The battle's data gateway: the camp's menus opened inside a battle read
// and act through it. It answers from the running battle (the player unit,
// the units on the field, the party's live gauges) and hands every choice
// that takes a turn to the controller's player commands, answering 6 so
// that the menu closes. What the battle does not change it answers as the
// camp does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "camp/data/camp_io.h"

namespace tobiro::battle {

class system_t;
class main_t;

namespace unit {
class unit_t;
}

class io_t : public camp::camp_io_t {
 public:
  // One caption a menu pushed, alive while its owner is.
  struct caption_entry_t {
    std::u16string text;
    std::weak_ptr<const void> owner;
  };

  // Each gateway is counted as an action, like every command the log stamps.
  io_t(system_t* system, main_t* main);
  ~io_t() override;

  bool in_battle() override { return true; }
  front_objects_t front_objects() override;
  // The menus show their numbers only while the battle has no work
  // pending (no hold token of the battle system lives).
  bool menu_enabled() override;
  bool player_has_passive_37() override;
  // The flag the script gave with the floor; it holds until the battle is
  // released.
  bool game_mode_flag() override;
  // Saving stays off while the battle's script disables it.
  bool input_allowed() override;
  std::int32_t battle_handle() override;
  data::gauge_t<double> player_hp() override;
  data::gauge_t<std::int32_t> player_mp() override;
  data::gauge_t<std::int32_t> player_tp() override;
  stat_block_t player_stats() override;
  std::vector<std::int32_t> field_valets() override;
  std::int32_t field_valet_count() override;
  std::vector<valet_entry_t> valet_entries() override;
  bool valet_present(std::int32_t valet_id) override;
  bool location_caption(std::u16string_view text, const owner_token_t& owner, bool replace) override;
  skill_list_t learnable_skills() override;
  std::vector<std::array<std::int32_t, 2>> player_cells() override;
  skill_list_t deviltry_skills() override;
  target_preview_t skill_targets(const info::skillinf_t& skill) override;
  target_preview_t skill_targets_at(const info::skillinf_t& skill, const info::skillinf_t* item_skill) override;
  result_id use_deviltry(std::int32_t skill, std::int32_t argument) override;
  bool can_use_deviltry(std::int32_t skill) override;
  // The deviltry record's cost in the format of interface text 136,
  // followed by two blanks; empty without a record or with a cost of 0.
  wstring_t deviltry_text(const info::skillinf_t* skill) override;
  // A summoning skill whose valet is on the field describes the valet with
  // the fourth string of its text entry; any other skill as in the camp.
  wstring_t skill_text(std::int32_t id, const info::skillinf_t* skill) override;
  bool can_use_skill(std::int32_t skill) override;
  result_id summon(std::int32_t skill, std::int32_t value, std::int32_t argument) override;
  result_id food_to_sweets(std::int32_t skill, std::int32_t index, std::int32_t argument) override;
  result_id use_skill(std::int32_t skill, std::int32_t argument) override;
  bool has_player_unit() override;
  bool can_summon_valet(std::int32_t valet_id) override;
  result_id use_item(std::int32_t index, std::int32_t argument, const item_t* before, const item_t* after) override;
  result_id config_command(std::int32_t command, std::int32_t argument) override;

  // The inventory, floor-item and equipment operations, each answered by
  // its family's free function over the running battle.
  void appraise(const item_t& item) override;
  void auto_appraise() override;
  bool can_use_item(std::int32_t index) override;
  std::int32_t item_use_state(std::int32_t index) override;
  bool battle_item_check_a(std::int32_t index, std::int32_t mode) override;
  bool battle_item_check_b(std::int32_t index, std::int32_t mode) override;
  bool battle_item_check_c(std::int32_t index, bool strict) override;
  bool battle_item_check_d(std::int32_t index) override;
  result_id battle_item_action_a(std::int32_t index, std::int32_t argument, std::int32_t mode) override;
  result_id battle_item_action_c(std::int32_t index, std::int32_t argument) override;
  result_id equip(const equip_ref_t& ref, std::int32_t argument) override;
  result_id unequip(const equip_ref_t& ref) override;
  bool can_use_underfoot(const item_t& item) override;
  bool can_handle_underfoot(const item_t& item) override;
  bool can_equip_underfoot(std::int32_t owner, const item_t& item) override;
  bool can_pick_up(const item_t& item) override;
  bool can_swap_with(std::int32_t index) override;
  bool can_swap_underfoot(const item_t& item) override;
  bool can_use_object(std::int32_t object) override;
  result_id handle_underfoot(const item_t& item, bool& flag, std::int32_t argument, std::int32_t mode) override;
  result_id equip_underfoot(std::int32_t owner, const item_t& item, bool& sound) override;
  result_id pick_up(const item_t& item, bool& flag) override;
  result_id swap(const item_t& underfoot, bool& sound, std::int32_t index) override;
  result_id use_object(std::int32_t object) override;
  void notice(std::int32_t text_id, std::int32_t options) override;
  void log(std::int32_t text_id) override;

  stat_block_t unit_base_stats(std::int32_t unit_id) override;
  stat_block_t passive_stat_bonus(std::int32_t unit_id, const stat_block_t& base) override;
  stat_block_t player_passive_stat_bonus(const stat_block_t& base) override;
  bool has_passive_107() override;
  bool unit_has_passive_107(std::int32_t unit_id) override;

  system_t* system;
  main_t* main;
  std::vector<caption_entry_t> captions;

 private:
  // The player unit for one call; null when the battle has none.
  std::shared_ptr<unit::unit_t> player();
  target_preview_t preview(const info::skillinf_t& skill, const info::skillinf_t* item_skill, bool aimed);
};

// The battle's gateway while a battle runs with its controller; null
// otherwise, and the camp then works on its own gateway.
std::shared_ptr<io_t> make_battle_io();

// The skill engine's question after an item use: may the inventory entry at
// the index be put down (the strict check)? Asked of a gateway made for
// this one call, which is counted like any other; the controller may be
// gone. The answer is the check's low byte.
std::uint8_t battle_io_hook(system_t& system, std::int32_t argument);

}  // namespace tobiro::battle

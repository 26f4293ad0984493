// The one gateway through which the camp's menus, lists and viewers read and
// change the party: they ask whether an operation is allowed, have it carried
// out and act on the answer. Between dungeon runs the camp implementation
// answers from the stored game data; inside a battle the battle's answers
// from the running battle. The operations keep this order.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "game_data/store/camp_item_operations.h"
#include "game_data/store/camp_party_operations.h"

namespace tobiro::battle {
struct player_state_t;
}  // namespace tobiro::battle

namespace tobiro::info {
struct skillinf_t;
}  // namespace tobiro::info

namespace tobiro::camp {

class io_t {
 public:
  // Also the answer a list row hands back to its menu.
  enum result_id : std::int32_t {
    refused = -1,  // nothing happened; every battle-only action outside a battle
    allowed = 0,
    partial = 1,  // a stack lost a unit, a transfer ran; from the checks: invalid item
    done = 2,
    erased = 4,  // from the checks: not in the list
    full = 5,
    handed_over = 6,  // to the battle; from can_transfer: the same list
    not_usable = 7,
    no_owner = 8,
    cursed_equipped = 9,
  };

  using item_list_t = data::item_section_t;
  using equip_ref_t = data::equip_ref_t;
  using item_t = data::item_t;
  using stat_block_t = data::stat_block_t;
  using status_t = data::unit_status_t;
  using skill_list_t = std::vector<data::skill_list_entry_t>;
  using owner_token_t = std::shared_ptr<const void>;

  // What lies at the player's feet: copies of the floor items, and the
  // unit-kind ids of the other floor objects.
  struct front_objects_t {
    std::vector<item_t> items;
    std::vector<std::int32_t> objects;
  };
  struct valet_entry_t {
    std::int32_t valet_id = 0;
    bool present = false;
  };
  struct counted_t {
    result_id code = refused;
    std::int32_t count = 0;
  };
  // What a skill would reach, drawn on the floor while `drawing` is held.
  // `reaches_down` is set when the drawing goes further down the screen
  // than the row below the player, where the balloon may cover it.
  struct target_preview_t {
    std::shared_ptr<void> drawing;
    bool reaches_down = false;
  };

  virtual ~io_t() = default;
  virtual bool in_battle() = 0;
  virtual front_objects_t front_objects() = 0;
  virtual bool menu_enabled() = 0;
  virtual bool player_has_passive_37() { return false; }
  virtual bool game_mode_flag() { return false; }
  virtual bool input_allowed() { return true; }
  virtual std::int32_t battle_handle() { return 0; }
  virtual std::int32_t effect_layer() { return 0; }
  virtual std::int32_t effect_owner() { return 0; }
  virtual std::shared_ptr<const void> empty_shared() { return {}; }
  virtual long double unit_scale() { return 1.0L; }
  virtual data::gauge_t<double> player_hp() = 0;
  virtual data::gauge_t<std::int32_t> player_mp() = 0;
  virtual data::gauge_t<std::int32_t> player_tp() = 0;
  virtual data::level_info_t player_level_info() = 0;
  virtual stat_block_t player_stats() = 0;
  virtual status_t unit_status(std::int32_t unit_id, const item_t* entry, bool equip, std::uint32_t colour) = 0;
  virtual status_t player_status(const item_t* entry, bool equip, std::uint32_t colour) = 0;
  virtual status_t player_status_for(const item_t* entry, bool equip, std::uint32_t colour)
  {
    return player_status(entry, equip, colour);
  }
  virtual status_t player_status_plain() { return player_status(nullptr, true, 0); }
  virtual std::vector<std::int32_t> field_valets() = 0;
  virtual std::int32_t field_valet_count() = 0;
  virtual std::vector<valet_entry_t> valet_entries() = 0;
  virtual bool valet_present(std::int32_t valet_id) = 0;
  virtual bool location_caption(std::u16string_view text, const owner_token_t& owner, bool replace) = 0;
  virtual void auto_appraise() {}
  virtual skill_list_t learnable_skills() = 0;
  virtual skill_list_t deviltry_skills() = 0;
  virtual skill_list_t pair_skills() = 0;
  virtual data::pair_skill_map_t level_skills() = 0;
  virtual std::vector<std::array<std::int32_t, 2>> player_cells() = 0;
  virtual target_preview_t skill_targets(const info::skillinf_t& skill) = 0;
  // Aimed at the target nearest to the player; `item_skill` is the skill of
  // the item the command acts with, or null.
  virtual target_preview_t skill_targets_at(const info::skillinf_t& skill, const info::skillinf_t* item_skill) = 0;
  virtual wstring_t skill_text(std::int32_t id, const info::skillinf_t* skill) = 0;
  virtual bool can_use_deviltry(std::int32_t skill) = 0;
  virtual result_id use_deviltry(std::int32_t skill, std::int32_t argument) = 0;
  // The line a skill's description adds in a battle for a deviltry skill;
  // empty for any other skill, without a record, and outside a battle.
  virtual wstring_t deviltry_text(const info::skillinf_t* skill) = 0;
  virtual bool can_use_skill(std::int32_t skill) = 0;
  virtual result_id summon(std::int32_t a, std::int32_t b, std::int32_t c) = 0;
  virtual result_id food_to_sweets(std::int32_t a, std::int32_t b, std::int32_t c) = 0;
  virtual result_id use_skill(std::int32_t skill, std::int32_t argument) = 0;
  virtual void appraise(const item_t& item) = 0;
  virtual bool can_take_item(const item_t& item) = 0;
  virtual result_id take_item(const item_t& item) = 0;
  virtual bool can_remove_at(item_list_t& list, std::int32_t index) = 0;
  virtual counted_t remove_at(item_list_t& list, std::int32_t index, std::int32_t count) = 0;
  virtual bool can_change_item_level(item_list_t& list, std::int32_t index, std::int32_t delta) = 0;
  virtual counted_t change_item_level(item_list_t& list, std::int32_t index, std::int32_t delta) = 0;
  virtual bool can_transfer(item_list_t& destination, item_list_t& source, std::int32_t index) = 0;
  virtual result_id transfer(item_list_t& destination, item_list_t& source, std::int32_t index, bool all) = 0;
  virtual bool has_player_unit() = 0;
  virtual bool can_summon_valet(std::int32_t valet_id) = 0;
  virtual std::shared_ptr<const battle::player_state_t> player_state_handle() = 0;
  virtual bool battle_item_check_a(std::int32_t index, std::int32_t mode) = 0;
  virtual bool battle_item_check_b(std::int32_t index, std::int32_t mode) = 0;
  virtual bool can_use_item(std::int32_t index) = 0;
  virtual std::int32_t item_use_state(std::int32_t index) { return can_use_item(index) ? 1 : 0; }
  virtual bool battle_item_check_c(std::int32_t index, bool flag) = 0;
  virtual bool battle_item_check_d(std::int32_t index) = 0;
  virtual std::pair<bool, bool> equip_checks(std::int32_t index, bool accept_cursed) = 0;
  virtual bool can_equip(const equip_ref_t& ref, bool accept_cursed) = 0;
  virtual bool can_unequip(const equip_ref_t& ref, bool accept_cursed) = 0;
  // `before` and `after` are the copy of the entry an item tool works on as
  // it was before the tool changed it and the entry after; null when not given.
  virtual result_id use_item(std::int32_t index, std::int32_t argument, const item_t* before, const item_t* after) = 0;
  virtual result_id battle_item_action_a(std::int32_t index, std::int32_t argument, std::int32_t mode) = 0;
  virtual result_id battle_item_action_b(std::int32_t index, std::int32_t a, std::int32_t b) = 0;
  virtual result_id battle_item_action_c(std::int32_t index, std::int32_t argument) = 0;
  virtual result_id equip(const equip_ref_t& ref, std::int32_t argument) = 0;
  virtual result_id unequip(const equip_ref_t& ref) = 0;
  virtual bool can_use_underfoot(const item_t& item) = 0;
  virtual bool can_handle_underfoot(const item_t& item) = 0;
  virtual bool can_equip_underfoot(std::int32_t owner, const item_t& item) = 0;
  virtual bool can_pick_up(const item_t& item) = 0;
  virtual bool can_swap_with(std::int32_t index) = 0;
  virtual bool can_swap_underfoot(const item_t& item) = 0;
  virtual bool can_use_object(std::int32_t object) = 0;
  // The underfoot tool's use; `before` and `after` as for `use_item`.
  virtual result_id use_underfoot(const item_t& item, std::int32_t argument, const item_t* before,
                                  const item_t* after) = 0;
  virtual result_id handle_underfoot(const item_t& item, bool& flag, std::int32_t argument, std::int32_t mode) = 0;
  virtual result_id use_underfoot_on(std::int32_t a, std::int32_t b, std::int32_t c) = 0;
  virtual result_id equip_underfoot(std::int32_t owner, const item_t& item, bool& sound) = 0;
  virtual result_id pick_up(const item_t& item, bool& flag) = 0;
  virtual result_id swap(const item_t& underfoot, bool& sound, std::int32_t index) = 0;
  virtual result_id use_object(std::int32_t object) = 0;
  virtual void notice(std::int32_t a, std::int32_t b) = 0;
  virtual void log(std::int32_t a) = 0;
  virtual result_id config_command(std::int32_t a, std::int32_t b) = 0;
};

}  // namespace tobiro::camp

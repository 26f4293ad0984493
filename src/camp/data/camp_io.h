// The data interface between dungeon runs: the party's stored game data
// answers, and everything that needs a running battle is unavailable.
#pragma once

#include "camp/data/data_io.h"

namespace tobiro::camp {

// Implements the data interface for the time without a battle. What the stored game data can
// answer is only declared here and forwarded in the source file. What needs a battle is settled
// inline: such tests answer false, actions answer refused and queries return an empty value. Tests
// and actions agree, so a menu that asks first and acts afterwards gets the same no twice. The
// class adds no fields, so nothing has to be set up before the first call.
class camp_io_t : public data::io_t {
 public:
  // False reaches equip_body() as its battle flag, lets the command menu's save() build save data,
  // and makes the back command an ordinary row, not a close button.
  bool in_battle() override { return false; }
  // Items and objects are both empty, so if the command menu's open_underfoot() is given this
  // value it plays the refusal sound and opens nothing.
  front_objects_t front_objects() override { return {}; }
  bool menu_enabled() override { return true; }
  data::gauge_t<double> player_hp() override;
  data::gauge_t<std::int32_t> player_mp() override;
  data::gauge_t<std::int32_t> player_tp() override;
  data::level_info_t player_level_info() override;
  stat_block_t player_stats() override;
  status_t unit_status(std::int32_t unit_id, const item_t* entry, bool equip, std::uint32_t colour) override;
  status_t player_status(const item_t* entry, bool equip, std::uint32_t colour) override;
  // The list, the count, the entries and valet_present() have to agree: no valet is on the field,
  // whichever id is asked.
  std::vector<std::int32_t> field_valets() override { return {}; }
  std::int32_t field_valet_count() override { return 0; }
  std::vector<valet_entry_t> valet_entries() override { return {}; }
  bool valet_present(std::int32_t) override { return false; }
  bool location_caption(std::u16string_view text, const owner_token_t& owner, bool replace) override;
  skill_list_t learnable_skills() override;
  skill_list_t deviltry_skills() override { return {}; }
  skill_list_t pair_skills() override;
  data::pair_skill_map_t level_skills() override;
  // There is no floor to stand on, so there are no cells, and the two target previews below are
  // empty as well.
  std::vector<std::array<std::int32_t, 2>> player_cells() override { return {}; }
  target_preview_t skill_targets(const info::skillinf_t&) override { return {}; }
  target_preview_t skill_targets_at(const info::skillinf_t&, const info::skillinf_t*) override { return {}; }
  wstring_t skill_text(std::int32_t id, const info::skillinf_t* skill) override;
  // Belongs with the empty deviltry_skills() and the refusing use_deviltry(); change one of them
  // and the others must follow.
  bool can_use_deviltry(std::int32_t) override { return false; }
  result_id use_deviltry(std::int32_t, std::int32_t) override { return refused; }
  wstring_t deviltry_text(const info::skillinf_t*) override { return {}; }
  // Skills can be listed through learnable_skills() and pair_skills() but not used: this test says
  // no, and summon(), food_to_sweets() and use_skill() refuse.
  bool can_use_skill(std::int32_t) override { return false; }
  result_id summon(std::int32_t, std::int32_t, std::int32_t) override { return refused; }
  result_id food_to_sweets(std::int32_t, std::int32_t, std::int32_t) override { return refused; }
  result_id use_skill(std::int32_t, std::int32_t) override { return refused; }
  void appraise(const item_t&) override {}
  bool can_take_item(const item_t& item) override;
  result_id take_item(const item_t& item) override;
  bool can_remove_at(item_list_t& list, std::int32_t index) override;
  counted_t remove_at(item_list_t& list, std::int32_t index, std::int32_t count) override;
  bool can_change_item_level(item_list_t& list, std::int32_t index, std::int32_t delta) override;
  counted_t change_item_level(item_list_t& list, std::int32_t index, std::int32_t delta) override;
  bool can_transfer(item_list_t& destination, item_list_t& source, std::int32_t index) override;
  result_id transfer(item_list_t& destination, item_list_t& source, std::int32_t index, bool all) override;
  bool has_player_unit() override { return false; }
  bool can_summon_valet(std::int32_t) override { return false; }
  // The handle is empty, in step with has_player_unit() being false, so a caller must test it
  // before reading the state.
  std::shared_ptr<const battle::player_state_t> player_state_handle() override { return {}; }
  bool battle_item_check_a(std::int32_t, std::int32_t) override { return false; }
  bool battle_item_check_b(std::int32_t, std::int32_t) override { return false; }
  // Forwarded to the stored data, unlike the battle checks around it.
  bool can_use_item(std::int32_t index) override;
  bool battle_item_check_c(std::int32_t, bool) override { return false; }
  bool battle_item_check_d(std::int32_t) override { return false; }
  std::pair<bool, bool> equip_checks(std::int32_t index, bool accept_cursed) override;
  bool can_equip(const equip_ref_t& ref, bool accept_cursed) override;
  bool can_unequip(const equip_ref_t& ref, bool accept_cursed) override;
  result_id use_item(std::int32_t index, std::int32_t argument, const item_t* before, const item_t* after) override;
  result_id battle_item_action_a(std::int32_t, std::int32_t, std::int32_t) override { return refused; }
  result_id battle_item_action_b(std::int32_t, std::int32_t, std::int32_t) override { return refused; }
  result_id battle_item_action_c(std::int32_t, std::int32_t) override { return refused; }
  result_id equip(const equip_ref_t& ref, std::int32_t argument) override;
  result_id unequip(const equip_ref_t& ref) override;
  // From here to use_object() the tests say false and the actions refuse, in keeping with the
  // empty front_objects().
  bool can_use_underfoot(const item_t&) override { return false; }
  bool can_handle_underfoot(const item_t&) override { return false; }
  bool can_equip_underfoot(std::int32_t, const item_t&) override { return false; }
  bool can_pick_up(const item_t&) override { return false; }
  bool can_swap_with(std::int32_t) override { return false; }
  bool can_swap_underfoot(const item_t&) override { return false; }
  bool can_use_object(std::int32_t) override { return false; }
  result_id use_underfoot(const item_t&, std::int32_t, const item_t*, const item_t*) override { return refused; }
  // The bool reference is left unwritten, here and in equip_underfoot(), pick_up() and swap(), so
  // a caller that reads its flag afterwards must have set it before.
  result_id handle_underfoot(const item_t&, bool&, std::int32_t, std::int32_t) override { return refused; }
  result_id use_underfoot_on(std::int32_t, std::int32_t, std::int32_t) override { return refused; }
  result_id equip_underfoot(std::int32_t, const item_t&, bool&) override { return refused; }
  result_id pick_up(const item_t&, bool&) override { return refused; }
  result_id swap(const item_t&, bool&, std::int32_t) override { return refused; }
  result_id use_object(std::int32_t) override { return refused; }
  // Notices and log entries are dropped, and the void result does not tell the caller so.
  void notice(std::int32_t, std::int32_t) override {}
  void log(std::int32_t) override {}
  result_id config_command(std::int32_t, std::int32_t) override { return refused; }

  stat_block_t unit_base_stats(std::int32_t unit_id) override;
  stat_block_t passive_stat_bonus(std::int32_t unit_id, const stat_block_t& base) override;
  stat_block_t player_passive_stat_bonus(const stat_block_t& base) override;
  bool has_passive_107() override { return true; }
  // Handed to the equip by equip_body(); it holds for every unit id, so whoever owns the item
  // counts as having the passive.
  bool unit_has_passive_107(std::int32_t) override { return true; }
};

}  // namespace tobiro::camp

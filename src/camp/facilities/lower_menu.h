// The small command menu for what lies at the player's feet in a dungeon
// battle: use, equip for either party member, the three handling commands,
// pick up, swap, or use the floor object. Refused commands stay grey.
#pragma once

#include "game_data/store/item_record.h"
#include "camp/camp_node.h"
#include "camp/io.h"

namespace tobiro::camp {

class lower_menu_t : public menu_node_t {
 public:
  lower_menu_t(const std::shared_ptr<lower_menu_t>& self, system_t& system, const lineage_t& parent_lineage,
               const io_t::front_objects_t& front, position_t position);

  void build() override;
  // A row's payload is its text id, negated while the command is refused.
  void on_decide(menu2::CMenu2Item* item, const any::CAny& payload) override;
  void describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts) override;
  // The equip rows name the player characters, so they are built again.
  void on_switch_player() override;

  // Shared with the swap list that the menu opens.
  std::shared_ptr<const data::item_t> floor_item;
  std::int32_t floor_object = 0;
  position_t position;
  std::shared_ptr<void> viewer_token;
  std::shared_ptr<void> item_description;
  bool player_dependent = true;

 private:
  io_t::result_id carry_out(std::int32_t id, bool& sound);
};

}  // namespace tobiro::camp

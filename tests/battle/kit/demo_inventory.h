// The demo player's inventory as the item actions' tests find it: worn
// equipment of the player and of a valet (some of it cursed), a cursed and
// an uncursed piece nobody wears, unidentified pieces, a stack of five and
// kinds that are always known. The kinds are the demo's item records, which
// the battle world carries too.
#pragma once

#include <cstdint>
#include <vector>

#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_record.h"

namespace battle_kit {

// Item kinds (the demo's records: weapons are type 7, protection 8,
// accessories 9, goods 6).
inline constexpr int item_sword = 0x02000001;
inline constexpr int item_blade = 0x02000002;
inline constexpr int item_mail = 0x03000001;
inline constexpr int item_robe = 0x03000002;
inline constexpr int item_ring = 0x04000001;    // always known
inline constexpr int item_potion = 0x05000001;  // always known
inline constexpr int item_lens = 0x06200008;    // always known

// Who wears what: the owner of a worn item is the wearer's unit record id.
inline constexpr int wearer_player = 10;  // race_player
inline constexpr int wearer_valet = 20;   // race_valet

struct inventory_entry_t {
  int kind = 0;
  int owner_or_count = 0;   // the wearer (0 for nobody) or the stack count
  std::uint32_t flags = 0;  // added to the kind's own flags
};

// In inventory order.
inline const std::vector<inventory_entry_t>& demo_inventory_entries()
{
  using namespace tobiro::data;
  static const std::vector<inventory_entry_t> entries{
      {item_sword, wearer_player, item_flag_identified | item_flag_cursed},  // 0: worn, cursed
      {item_mail, wearer_player, item_flag_identified},                      // 1: worn
      {item_ring, wearer_valet, item_flag_cursed},                           // 2: the valet's, cursed
      {item_blade, 0, item_flag_unidentified | item_flag_cursed},            // 3: nobody's, cursed
      {item_robe, 0, item_flag_unidentified},                                // 4: nobody's
      {item_blade, 0, item_flag_unidentified},                               // 5: same kind as 3
      {item_potion, 5, 0},                                                   // 6: a stack of five
      {item_lens, 2, 0},                                                     // 7: a stack of two
  };
  return entries;
}

// Index of an entry above in the inventory the fixture stocks.
enum demo_inventory_index : std::size_t {
  worn_cursed_sword = 0,
  worn_mail = 1,
  valet_cursed_ring = 2,
  loose_cursed_blade = 3,
  loose_robe = 4,
  loose_blade = 5,
  potion_stack = 6,
  lens_stack = 7,
};

inline tobiro::data::item_t make_inventory_item(const inventory_entry_t& entry)
{
  tobiro::data::item_t item(tobiro::data::find_unitinf(entry.kind), 0);
  item.flags |= entry.flags;
  item.owner_or_count = entry.owner_or_count;
  return item;
}

// Replaces the game data's inventory with the demo player's (room for 30).
inline tobiro::data::item_list_t& stock_demo_inventory()
{
  tobiro::data::item_list_t& list = tobiro::data::item_section_for_change(tobiro::data::game_data_store().items);
  list.items.clear();
  list.capacity = 30;
  for (const inventory_entry_t& entry : demo_inventory_entries()) list.items.push_back(make_inventory_item(entry));
  return list;
}

}  // namespace battle_kit

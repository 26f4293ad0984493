// The turn procedures' and skill actions' changes of a condition list: one
// turn passing, removals by id, refreshes and transfers. Each answers what
// the list held before it first changed, so that gained and lost
// conditions can be shown.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "game_data/store/condition_list.h"
#include "game_data/store/passive_map.h"

namespace tobiro::data {

struct condition_change_t {
  bool removed = false;                  // an entry was removed or moved
  std::vector<std::int32_t> ids_before;  // empty when nothing changed
};

struct condition_transfer_t {
  bool moved = false;
  std::vector<std::int32_t> destination_ids_before;
  std::vector<std::int32_t> source_ids_before;
};

// One turn: entries run down by 1 plus the addends of the counted records
// that speed their condition up (halved, but for 0x24000004, with the halve
// flag); held and never-ending conditions stay; entries below -0.1 turns
// end. Ended conditions that report their end go to `ended` when given.
condition_change_t advance_conditions(condition_list_t& list, const passive_counts_t& counts, bool halve, bool hold,
                                      std::vector<std::int32_t>* ended);
// Removes the entries of the id; entries without a passive record go too.
condition_change_t remove_conditions_by_id(condition_list_t& list, std::int32_t id);
// The entries of the id lose one turn, ending below -0.1.
condition_change_t shorten_conditions(condition_list_t& list, std::int32_t id);
// Removes refreshable entries.
condition_change_t refresh_conditions(condition_list_t& list);
// Keeps only the entries whose condition is kept when placed into a battle.
condition_change_t keep_marked_conditions(condition_list_t& list);
// Moves the transferable entries (not those excluded on request when the
// flag is set) from the source to the destination.
condition_transfer_t transfer_conditions(condition_list_t& destination, condition_list_t& source, bool exclude);

}  // namespace tobiro::data

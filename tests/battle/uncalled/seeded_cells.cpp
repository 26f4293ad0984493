/*
 * Gathers cells for a passive entry: an entry that passes the filter has a seeded search run for
 * it through a replaceable service, and its cells join the caller's list.
 */
#include "battle/uncalled/seeded_cells.h"

#include <utility>

#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/equipment_queries.h"

namespace tobiro::battle::turn {

service_slot<seeded_cell_search_t>& seeded_cell_search()
{
  return null_object_slot<seeded_cell_search_t, null_seeded_cell_search_t>();
}
const slot_listing listed_seeded_cell_search{seeded_cell_search};

bool collect_entry_cells(const std::array<std::int32_t, 3>& filter, std::int32_t value,
                         std::vector<horizontal_t<int>>& cells, const info::passiveinf_t& entry)
{
  // An entry's argument and its three ints are the words at +16 to +28.
  if (!data::signed_filter_match3(filter, {entry.target1, entry.target2, entry.target3})) return false;
  // The generator is made from the entry's skill id alone.
  logic::battle_rng_t holder(entry.skill_id);
  std::vector<horizontal_t<int>> found = seeded_cell_search()->seeded_cell_query(holder, false, value);
  // Finding nothing counts as failure and leaves the caller's cells untouched.
  if (found.empty()) return false;
  if (cells.empty()) {
    cells = std::move(found);
  } else {
    // Cells from earlier entries stay in front, and duplicates are kept.
    cells.insert(cells.end(), found.begin(), found.end());
  }
  return true;
}

}  // namespace tobiro::battle::turn

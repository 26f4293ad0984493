/*
 * Builds the valet list by pairing each roster id with its display order, sorting the pairs and
 * keeping the ids. The result is a copy, so later roster changes do not reach it.
 */
#include "camp/valets/valet_order.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "game_data/record_queries.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::camp {

std::vector<std::int32_t> listed_valets()
{
  std::vector<std::pair<std::int32_t, std::int32_t>> keyed;
  for (const auto& [id, valet] : data::valet_section_get()) {
    if (valet.valet_flag != 0) continue;
    const info::unitinf_t* unit = data::find_unitinf(id);
    // The largest value puts a valet without a unit record at the end: orders 20, 10 and none for
    // ids 5, 7 and 9 give 7, 5, 9.
    keyed.emplace_back(unit ? unit->order : std::numeric_limits<std::int32_t>::max(), id);
  }
  // The roster walks in id order, so a stable sort keeps equal orders by id.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::int32_t> out;
  out.reserve(keyed.size());
  for (const auto& entry : keyed) out.push_back(entry.second);
  return out;
}

}  // namespace tobiro::camp

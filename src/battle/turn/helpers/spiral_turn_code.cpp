#include "battle/turn/helpers/spiral_turn_code.h"

#include "battle/system/unit_seam.h"
#include "battle/turn/helpers/free_cell_search.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::turn {

namespace {

// A search without a direction walks the spiral unturned.
constexpr std::int32_t unturned = 8;

std::optional<horizontal_t<int>> search(system_t& system, const info::unitinf_t& record, horizontal_t<int> at,
                                        std::int32_t dir, std::optional<horizontal_t<int>> preferred)
{
  const placement_query query{record.type, record.id, record.class_code, 0, &system};
  const free_cell_result r = find_free_cell_near(at, dir < 0 ? unturned : dir, query, 0, preferred);
  if (!r.found) return std::nullopt;
  return horizontal_t<int>{r.x, r.y};
}

}  // namespace

std::optional<horizontal_t<int>> spiral_turn_code_t::find_free_cell(const info::unitinf_t& record,
                                                                    horizontal_t<int> anchor, std::int32_t dir,
                                                                    horizontal_t<int> player)
{
  std::optional<horizontal_t<int>> preferred;
  if (player != no_position) preferred = player;
  return search(system_, record, anchor, dir, preferred);
}

std::optional<horizontal_t<int>> spiral_turn_code_t::find_free_cell_near(const info::unitinf_t& record,
                                                                         horizontal_t<int> point,
                                                                         std::int32_t search_kind)
{
  return search(system_, record, point, search_kind, std::nullopt);
}

}  // namespace tobiro::battle::turn

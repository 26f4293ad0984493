// Range tables built from small documents, and offsets and cells as plain
// pairs that failures print readably.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "battle/logic/range_table.h"
#include "game_data/store/game_data_store.h"
#include "game_data/tdx_fixture.h"

namespace range_kit {

using points = std::vector<std::pair<int, int>>;

inline points as_points(const std::vector<tobiro::horizontal_t<std::int32_t>>& list)
{
  points out;
  for (const auto& p : list) out.emplace_back(p.x, p.y);
  return out;
}

// A plain entry: the option, then x, y pairs.
inline fixture::tv plain(std::uint32_t option, const std::vector<int>& xy)
{
  fixture::tv_array list(xy.begin(), xy.end());
  return fixture::tv_array{option, list};
}

// A facing-dependent entry: the lists of facings 0 and 1.
inline fixture::tv facing(std::uint32_t option, const std::vector<int>& north, const std::vector<int>& north_east)
{
  return fixture::tv_array{option, fixture::tv_array(north.begin(), north.end()),
                           fixture::tv_array(north_east.begin(), north_east.end())};
}

// Each test installs its own table and leaves neither table nor valets.
class RangeTest : public ::testing::Test {
 protected:
  void TearDown() override
  {
    tobiro::battle::logic::release_bt_range();
    valets().clear();
  }
  static void install(const fixture::tv_object& root)
  {
    tobiro::battle::logic::install_bt_range(fixture::document(root));
  }
  static std::set<std::int32_t>& valets()
  {
    return tobiro::data::int_set_section_get(tobiro::data::game_data_store().avalet);
  }
};

}  // namespace range_kit

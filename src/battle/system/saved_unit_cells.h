// The cells the units of a restore take. A cell holds one unit, beside it
// one that others may walk through and the bogey, which walks on the
// player's cell; a saved unit on a cell that is already taken stood where
// no turn could have put it.
#pragma once

#include <cstdint>
#include <unordered_set>

class tdx_value_t;

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::battle {

class saved_unit_cells_t {
 public:
  // Whether the cells of the saved unit (its group and unit record) are
  // free; a unit that does not lie on the floor is the restore's to judge.
  bool free_for(const tdx_value_t& group, const info::unitinf_t& record) const;
  void take(const tdx_value_t& group, const info::unitinf_t& record);

 private:
  // Each cell number once per kind of unit that may stand on it.
  std::unordered_set<std::uint64_t> taken_;
};

}  // namespace tobiro::battle

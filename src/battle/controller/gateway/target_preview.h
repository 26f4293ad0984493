// What the menus draw on the floor while a skill is chosen: the cells it
// would reach, the cells it would aim at and the cells of the units it
// would strike.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/logic/target_search.h"
#include "platform/d3dx9_math.h"

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::battle {

namespace unit {
class unit_t;
}

// Units moved far off the floor for one preview, so that the search passes
// them by; each is put back on its cell with its size when the preview
// ends, also when it fails.
class hidden_units_t {
 public:
  hidden_units_t() = default;
  hidden_units_t(const hidden_units_t&) = delete;
  hidden_units_t& operator=(const hidden_units_t&) = delete;
  ~hidden_units_t();

  void hide(unit::unit_t& unit);

  static constexpr horizontal_t<int> far_cell{327670, 327670};

 private:
  struct entry_t {
    unit::unit_t* unit;
    horizontal_t<int> corner;
  };
  std::vector<entry_t> entries_;
};

struct preview_cells_t {
  logic::cell_list_t marked;
  logic::cell_list_t reach;
  logic::cell_list_t units;
};

struct preview_rules_t {
  // The aimed preview: the target cells are reach cells and the one aim
  // cell nearest to the player is marked.
  bool aimed = false;
  // The units' own cells are not drawn.
  bool no_unit_cells = false;
  // The player's area's top-left corner.
  logic::cell_t corner{};
  // The floor shows the cell: on the grid and open.
  std::function<bool(logic::cell_t)> open;
  // The unit's cells may be drawn: seen by the player and not fading.
  std::function<bool(const battle::unit_t&)> shown;
  // The one aim an item's own skill finds: its cells are marked in place of
  // the aim cell and its units stand for the aim's.
  const logic::aim_t* item_aim = nullptr;
};

// Of aims a use takes only one of, the one nearest to the corner: by its
// first position, then its second, then its nearest cell (none counts as
// infinitely far); the earlier of equals.
void keep_nearest_aim(std::vector<logic::aim_t>& aims, logic::cell_t corner);

// The arrow an aimed shot shows from the player's corner along the facing.
struct shot_arrow_t {
  D3DXVECTOR3 start{};
  D3DXVECTOR3 end{};
  float width = 0.0f;
};
shot_arrow_t shot_arrow(const info::skillinf_t& record, int facing, logic::cell_t corner);

// The cells of the preview of the search's aims; `extra` are cells the
// skill reaches beside the aims. Each list is sorted by row, then column,
// without duplicates.
preview_cells_t preview_cells(const std::vector<logic::aim_t>& aims, const logic::cell_list_t& extra,
                              const preview_rules_t& rules);

// Where a regrouping would take the player's valets: every cell of each
// planned valet's area at its new place, valet by valet. Worked out
// without moving anyone and without recording the dungeon's first
// formation, so that a preview changes nothing a save keeps; false when
// the record's shape gives no cell.
bool repos_valet_cells(logic::cell_list_t& cells, unit::unit_t& player, const info::skillinf_t& record);

}  // namespace tobiro::battle

/*
 * Works out what a skill preview draws, as plain cells and points. A caller hides units it wants
 * the search to miss, narrows the found aims with keep_nearest_aim where only one may be used, and
 * passes the result to preview_cells, which draws an aim's cells only when exactly one aim is
 * left. The arrow and the valets' new places are computed separately. Distances are measured from
 * the player's top-left corner throughout.
 */
#include "battle/controller/gateway/target_preview.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/controller/turn_helpers.h"
#include "battle/logic/actions/valet_formation.h"
#include "battle/logic/unit_view.h"
#include "battle/system/battle_system.h"
#include "battle/stage/stage_math.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle {

namespace {

void sort_rows(logic::cell_list_t& cells)
{
  // Sorting comes first because std::unique removes only neighbouring equals, and the binary
  // search in preview_cells relies on this same order.
  std::sort(cells.begin(), cells.end(),
            [](const logic::cell_t& a, const logic::cell_t& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
}

bool in_area(const h_rect_t<int>& area, logic::cell_t cell)
{
  // Right and bottom are exclusive: an area from 2 to 4 holds 2 and 3.
  return cell.x >= area.left && cell.x < area.right && cell.y >= area.top && cell.y < area.bottom;
}

// The entry's cell under one of its shown units nearest to the player.
std::optional<logic::cell_t> aim_cell(const logic::aim_t& aim, const preview_rules_t& rules)
{
  std::optional<logic::cell_t> best;
  std::uint64_t best_distance = std::numeric_limits<std::uint64_t>::max();
  for (const auto& unit : aim.units) {
    if (!unit || (rules.shown && !rules.shown(*unit))) continue;
    for (const logic::cell_t& cell : aim.cells) {
      if (!in_area(unit->footprint(), cell)) continue;
      const std::uint64_t d = cell_distance_squared(cell, rules.corner);
      // The strict comparison keeps the first cell found among equally near ones; with no shown
      // unit standing on an aim cell the result stays empty.
      if (d < best_distance) best_distance = d, best = cell;
    }
  }
  return best;
}

std::uint64_t nearest_cell_distance(const logic::aim_t& aim, logic::cell_t corner)
{
  const auto nearest = nearest_cell(aim.cells, corner);
  return nearest == aim.cells.end() ? std::numeric_limits<std::uint64_t>::max()
                                    : cell_distance_squared(*nearest, corner);
}

}  // namespace

void keep_nearest_aim(std::vector<logic::aim_t>& aims, logic::cell_t corner)
{
  // Beyond this point the list is not empty, so the result of nearest_by_score can be
  // dereferenced.
  if (aims.size() < 2) return;
  const auto key = [&](const logic::aim_t& aim) {
    return std::array<std::uint64_t, 3>{cell_distance_squared(logic::first_position(aim), corner),
                                        cell_distance_squared(logic::second_position(aim), corner),
                                        nearest_cell_distance(aim, corner)};
  };
  // The chosen aim lives inside the vector, so it is moved out before clear destroys it.
  logic::aim_t kept = std::move(*nearest_by_score(aims, key));
  aims.clear();
  aims.push_back(std::move(kept));
}

shot_arrow_t shot_arrow(const info::skillinf_t& record, int facing, logic::cell_t corner)
{
  // Indexed by facing, as x and y steps: 0 is towards smaller y, 2 towards larger x, and odd
  // facings are diagonals.
  static constexpr int steps[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  const float thickness = record.real_params[0];
  const bool small = std::fabs(thickness) < 1.0f;
  // With a first parameter of 5 and facing 0, a thickness of 0.5 gives 4.1, capped to 4.0, while a
  // thickness of 2 gives 4.85 * 0.8 = 3.88. Facings 2 and 6 keep the value unchanged.
  double reach = record.first_param - (small ? 0.9 : 0.15);
  switch (facing) {
    case 0:
      reach = small ? std::min(reach, 4.0) : reach * 0.8;
      break;
    case 1:
    case 7:
      reach = small ? std::min(reach, 4.0) : reach;
      break;
    case 3:
    case 5:
      reach = small ? std::min(reach, 3.75) : reach;
      break;
    case 4:
      reach = small ? std::min(reach, 3.75) : reach * 1.2;
      break;
    default:
      break;
  }
  // A facing outside 0 to 7 gives no step, so both ends of the arrow lie over the corner cell.
  const int dx = facing >= 0 && facing < 8 ? steps[facing][0] : 0;
  const int dy = facing >= 0 && facing < 8 ? steps[facing][1] : 0;
  const auto at = [&](double along, float height) {
    D3DXVECTOR3 point = Interface::grid_world_point({float(corner.x + along * dx), float(corner.y + along * dy)});
    point.y = height;
    return point;
  };
  // A negative thickness makes std::pow return NaN, which std::fmax discards in favour of 0.01, so
  // the width is always positive.
  const float width = std::fmax(std::pow(thickness, 5.0f / 6.0f), 0.01f);
  return {at(0.35, small ? 3.75f : 7.5f), at(reach, 3.75f), width};
}

hidden_units_t::~hidden_units_t()
{
  // The entries hold plain pointers, so each hidden unit has to outlive this object.
  for (const entry_t& entry : entries_) entry.unit->set_position(entry.corner);
}

void hidden_units_t::hide(unit::unit_t& unit)
{
  const h_rect_t<int>& area = unit.area();
  // The corner is copied before the move, because area is a reference into the unit and the old
  // position is needed for the way back.
  entries_.push_back({&unit, {area.left, area.top}});
  unit.set_position(far_cell);
}

preview_cells_t preview_cells(const std::vector<logic::aim_t>& aims, const logic::cell_list_t& extra,
                              const preview_rules_t& rules)
{
  preview_cells_t out;
  // Aliases the list that receives the target cells, so the aimed and plain previews share the
  // code below.
  logic::cell_list_t& targets = rules.aimed ? out.reach : out.marked;
  if (aims.size() == 1 && !aims.front().cells.empty()) {
    const logic::aim_t& aim = aims.front();
    const std::optional<logic::cell_t> aimed_at = rules.aimed ? aim_cell(aim, rules) : std::nullopt;
    for (const logic::cell_t& cell : aim.cells)
      if (!rules.open || rules.open(cell)) targets.push_back(cell);
    if (aimed_at) out.marked.push_back(*aimed_at);
    // Replaces the whole list, including target cells already put there when the preview is not
    // aimed; the extra cells are added later and so survive.
    if (rules.item_aim) out.marked = rules.item_aim->cells;
    const logic::unit_list_t& units = rules.item_aim ? rules.item_aim->units : aim.units;
    if (!rules.no_unit_cells)
      for (const auto& unit : units) {
        // Marked units and those the rules do not show add no cells; without a shown rule, every
        // unmarked unit does.
        if (!unit || logic::is_marked(*unit) || (rules.shown && !rules.shown(*unit))) continue;
        const h_rect_t<int> area = unit->footprint();
        for (int y = area.top; y < area.bottom; ++y)
          for (int x = area.left; x < area.right; ++x) out.units.push_back({x, y});
      }
  }
  targets.insert(targets.end(), extra.begin(), extra.end());
  sort_rows(out.marked);
  sort_rows(out.reach);
  sort_rows(out.units);
  // A cell in both lists stays only in marked: with (2,1) marked, a reach of (1,1) and (2,1)
  // shrinks to (1,1). The comparison must match the order of sort_rows.
  std::erase_if(out.reach, [&](const logic::cell_t& cell) {
    return std::binary_search(
        out.marked.begin(), out.marked.end(), cell,
        [](const logic::cell_t& a, const logic::cell_t& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  });
  return out;
}

bool repos_valet_cells(logic::cell_list_t& cells, unit::unit_t& player, const info::skillinf_t& record)
{
  // The planner puts every valet back where it stood; only the formation a
  // dungeon's first regrouping records is left behind, and is taken back.
  const bool recorded = !data::dungeon_section_get().pair_map.empty();
  logic::formation_plan_t plan;
  const bool planned = logic::plan_valet_formation(plan, player, record);
  // Runs before the failure return, so a failed plan leaves no recorded formation either. A map
  // that was already filled beforehand is kept.
  if (!recorded && !data::dungeon_section_get().pair_map.empty()) data::dungeon_section_for_change().pair_map.clear();
  if (!planned || !player.system) return false;
  for (const auto& [id, place] : plan) {
    const auto found = player.system->registry.units().find(id);
    const battle::unit_t* valet = found == player.system->registry.units().end() ? nullptr : found->second.get();
    // The footprint supplies only the size, and an id missing from the registry counts as one
    // cell. A 2 by 2 valet planned at (5,7) adds (5,7), (6,7), (5,8) and (6,8).
    const h_rect_t<int> area = valet ? valet->footprint() : h_rect_t<int>{0, 0, 1, 1};
    for (int y = 0; y < area.bottom - area.top; ++y)
      for (int x = 0; x < area.right - area.left; ++x) cells.push_back({place.x + x, place.y + y});
  }
  return true;
}

}  // namespace tobiro::battle

// The pointer's target on the floor and the overlays drawn there: the
// marker round the unit it marks, the aim lines, the oblique guide and the
// attack-range preview.
#include <algorithm>
#include <memory>
#include <vector>

#include "battle/controller/input_rules.h"
#include "battle/controller/main.h"
#include "battle/controller/pointer_state.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/unit_ranges.h"
#include "battle/logic/unit_search.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "dungeon/stratum.h"
#include "platform/clock.h"
#include "runtime/core_stack.h"

namespace tobiro::battle {
namespace {

constexpr core::CSRTYPE kTargetCursor = 3;
constexpr core::CSRTYPE kFreeCursor = 2;

// The floor whose overlays show the marker, the aim lines and the attack
// range; null outside a floor.
stratum::implement_t* floor_of(system_t* system) { return system ? system->floor_holder.floor.get() : nullptr; }

h_rect_t<int> to_rect(const targeting_t::rect_t& r) { return {r.left, r.top, r.right, r.bottom}; }
targeting_t::rect_t from_rect(const h_rect_t<int>& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

h_rect_t<int> targeting_t::target_area() const { return to_rect(target_rect); }

void targeting_t::update_diagonal_guide()
{
  stratum::implement_t* floor = hub.system->floor_holder.floor.get();
  if (!hub.command_phase || !hub.undecided || !hub.reader.diagonal_key_held || !floor) {
    diagonal_guide.reset();
    return;
  }
  if (diagonal_guide) return;
  const std::shared_ptr<unit_t> player = hub.system->player_unit();
  diagonal_guide = std::make_unique<display_pair_t>(
      floor->get_grid_line(), player ? std::shared_ptr<void>(floor->get_grid_oblique(player->footprint())) : nullptr);
}

std::int32_t targeting_t::marked_direction(const unit_t* player) const
{
  if (!player || marker_free || !target_valid || target_on_self) return -1;
  const float_pair from = rect_center(player->footprint());
  const float_pair to = rect_center(to_rect(target_rect));
  return logic::dir_from_vector(to.x - from.x, to.y - from.y);
}

void targeting_t::resolve_cursor_target()
{
  if (!pointer_active()) {
    target_valid = false;
    return;
  }
  if (pointer_cell[0] == cursor->cell_x && pointer_cell[1] == cursor->cell_y) return;
  pointer_cell[0] = cursor->cell_x;
  pointer_cell[1] = cursor->cell_y;
  const std::shared_ptr<unit_t> player = hub.system ? hub.system->player_unit() : nullptr;
  if (!player) {
    target_valid = false;
    return;
  }
  const h_rect_t<int> area = player->footprint();
  const horizontal_t<int> cell{cursor->cell_x, cursor->cell_y};
  if (area_contains(area, cell)) {
    target_valid = true;
    target_on_self = true;
    target_rect = from_rect(area);
    return;
  }
  target_valid = false;
  const auto* full = dynamic_cast<const unit::unit_t*>(player.get());
  if (!full) return;
  const logic::cell_list_t reach = logic::attack_range_cells(*full);
  if (std::find(reach.begin(), reach.end(), cell) == reach.end()) return;
  const std::shared_ptr<unit_t> target = logic::find_unit_if(*player, 3, true, {cell}, std::nullopt, false);
  if (!target || target == player) return;
  target_valid = true;
  target_on_self = false;
  target_rect = from_rect(target->footprint());
}

void targeting_t::update_marker()
{
  marker_free = true;
  if (!hub.command_phase || !hub.undecided || !target_valid) {
    markers.clear();
    return;
  }
  std::vector<std::shared_ptr<void>> fresh;
  if (stratum::implement_t* floor = floor_of(hub.system))
    fresh.push_back(floor->get_grid_enclosed(to_rect(target_rect)));
  const std::shared_ptr<unit_t> player = hub.system ? hub.system->player_unit() : nullptr;
  bool directed = false;
  if (player && to_rect(target_rect) != player->footprint()) {
    const float_pair from = rect_center(player->footprint());
    const float_pair to = rect_center(to_rect(target_rect));
    const std::int32_t d = logic::dir_from_vector(to.x - from.x, to.y - from.y);
    if (d >= 0) {
      if (!(cursor->screen_x == last_pointer[0] && cursor->screen_y == last_pointer[1]))
        hub.commands.turn_player({d, true});
      marker_free = false;
      fresh.push_back(core::core_stack().request_cursor(kTargetCursor));
      directed = true;
    }
  }
  if (!directed) fresh.push_back(core::core_stack().request_cursor(kFreeCursor));
  markers = std::move(fresh);
}

void targeting_t::update_aim_overlay()
{
  const std::shared_ptr<unit_t> player = hub.system ? hub.system->player_unit() : nullptr;
  stratum::implement_t* floor = floor_of(hub.system);
  if (!hub.command_phase || !hub.undecided || !hub.reader.aim_key_held || !player || !floor) {
    aim_overlay.reset();
    return;
  }
  if (!aim_overlay)
    aim_overlay =
        std::make_unique<display_pair_t>(floor->get_grid_line(), floor->get_grid_dir(player->footprint(), player->dir));
}

void targeting_t::refresh_aim_overlay()
{
  const std::shared_ptr<unit_t> player = hub.system ? hub.system->player_unit() : nullptr;
  stratum::implement_t* floor = floor_of(hub.system);
  if (!aim_overlay || !player || !floor) return;
  *aim_overlay = {floor->get_grid_line(), floor->get_grid_dir(player->footprint(), player->dir)};
}

void targeting_t::update_attack_preview(bool hide)
{
  const std::shared_ptr<unit_t> player = hub.system ? hub.system->player_unit() : nullptr;
  const auto* full = dynamic_cast<const unit::unit_t*>(player.get());
  stratum::implement_t* floor = floor_of(hub.system);
  update_attack_preview_state(attack_preview, hide || !full || !floor, GetPreciseTime(), full ? full->dir : -1,
                              [full, floor](std::int32_t facing) -> std::shared_ptr<void> {
                                logic::cell_list_t cells = logic::attack_range_cells_facing(*full, facing);
                                if (cells.empty()) return {};
                                return floor->get_grid_pts(std::move(cells), attack_preview_colour);
                              });
}

}  // namespace tobiro::battle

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
stratum::implement_t* floor_of(system_t& system) { return system.strata.floor(); }

h_rect_t<int> to_rect(const targeting_t::rect_t& r) { return {r.left, r.top, r.right, r.bottom}; }
targeting_t::rect_t from_rect(const h_rect_t<int>& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

h_rect_t<int> targeting_t::target_area() const { return to_rect(target_rect_); }

// No longer matching the cursor's cell, the stored one lets resolve_cursor_target pass its early
// return, even if the pointer has not moved.
void targeting_t::force_target_resolution() { pointer_cell_[0] = pointer_cell_[1] = cursor_t::no_cell; }

// One coordinate is enough, since the stored cell counts as unchanged only when both match.
void targeting_t::command_phase_opens() { pointer_cell_[0] = cursor_t::no_cell; }

// Records the screen position that update_marker compares against, so a pointer at rest does not
// turn the player again.
void targeting_t::note_pointer_turn()
{
  last_pointer_[0] = cursor_->screen_x;
  last_pointer_[1] = cursor_->screen_y;
}

void targeting_t::clear_displays()
{
  attack_preview_.display.reset();
  diagonal_guide_.reset();
  aim_overlay_.reset();
  markers_.clear();
  // Resolving a target or updating a directed marker dereferences the cursor, so neither may run
  // after this.
  cursor_.reset();
}

void targeting_t::update_diagonal_guide()
{
  stratum::implement_t* floor = floor_of(system);
  if (!phase.command_phase() || !phase.undecided() || !reader.diagonal_key_held() || !floor) {
    diagonal_guide_.reset();
    return;
  }
  // The guide is built once and kept while the key is held; it shows the footprint the player had
  // at that moment.
  if (diagonal_guide_) return;
  const std::shared_ptr<unit_t> player = system.player_unit();
  diagonal_guide_ = std::make_unique<display_pair_t>(
      floor->get_grid_line(), player ? std::shared_ptr<void>(floor->get_grid_oblique(player->footprint())) : nullptr);
}

std::int32_t targeting_t::marked_direction(const unit_t* player) const
{
  // marker_free_ comes from the latest update_marker, so the answer is only as fresh as that call.
  if (!player || marker_free_ || !target_valid_ || target_on_self_) return -1;
  const float_pair from = rect_center(player->footprint());
  const float_pair to = rect_center(to_rect(target_rect_));
  return logic::dir_from_vector(to.x - from.x, to.y - from.y);
}

void targeting_t::resolve_cursor_target()
{
  if (!pointer_active()) {
    target_valid_ = false;
    return;
  }
  // The target is looked up once per cell. A unit that moves in or out under a resting pointer
  // goes unnoticed until the stored cell is invalidated.
  if (pointer_cell_[0] == cursor_->cell_x && pointer_cell_[1] == cursor_->cell_y) return;
  pointer_cell_[0] = cursor_->cell_x;
  pointer_cell_[1] = cursor_->cell_y;
  const std::shared_ptr<unit_t> player = system.player_unit();
  if (!player) {
    target_valid_ = false;
    return;
  }
  const h_rect_t<int> area = player->footprint();
  const horizontal_t<int> cell{cursor_->cell_x, cursor_->cell_y};
  // The player's own cells are tested before reach, and the whole footprint becomes the target,
  // whichever of its cells is pointed at.
  if (area_contains(area, cell)) {
    target_valid_ = true;
    target_on_self_ = true;
    target_rect_ = from_rect(area);
    return;
  }
  // Cleared before the checks below, so each early return leaves no target. The rectangle then
  // keeps its old value and means nothing until target_valid_ is true again.
  target_valid_ = false;
  const auto* full = dynamic_cast<const unit::unit_t*>(player.get());
  if (!full) return;
  const logic::cell_list_t reach = logic::attack_range_cells(*full);
  // The cell must lie in the player's attack range before a unit is searched for there; a unit out
  // of reach is never marked.
  if (std::find(reach.begin(), reach.end(), cell) == reach.end()) return;
  const std::shared_ptr<unit_t> target = logic::find_unit_if(*player, 3, true, {cell}, std::nullopt, false);
  if (!target || target == player) return;
  target_valid_ = true;
  target_on_self_ = false;
  target_rect_ = from_rect(target->footprint());
}

void targeting_t::update_marker()
{
  // Free is the starting assumption; only a target with a direction from the player clears it
  // further down.
  marker_free_ = true;
  if (!phase.command_phase() || !phase.undecided() || !target_valid_) {
    markers_.clear();
    return;
  }
  // The new displays are collected apart and replace the old ones at the end, so the old handles
  // are released only once the new ones exist.
  std::vector<std::shared_ptr<void>> fresh;
  if (stratum::implement_t* floor = floor_of(system)) fresh.push_back(floor->get_grid_enclosed(to_rect(target_rect_)));
  const std::shared_ptr<unit_t> player = system.player_unit();
  bool directed = false;
  // When the target is the player's own footprint there is no direction to take, so she is not
  // turned and the free cursor is requested.
  if (player && to_rect(target_rect_) != player->footprint()) {
    const float_pair from = rect_center(player->footprint());
    const float_pair to = rect_center(to_rect(target_rect_));
    const std::int32_t d = logic::dir_from_vector(to.x - from.x, to.y - from.y);
    if (d >= 0) {
      // She turns only if the pointer has left the position last noted; otherwise a facing chosen
      // by other means would be overridden at each update.
      if (!(cursor_->screen_x == last_pointer_[0] && cursor_->screen_y == last_pointer_[1]))
        commands.turn_player({d, true});
      marker_free_ = false;
      fresh.push_back(core::core_stack().request_cursor(kTargetCursor));
      directed = true;
    }
  }
  if (!directed) fresh.push_back(core::core_stack().request_cursor(kFreeCursor));
  markers_ = std::move(fresh);
}

void targeting_t::update_aim_overlay()
{
  const std::shared_ptr<unit_t> player = system.player_unit();
  stratum::implement_t* floor = floor_of(system);
  if (!phase.command_phase() || !phase.undecided() || !reader.aim_key_held() || !player || !floor) {
    aim_overlay_.reset();
    return;
  }
  // An overlay already shown is left alone here, so a change of the player's facing or place
  // reaches it only through refresh_aim_overlay.
  if (!aim_overlay_)
    aim_overlay_ =
        std::make_unique<display_pair_t>(floor->get_grid_line(), floor->get_grid_dir(player->footprint(), player->dir));
}

void targeting_t::refresh_aim_overlay()
{
  const std::shared_ptr<unit_t> player = system.player_unit();
  stratum::implement_t* floor = floor_of(system);
  // Renews an overlay that is showing and never opens one; opening depends on the key and phase
  // checks in update_aim_overlay.
  if (!aim_overlay_ || !player || !floor) return;
  *aim_overlay_ = {floor->get_grid_line(), floor->get_grid_dir(player->footprint(), player->dir)};
}

void targeting_t::update_attack_preview(bool hide)
{
  const std::shared_ptr<unit_t> player = system.player_unit();
  const auto* full = dynamic_cast<const unit::unit_t*>(player.get());
  stratum::implement_t* floor = floor_of(system);
  // Hiding is forced when the unit or the floor is missing, because the callback dereferences both
  // without a check of its own.
  update_attack_preview_state(attack_preview_, hide || !full || !floor, GetPreciseTime(), full ? full->dir : -1,
                              [full, floor](std::int32_t facing) -> std::shared_ptr<void> {
                                logic::cell_list_t cells = logic::attack_range_cells_facing(*full, facing);
                                // A facing that reaches no cell yields an empty handle, so the
                                // floor is not asked for a grid without points.
                                if (cells.empty()) return {};
                                return floor->get_grid_pts(std::move(cells), attack_preview_colour);
                              });
}

}  // namespace tobiro::battle

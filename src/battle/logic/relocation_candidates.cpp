// The two candidates the valets' turns build: following another unit and
// returning to the stored cell.
#include <climits>

#include "battle/logic/relocation.h"
#include "battle/unit/unit_base.h"
#include "dungeon/grid.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/dung2.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle::logic {

namespace {

// A stored cell number with its value; a number outside the floor leaves
// the point unset.
edge_point_t stored_point(std::uint32_t cell, std::int32_t value)
{
  const horizontal_t<int> p = grid_point_of(static_cast<stratum::grid_no>(cell));
  return {p.x, p.y, value};
}

edge_point_t standing_point(const unit::unit_t& unit) { return {unit.area().left, unit.area().top, unit.dir}; }

// Empty for a unit that no shared reference owns.
std::weak_ptr<unit::unit_t> weak_link(const unit::unit_t& unit)
{
  return std::static_pointer_cast<unit::unit_t>(std::const_pointer_cast<object_t>(unit.weak_from_this().lock()));
}

warpable_t fixed_candidate(const unit::unit_t& reference, const unit::unit_t& mover, const edge_point_t& to)
{
  warpable_t candidate;
  candidate.destination = to;
  candidate.second_edge = standing_point(mover);
  candidate.link = weak_link(reference);
  candidate.mover = weak_link(mover);
  candidate.unrestricted = 0;
  candidate.fixed = 1;
  return candidate;
}

}  // namespace

warpable_t warpable_t::follow(const unit::unit_t& reference, const unit::unit_t& mover)
{
  const data::dung2_t& use = data::dung2_object();
  const auto placed = reference.record ? use.find_cell(reference.record->id) : std::nullopt;
  return fixed_candidate(reference, mover,
                         placed ? stored_point(placed->first, placed->second) : standing_point(reference));
}

warpable_t warpable_t::to_stored(const unit::unit_t& reference, const unit::unit_t& mover)
{
  const data::dung2_t& use = data::dung2_object();
  return fixed_candidate(reference, mover, stored_point(use.value_u, use.value_s));
}

}  // namespace tobiro::battle::logic

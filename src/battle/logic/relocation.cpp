/*
 * Moves a unit in two stages tied to the life of one record. start_warping copies the candidate
 * into the record, puts the unit on the destination and lists the record weakly, so the returned
 * pointer is what keeps the move open. land later works out the final spot from the hold that
 * exists by then, and the destructor runs it if nothing else has.
 */
#include "battle/logic/relocation.h"

#include <cmath>

#include "battle/logic/grid_queries.h"
#include "battle/unit/hug.h"
#include "battle/unit/unit_base.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle::logic {

namespace {

// INT_MIN marks an unset coordinate; as NaN it carries through the subtraction to the isnan test,
// where a plain cast would pass for a huge distance.
float coordinate(std::int32_t v) { return v == INT_MIN ? std::nanf("") : static_cast<float>(v); }

// Facing from the destination toward the holder's centre; the destination's
// own direction when the points coincide or a coordinate is unset.
std::int32_t facing_toward(const edge_point_t& from, const unit::unit_t& holder)
{
  const float_pair centre = holder.area_center();
  const float dx = centre.x - coordinate(from.x);
  const float dy = centre.y - coordinate(from.y);
  if (std::isnan(dx) || std::isnan(dy)) return from.value;
  const int dir = dir_from_vector(dx, dy);
  return dir == -1 ? from.value : dir;
}

}  // namespace

void both_edge_t::place(const edge_point_t& position)
{
  const std::shared_ptr<unit::unit_t> unit = mover.lock();
  if (!unit) return;
  unit->set_position({position.x, position.y});
  unit->dir = position.value;
}

warpable_t::warpable_t() : dung2(&data::dung2_object()) {}

warping_t::warping_t(const warpable_t& candidate) : link(candidate.link)
{
  destination = candidate.destination;
  second_edge = candidate.second_edge;
  mover = candidate.mover;
}

warping_t::~warping_t()
{
  // Must come before the resets, since land finds the unit through mover.
  land();
  link.reset();
  mover.reset();
}

void warping_t::land()
{
  const std::shared_ptr<unit::unit_t> unit = mover.lock();
  if (!unit) return;
  if (const std::shared_ptr<unit::unit_t> holder = unit::hug_holder_of(*unit)) {
    const h_rect_t<int>& at = holder->area();
    place({at.left, at.top, facing_toward(destination, *holder)});
  } else if (unit->hug) {
    place({unit->hug->mark_a.x, unit->hug->mark_a.y, destination.value});
  } else {
    place(destination);
  }
  // The empty mover is what makes a second call return early.
  mover.reset();
}

std::shared_ptr<warping_t> start_warping(const warpable_t& candidate,
                                         std::vector<std::weak_ptr<warping_t>>& in_progress)
{
  auto record = std::make_shared<warping_t>(candidate);
  record->place(record->destination);
  in_progress.push_back(record);
  return record;
}

}  // namespace tobiro::battle::logic

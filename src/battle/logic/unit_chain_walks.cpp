/*
 * Puts yes-or-no questions and one collection to the units of a chain, each as a callback handed
 * to a single walk, where true from the callback means the unit answers the question.
 */
#include "battle/logic/unit_chain_walks.h"

#include "battle/logic/grid_queries.h"
#include "battle/logic/unit_view.h"
#include "battle/system/unit_chain.h"
#include "battle/unit/valet_unit.h"
#include "game_data/records/skill_records.h"

namespace tobiro::battle::logic {

namespace {

using chain_unit_t = std::shared_ptr<unit_t>;

bool carries_record_flag(const unit_t& unit)
{
  // The cast gives null for other kinds of unit, which then count as not flagged.
  const auto* valet = dynamic_cast<const unit::valet_unit_t*>(&unit);
  return valet && valet->record_flag;
}

}  // namespace

bool any_standing_flagged_unit(unit_chain_t& chain)
{
  return chain.walk([](const chain_unit_t& u) {
    // Hit points are compared with 1.0, not 0, so a unit left with 0.5 does not count.
    return u->hp() >= 1.0 && (carries_record_flag(*u) || u->has_passive(info::passive_counts_as_flagged));
  });
}

std::vector<float_pair> unit_centres(unit_chain_t& chain)
{
  std::vector<float_pair> centres;
  chain.walk([&](const chain_unit_t& u) {
    // False for each unit keeps the walk going, so no centre is left out.
    centres.push_back(rect_center(unit_area(*u)));
    return false;
  });
  return centres;
}

bool any_unit_touching(unit_chain_t& chain, const h_rect_t<int>& rect, std::int32_t margin)
{
  // With margin 1, a rectangle from 4,4 to 5,5 becomes 3,3 to 6,6.
  const h_rect_t<int> grown{rect.left - margin, rect.top - margin, rect.right + margin, rect.bottom + margin};
  return chain.walk([&](const chain_unit_t& u) { return !is_marked(*u) && rects_overlap(unit_area(*u), grown); });
}

bool any_unit_near(unit_chain_t& chain, const unit_t& unit, int room, const near_options_t& options)
{
  return chain.walk([&](const chain_unit_t& u) { return !is_marked(*u) && unit_near(unit, *u, room, options); });
}

bool any_unit_near_unfiltered(unit_chain_t& chain, const unit_t& unit, int room, const near_options_t& options)
{
  return chain.walk([&](const chain_unit_t& u) { return unit_near(unit, *u, room, options); });
}

}  // namespace tobiro::battle::logic

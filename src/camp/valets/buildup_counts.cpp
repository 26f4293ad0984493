/*
 * Derives the build-up choices and row details from a valet's cost table, where index n is the
 * price of n levels. A table with fewer than two entries therefore offers nothing.
 */
#include "camp/valets/buildup_counts.h"

#include "game_data/store/valet_growth.h"
#include "game_data/store/valet_roster.h"
#include "game_data/store/valet_rules.h"
#include "camp/row_colours.h"

namespace tobiro::camp {

buildup_offer_t buildup_offer(std::int32_t valet)
{
  buildup_offer_t offer;
  offer.costs = data::valet_buildup_costs(valet, true);
  if (offer.costs.size() < 2) {
    // The second query, made with false, tells a valet at its limit from one that is merely too
    // expensive.
    offer.message_text = data::valet_buildup_costs(valet, false).size() < 2 ? 166 : 114;
    return offer;
  }
  // Costs of {0, 100, 250} give the counts 2 and 1, so buildup_start_item returns index 1.
  for (auto n = static_cast<std::int32_t>(offer.costs.size()) - 1; n >= 1; --n) offer.counts.push_back(n);
  return offer;
}

std::size_t buildup_start_item(const buildup_offer_t& offer)
{
  return offer.counts.empty() ? 0 : offer.counts.size() - 1;
}

std::optional<std::int32_t> buildup_row_level(std::int32_t valet)
{
  if (data::find_valet_for_reading(valet) == nullptr) return std::nullopt;
  return data::valet_best_level(valet);
}

std::uint32_t buildup_row_colour(std::int32_t valet)
{
  const std::optional<std::int32_t> level = buildup_row_level(valet);
  return level && *level < data::valet_level_cap() ? kWhite : kGrey;
}

std::optional<std::int32_t> buildup_one_level_price(std::int32_t valet)
{
  const std::vector<std::int32_t> costs = data::valet_buildup_costs(valet, false);
  if (costs.size() < 2) return std::nullopt;
  return costs[1];
}

}  // namespace tobiro::camp

/*
 * Stateless helpers that pack a record's flag bytes into one word, draw a random real and start a
 * filtered one-shot effect.
 */
#include "battle/act/presentation_helpers.h"

#include <algorithm>

#include "battle/stage/command_nodes.h"
#include "battle/stage/one_shots.h"
#include "foundation/random.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::act {

namespace {

// One step of the generator scaled into [0, 1).
constexpr double kStepScale = 1.0 / 4294967296.0;

}  // namespace

std::uint32_t unit_flag_word(const info::unitinf_t* record)
{
  if (!record) return 0;
  // The first byte lands lowest, so flags69 of 1 gives 0x100. Each byte is widened to unsigned
  // first, since a shift by 24 on a promoted int could reach the sign bit.
  return std::uint32_t{record->item_flags} | (std::uint32_t{record->flags69} << 8) |
         (std::uint32_t{record->flags70} << 16) | (std::uint32_t{record->flags71} << 24);
}

double random_between(double a, double b)
{
  if (a == b) return a;
  const double low = std::min(a, b);
  const double high = std::max(a, b);
  // Bounds 10 and 2 with u at 0.25 give 2 + 0.25 * 8 = 4.
  const double u = static_cast<double>(xorshift128_next()) * kStepScale;
  return low + u * (high - low);
}

std::shared_ptr<Interface::callback_t> play_singly_list(
    Interface::interface_t& iface, std::int32_t singly, const h_rect_t<int>& source,
    const std::vector<std::pair<std::int32_t, h_rect_t<int>>>& targets)
{
  // The filter holds the stage by address, so no copy of it may be called after the stage is gone.
  const Interface::volume_filter_t filter = [stage = &iface](Interface::rs_volume_t& volume, std::int32_t unit) {
    return Interface::stage_volume_filter(*stage, volume, unit);
  };
  return Interface::play_singly_multi(iface, singly, source, targets, filter);
}

}  // namespace tobiro::battle::act

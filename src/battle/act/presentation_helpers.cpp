#include "battle/act/presentation_helpers.h"

#include <algorithm>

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
  return std::uint32_t{record->item_flags} | (std::uint32_t{record->flags69} << 8) |
         (std::uint32_t{record->flags70} << 16) | (std::uint32_t{record->flags71} << 24);
}

double random_between(double a, double b)
{
  if (a == b) return a;
  const double low = std::min(a, b);
  const double high = std::max(a, b);
  const double u = static_cast<double>(xorshift128_next()) * kStepScale;
  return low + u * (high - low);
}

}  // namespace tobiro::battle::act

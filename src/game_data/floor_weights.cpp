/*
 * Caps one weight in each flagged floor record and deals the excess in equal shares to the
 * record's other positive weights. The call operator takes the column and both caps from the
 * configuration, and without a column leaves the table alone.
 */
#include "game_data/floor_weights.h"

#include "game_data/bt_config.h"
#include "game_data/static_tables.h"

namespace tobiro::data {

void cap_floor_weights(info::floorinf_t* first, info::floorinf_t* last, std::int32_t column, float cap_a, float cap_b)
{
  if (column < 1 || column > 16) return;
  const std::size_t k = static_cast<std::size_t>(column - 1);
  for (info::floorinf_t* f = first; f != last; ++f) {
    if ((f->flags & 0x03) == 0) continue;
    const float cap = (f->flags & 0x02) ? cap_b : cap_a;
    const float w = f->weights[k];
    // Written as a negation so that a NaN weight is skipped too.
    if (!(w > cap)) continue;
    // Starts at -1 to leave out the capped column, which the loop counts as well. With cap 50,
    // weights 80, 10, 10 give n = 2 and share 15, so 50, 25, 25.
    int n = -1;
    for (float x : f->weights)
      if (x > 0.0f) ++n;
    if (n < 1) continue;
    const float share = (w - cap) / static_cast<float>(n);
    for (std::size_t i = 0; i < 16; ++i)
      if (i != k && f->weights[i] > 0.0f) f->weights[i] += share;
    f->weights[k] = cap;
  }
}

}  // namespace tobiro::data

namespace tobiro::info {

void floor_modify_t::operator()(floorinf_t* first, floorinf_t* last) const
{
  const data::config_value_t* column = data::bt_config_get(data::config_floor_weight_column);
  if (!column) return;
  const float cap_a = data::bt_config_float_or(data::config_floor_weight_cap_a, 1.0f);
  const float cap_b = data::bt_config_float_or(data::config_floor_weight_cap_b, 1.0f);
  data::cap_floor_weights(first, last, column->as_int(0), cap_a, cap_b);
}

}  // namespace tobiro::info

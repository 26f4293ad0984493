/*
 * Collects youkon steps for one valet in deltas and writes them in one go. step asks
 * increase_error or decrease_error before it touches deltas, and cost and apply read what has
 * gathered there. Until apply runs, the valet, the pool and the money are unchanged.
 */
#include "camp/valets/youkon_distribution.h"

#include <algorithm>
#include <cstdint>

#include "game_data/bt_config.h"
#include "game_data/saturate.h"
#include "game_data/store/valet_growth.h"
#include "game_data/store/value_tables.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kFirstNotice = 157;

}  // namespace

std::int32_t youkon_distribution_t::limit() { return data::bt_config_int_or(data::config_valet_youkon_limit, 50); }

std::int32_t youkon_distribution_t::pending_sum() const { return deltas[1] + deltas[2] + deltas[3]; }

std::int32_t youkon_distribution_t::total() const
{
  return data::saturating_add(data::valet_youkon(valet, 4), pending_sum());
}

youkon_distribution_t::error_t youkon_distribution_t::increase_error() const
{
  // The pool is tested first, so a short pool is the answer even when the limit is reached too.
  // With 10 pending, a pool of 12 is short, since 15 would be needed.
  if (data::player_youkon() < pending_sum() + kStep) return pool_short;
  // Reaching the limit exactly is allowed: with a limit of 50, a total of 45 passes and 46 does
  // not. The sum is 64-bit because total can already stand at the largest 32-bit value.
  if (std::int64_t{total()} + kStep > limit()) return at_limit;
  return allowed;
}

youkon_distribution_t::error_t youkon_distribution_t::decrease_error(std::int32_t row) const
{
  const std::int32_t kind = row + 1;
  // A step down takes back pending youkon only; what the valet already holds cannot be lowered
  // here.
  if (deltas[static_cast<std::size_t>(kind)] >= kStep) return allowed;
  return data::valet_youkon(valet, kind) >= 1 ? nothing_pending : none_held;
}

bool youkon_distribution_t::step(std::int32_t row, std::int32_t direction)
{
  if (row < 0 || row > 2) return false;
  if ((direction > 0 ? increase_error() : decrease_error(row)) != allowed) return false;
  deltas[static_cast<std::size_t>(row + 1)] += direction > 0 ? kStep : -kStep;
  return true;
}

std::int32_t youkon_distribution_t::cost() const
{
  const data::valet_t* record = data::find_valet_for_reading(valet);
  if (!record) return 0;
  std::int64_t sum = 0;
  for (std::int32_t kind = 1; kind <= 3; ++kind) {
    const std::int32_t change = deltas[static_cast<std::size_t>(kind)];
    if (change != 0)
      sum += data::set_youkon_price(*record, kind,
                                    data::saturating_add(record->youkon[static_cast<std::size_t>(kind)], change));
  }
  return static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
}

void youkon_distribution_t::apply()
{
  // Priced before any value is written, because cost adds the pending changes to the values the
  // record holds at that moment.
  const std::int32_t price = cost();
  // The pool pays for what the values took after their limits, so no
  // youkon is lost when a value could not take all of its change.
  std::int32_t gained = 0;
  for (std::int32_t kind = 1; kind <= 3; ++kind) {
    const std::int32_t change = deltas[static_cast<std::size_t>(kind)];
    if (change == 0) continue;
    gained = data::saturating_add(
        gained, data::set_valet_youkon(valet, kind, data::saturating_add(data::valet_youkon(valet, kind), change)));
  }
  data::share_youkon(valet);
  if (gained != 0) data::set_youkon(data::saturating_add(data::player_youkon(), -gained));
  data::set_integer_value(data::money_entry,
                          std::max(0, data::saturating_add(data::get_integer_value(data::money_entry), -price)));
  deltas = {};
}

// Error 1 gives text 158 and error 4 gives 161.
std::int32_t distribution_notice(std::int32_t error) { return kFirstNotice + error; }

}  // namespace tobiro::camp

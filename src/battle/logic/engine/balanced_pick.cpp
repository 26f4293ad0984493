/*
 * Chooses between use and skip by weight, correcting each draw by the balance carried in the
 * memory.
 */
#include "battle/logic/engine/balanced_pick.h"

#include <algorithm>
#include <cmath>

#include "game_data/store/random_draws.h"

namespace tobiro::battle::logic {

bool balanced_pick(std::int32_t& memory, double use_weight, double skip_weight, Xorshift::xorshift_t<64>& stream)
{
  const bool may_use = use_weight > 0.0;
  const bool may_skip = skip_weight > 0.0;
  if (!may_use || !may_skip) return may_use;
  const double share = use_weight / (use_weight + skip_weight);
  const double carried = std::clamp(memory / 1000.0, -1.0, 1.0);
  const bool use = Xorshift::xorshift64_canonical(stream) < share + carried;
  // With weights 1 and 3 and memory 0, a use stores -750; the next three calls must then skip,
  // storing -500, -250 and 0.
  memory = std::int32_t(std::lround(std::clamp(carried + share - (use ? 1.0 : 0.0), -1.0, 1.0) * 1000.0));
  return use;
}

}  // namespace tobiro::battle::logic

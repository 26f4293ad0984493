/*
 * Keeps both values in function-local statics, built on first call, so callers share and edit one
 * object.
 */
#include "battle/logic/actions/pending_reactions.h"

namespace tobiro::battle::logic {

std::deque<pending_reaction_t>& pending_reactions()
{
  static std::deque<pending_reaction_t> queue;
  return queue;
}

std::weak_ptr<unit::unit_t>& last_attacker()
{
  static std::weak_ptr<unit::unit_t> attacker;
  return attacker;
}

}  // namespace tobiro::battle::logic

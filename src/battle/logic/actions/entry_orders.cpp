/*
 * Builds the one-line text descriptions of the entry orders from their fields, changing nothing.
 */
#include "battle/logic/actions/entry_orders.h"

#include <cstdio>

namespace tobiro::battle::act {

std::string release_token_so::describe() const { return "release token"; }

std::string add_valet_cockpit_so::describe() const
{
  // snprintf cuts a longer line at 159 characters, so the text is always terminated.
  char text[160];
  std::snprintf(text, sizeof text, "valet panel %d record %d level %d hp %g of %g key %u%s", unit_id, record_id, level,
                hp, max_hp, roster_key, entry_flag ? " flagged" : "");
  return text;
}

std::string add_actor_so::describe() const
{
  char text[160];
  // The suffix " held" tells that the order still has a token.
  std::snprintf(text, sizeof text, "actor %d appearance %d flag %d hp %g of %g%s", unit_id, appearance, flag, hp,
                max_hp, token ? " held" : "");
  return text;
}

std::string unit_effect_so::describe() const
{
  return "effect " + std::to_string(effect) + " on " + std::to_string(unit_id);
}

}  // namespace tobiro::battle::act

/*
 * Renders a consumption as one line of text, leaving out the MP, TP and DP gauges that were not
 * charged.
 */
#include "battle/logic/engine/consumption_suborder.h"

#include <string>

namespace tobiro::battle::act {

std::string consumption_so::describe() const
{
  std::string text = "consumed " + std::to_string(unit_id);
  if (mp != INT_MIN) text += " mp " + std::to_string(mp) + "/" + std::to_string(mp_max);
  if (tp != INT_MIN) text += " tp " + std::to_string(tp) + "/" + std::to_string(tp_max);
  // NaN compares unequal even to itself, so the unset mark has to be tested with isnan. DP values
  // are printed with their fraction cut off.
  if (!std::isnan(dp))
    text += " dp " + std::to_string(static_cast<std::int32_t>(dp)) + "/" +
            std::to_string(static_cast<std::int32_t>(dp_max));
  if (entries)
    for (const action_entry_t& e : *entries) text += " warn " + std::to_string(e.kind);
  return text;
}

}  // namespace tobiro::battle::act

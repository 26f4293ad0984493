// Records what the standard condition presentation would show: the
// conditions a unit gained and lost, leaving out the announced ones.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/logic/actions/condition_presentation.h"
#include "battle/unit/unit_base.h"

namespace battle_kit {

// Compares the ids a unit held before with those it holds at the call, and appends one line per
// call to a public vector. A call with nothing to show still leaves its line.
class recording_condition_presentation_t : public tobiro::battle::logic::condition_presentation_t {
 public:
  void present_changes(tobiro::battle::act::action_t&, tobiro::battle::unit::unit_t& unit,
                       const std::vector<std::int32_t>& before, const std::vector<std::int32_t>& announced) override
  {
    std::vector<std::int32_t> now = unit.condition_ids();
    // Gained ids come out in ascending order thanks to this sort; lost ids keep the order of
    // before.
    std::sort(now.begin(), now.end());
    std::string line = "changes " + std::to_string(unit.id);
    // Only presence counts: before {0x1f} and now {0x1f, 0x20} on unit 3 give "changes 3 +20".
    for (const std::int32_t id : now)
      if (!std::count(before.begin(), before.end(), id) && !std::count(announced.begin(), announced.end(), id))
        line += " +" + hex(id);
    for (const std::int32_t id : before)
      if (!std::count(now.begin(), now.end(), id) && !std::count(announced.begin(), announced.end(), id))
        line += " -" + hex(id);
    lines.push_back(line);
  }

  std::vector<std::string> lines;

 private:
  static std::string hex(std::int32_t id)
  {
    // Eight hex digits and the terminator fit; -1 prints as ffffffff.
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(id));
    return text;
  }
};

}  // namespace battle_kit

// The effect records of a skill in the order its use makes their actions.
#pragma once

#include <vector>

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::battle::logic {

// The records of a use in creation order: the extra records (skill id with
// bit 23) flagged 0x2000, the skill's own record, the other extras; each
// group in file order.
std::vector<const info::skillinf_t*> skill_effect_records(const info::skillinf_t& skill);

}  // namespace tobiro::battle::logic

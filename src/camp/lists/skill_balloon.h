// What the skill lists put in the help balloon for a skill row: the skill's
// description and the cells its use would reach.
#pragma once

#include <cstdint>
#include <memory>

#include "camp/lists/itemlike.h"

namespace tobiro::data {
struct shortcut_key_t;
}

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::camp {

// Appends the description when the camp has a balloon and answers its
// token (empty without a balloon).
std::shared_ptr<void> append_skill_description(system_t& system, parts_t& parts, std::int32_t skill_id,
                                               const data::shortcut_key_t& key, const info::skillinf_t* record);
// Appends the target cells of a skill that has a record.
void append_skill_targets(system_t& system, parts_t& parts, const info::skillinf_t* record);

}  // namespace tobiro::camp

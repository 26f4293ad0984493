// What an item use adds to the presentation of its order once its actions
// have run.
#pragma once

#include "battle/logic/skill_use.h"

namespace tobiro::data {
struct item_t;
}

namespace tobiro::battle::gateway {

using logic::suborder_hook_t;

// A log line of battle text 106 naming both items (the first fills the
// text's first item place, the second its second); nothing when the text
// comes out empty. The hook keeps its own copies of the items.
suborder_hook_t item_names_log(const data::item_t& first, const data::item_t& second);

}  // namespace tobiro::battle::gateway

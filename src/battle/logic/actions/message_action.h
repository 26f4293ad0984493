// A battle-log text of the skill's choosing, with tags that other code
// registered for the user and what it uses (an item's name, say) filled in.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "battle/logic/actions/action.h"

namespace tobiro::data {
struct item_t;
}

namespace tobiro::battle::logic {

class message_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  bool before_compute(targets_t& targets) override;
};

// A value waiting to fill one tag of a message text.
struct message_tag_t {
  std::int32_t owner_id = 0;    // top byte 0: a unit's data id, 0x20: an object id
  std::int32_t subject_id = 0;  // top byte 2..8: an item id, 0x10: a skill id
  std::int32_t tag_kind = 0;    // a bt_tag_kind
  std::u16string colour;
  std::u16string text;
};

// Keyed by the time of registration in seconds.
using message_tag_registry_t = std::multimap<double, message_tag_t>;
message_tag_registry_t& message_tag_registry();

// Registers the item's name for the text of the item's skill.
void register_item_tag(std::int32_t owner_id, std::int32_t subject_id, const data::item_t* item);

// The log variant a record's number asks for: 0..8 as they are, any other
// number the plain variant 5.
std::int32_t message_log_variant(std::int32_t requested);

}  // namespace tobiro::battle::logic

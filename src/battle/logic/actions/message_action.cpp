/*
 * Builds one log line from the text whose key is the record's first parameter and queues it as a
 * suborder. Values for its tags wait in a process-wide registry, filled by register_item_tag, so
 * they must be registered before before_compute runs. That method walks the entire registry, uses
 * up the tags matching its user and use, and drops expired ones on the way.
 */
#include "battle/logic/actions/message_action.h"

#include "battle/logic/actions/use_order.h"
#include "battle/logic/skill_use.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/item_names.h"
#include "game_data/text/bt_text.h"
#include "platform/clock.h"

namespace tobiro::battle::logic {

namespace {

// Tags no message of their owner took are dropped after this long.
constexpr double tag_lifetime = 30.0;

// The cast to unsigned comes before the shift so that a negative id does not smear its sign:
// 0x20000005 gives 0x20.
std::uint32_t top_byte(std::int32_t id) { return static_cast<std::uint32_t>(id) >> 24; }

bool names_user(std::int32_t owner_id, const unit::unit_t& user)
{
  switch (top_byte(owner_id)) {
    case 0:
      return user.second_id == owner_id;
    case 0x20:
      return user.id == owner_id;
    default:
      return false;
  }
}

bool names_use(std::int32_t subject_id, const skill_use_t* use, const info::skillinf_t& record)
{
  const std::uint32_t top = top_byte(subject_id);
  if (top >= 2 && top <= 8) return use && use->item_id == subject_id;
  if (top == 0x10) return record.skill_id == subject_id;
  return false;
}

}  // namespace

message_tag_registry_t& message_tag_registry()
{
  static message_tag_registry_t registry;
  return registry;
}

void register_item_tag(std::int32_t owner_id, std::int32_t subject_id, const data::item_t* item)
{
  if (!item) return;
  const wstring_t name = data::display_name(*item, data::short_name_style);
  message_tag_registry().emplace(
      GetPreciseTime(), message_tag_t{owner_id, subject_id, bt_tag_item, bt_colour_item, std::u16string(name.view())});
}

std::int32_t message_log_variant(std::int32_t requested) { return requested >= 0 && requested <= 8 ? requested : 5; }

bool message_t::before_compute(targets_t&)
{
  // Returns before the registry is walked, so a record without a text neither uses nor expires
  // tags.
  if (record->first_param == 0) return true;
  bt_message_t line = bt_text_plain(static_cast<std::uint32_t>(record->first_param));
  const double now = GetPreciseTime();
  message_tag_registry_t& registry = message_tag_registry();
  for (auto it = registry.begin(); it != registry.end();) {
    const message_tag_t& tag = it->second;
    // Matching is tested before age, so a tag for this use is filled in however old it is. Without
    // a user tags can only expire: at time 100 those stamped 70 or earlier go.
    if (user && names_user(tag.owner_id, *user->unit) && names_use(tag.subject_id, use, *record)) {
      bt_text_replace_tag(line, tag.tag_kind, tag.text.c_str(), tag.colour.empty() ? nullptr : tag.colour.c_str());
      it = registry.erase(it);
    } else if (it->first <= now - tag_lifetime) {
      it = registry.erase(it);
    } else {
      ++it;
    }
  }
  if (user) unit::unit_message_name(line, *user->unit);
  order->push_suborder(std::make_unique<act::show_log_t>(message_log_variant(record->int_params[1]), line.body));
  return true;
}

}  // namespace tobiro::battle::logic

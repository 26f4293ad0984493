/*
 * Both actions edit the game data's item section and ignore the targets passed in. Each matches an
 * item's owner with the id of the user's record, changes the item through the store, invalidates
 * the player cache when something changed and pushes a log line naming the item. Refining stops at
 * the first match, while appending goes through the whole list.
 */
#include "battle/logic/actions/refine_actions.h"

#include "battle/logic/skill_use.h"
#include "battle/system/record_in_effect.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/camp_item_operations.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_names.h"
#include "game_data/store/item_rolls.h"
#include "game_data/store/player_passives.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t text_refined = 104;
constexpr std::int32_t text_cursed_append = 86;
constexpr std::int32_t text_attribute_append = 105;
constexpr std::int32_t text_append = 106;
constexpr std::int32_t weapon_type = 7;

std::int32_t race_of(const unit::unit_t& unit)
{
  const info::unitinf_t* record = record_in_effect(unit);
  return record ? record->id : 0;
}

// The unit wearing the entry; stacks belong to nobody.
std::int32_t owner_of(const data::item_t& item) { return item.individual() ? item.owner_or_count : 0; }

std::int32_t level_of(const data::item_t& item) { return item.individual() ? item.level_or_rot.level : 0; }

bt_message_t item_message(std::int32_t text, const data::item_t& item)
{
  bt_message_t message = bt_text_plain(static_cast<std::uint32_t>(text));
  data::append_name(item, message);
  return message;
}

}  // namespace

bool refine_t::before_compute(targets_t&)
{
  const std::int32_t race = race_of(*user->unit);
  const data::item_list_t& seen = data::item_section_get(data::game_data_store().items);
  std::size_t index = seen.items.size();
  for (std::size_t i = 0; i < seen.items.size(); ++i) {
    const data::item_t& item = seen.items[i];
    if (item.record && item.record->type == record->int_params[0] && owner_of(item) == race) {
      index = i;
      break;
    }
  }
  // The index still equals the list size when nothing matched, so the action reports false before
  // any change.
  if (index == seen.items.size()) return false;
  const std::int32_t old_level = level_of(seen.items[index]);
  data::change_item_level(data::game_data_store().items, static_cast<std::int32_t>(index), record->first_param);
  // The change goes through the store by index, so the item is read again to learn the level it
  // reached. The log shows that measured difference, such as 2 for a rise from 3 to 5, rather than
  // first_param.
  const data::item_t& item = data::item_section_get(data::game_data_store().items).items[index];
  const std::int32_t new_level = level_of(item);
  // A lowered level also makes the cache stale; only a rise gets a log line.
  if (new_level != old_level) data::invalidate_player_cache();
  if (new_level > old_level) {
    bt_message_t message = item_message(text_refined, item);
    order->push_show_log<4>(bt_message_put_num(message, new_level - old_level).body);
  }
  return true;
}

bool append_t::before_compute(targets_t&)
{
  // A zero here switches the append off, yet the action still reports true, as it does when no
  // weapon matches.
  if (record->int_params[0] == 0) return true;
  const std::int32_t race = race_of(*user->unit);
  const std::int32_t append = record->first_param;
  data::item_list_t& list = data::item_section_for_change(data::game_data_store().items);
  for (data::item_t& item : list.items) {
    if (!item.record || item.record->type != weapon_type || owner_of(item) != race) continue;
    // A weapon that does not take the append is passed over without a log line, and the loop goes
    // on to the next one.
    if (!data::add_append(item, append)) continue;
    data::invalidate_player_cache();
    const std::int32_t text = append == data::append_code_curse       ? text_cursed_append
                              : append == data::append_code_attribute ? text_attribute_append
                                                                      : text_append;
    order->push_show_log<4>(item_message(text, item).body);
  }
  return true;
}

}  // namespace tobiro::battle::logic

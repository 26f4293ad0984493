/*
 * Reveals the true names of unidentified items in the party's item section of the game data store.
 * Both ways of appraising pass through is_hit, which remembers its roll per unit, and both put
 * each revealed id in appraised_items and write a log line. The free functions need no action:
 * they work on the items' flags and on what is known of the kind.
 */
#include "battle/logic/actions/appraise_action.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/logic/actions/action_streams.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/unit_view.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_names.h"
#include "game_data/store/item_rolls.h"
#include "game_data/store/random_draws.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t text_appraised = 103;
constexpr std::int32_t text_nothing_to_appraise = 152;
constexpr std::int32_t text_appraisal_failed = 153;

void identify(data::item_t& item)
{
  item.flags = (item.flags & ~data::item_flag_unidentified) | data::item_flag_identified;
}

bool any_unidentified(const data::item_list_t& list)
{
  return std::any_of(list.items.begin(), list.items.end(), unidentified_item);
}

void log_appraised(act::action_t& order, const data::item_t& item)
{
  bt_message_t message = bt_text_plain(text_appraised);
  order.push_show_log<4>(data::append_name(item, message).body);
}

}  // namespace

bool unidentified_item(const data::item_t& item) { return item.id == 0 || !item.is_identified(); }

void mark_items_appraised(data::item_list_t& list, std::int32_t id)
{
  if (id == 0) return;
  for (data::item_t& item : list.items)
    if (item.id == id) identify(item);
}

bool identify_item_everywhere(std::int32_t id)
{
  if (id == 0) return false;
  mark_items_appraised(data::item_section_for_change(data::game_data_store().items), id);
  return data::identify_item_kind(id);
}

bool appraise_t::whole_mode() const { return std::isnan(record->real_params[0]); }

// The checks before the memo run on each call, so a unit that has since fallen is no longer hit.
// The chance itself is rolled once per unit, and whole mode never rolls.
bool appraise_t::is_hit(combatant_t& target)
{
  const unit::unit_t& unit = *target.unit;
  if (unit.hp() < 1.0 || has_object_flag(unit)) return false;
  if (!whole_mode() && !any_unidentified(data::item_section_get(data::game_data_store().items))) return false;
  if (const auto memo = hits.find(&unit); memo != hits.end()) return memo->second != 0;
  const bool hit = whole_mode() || Xorshift::chance(record->real_params[0], side_stream(target.side));
  hits[&unit] = hit ? 1 : 0;
  return hit;
}

bool appraise_t::apply(act::subject_t& subject, combatant_t& target)
{
  if (whole_mode()) {
    if (subject.state < 2 || !is_hit(target)) return false;
    data::item_list_t& list = data::item_section_for_change(data::game_data_store().items);
    for (data::item_t& item : list.items) {
      // Items of id 0 count as unidentified whatever their flags, so they are logged here while
      // their flags stay as they are.
      if (!unidentified_item(item)) continue;
      appraised_items->insert(item.id);
      if (item.id != 0) identify(item);
      log_appraised(*order, item);
    }
    return true;
  }
  const data::item_list_t& seen = data::item_section_get(data::game_data_store().items);
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < seen.items.size(); ++i)
    if (unidentified_item(seen.items[i])) candidates.push_back(i);
  if (candidates.empty()) {
    order->push_show_log<4>(bt_text_plain(text_nothing_to_appraise).body);
    return false;
  }
  // Both ends of the draw are inclusive, hence the size less 1, and the empty case must have
  // returned already. With unidentified items at indexes 1 and 4, a draw of 1 picks index 4.
  // Drawing before the hit test moves the pick stream on even when the appraisal then fails.
  const std::size_t picked =
      candidates[std::size_t(draw_uniform_int(pick_stream(), 0, std::int32_t(candidates.size()) - 1))];
  if (subject.state < 2 || !is_hit(target)) {
    order->push_show_log<4>(bt_text_plain(text_appraisal_failed).body);
    return false;
  }
  data::item_list_t& list = data::item_section_for_change(data::game_data_store().items);
  data::item_t& item = list.items[picked];
  appraised_items->insert(item.id);
  if (item.id != 0) {
    identify(item);
    // Duplicates of the picked item are revealed with it, under a single log line.
    mark_items_appraised(list, item.id);
  }
  log_appraised(*order, item);
  return true;
}

}  // namespace tobiro::battle::logic

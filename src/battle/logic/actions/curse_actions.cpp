/*
 * Sets and clears the cursed flag of worn inventory items. curse_t settles in is_hit whether a
 * target is affected, and apply then changes either everything the target wears or one drawn item,
 * depending on whether the record's first real parameter is a number. decurse_t uses neither
 * targets nor rolls and works once on the user's own items. Items are picked by index through the
 * reading accessor and changed through the writing one; estimate_curse applies the same wearing
 * rule without changing anything.
 */
#include "battle/logic/actions/curse_actions.h"

#include <climits>
#include <cmath>
#include <vector>

#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/estimate_answers.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/unit_view.h"
#include "battle/system/record_in_effect.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_names.h"
#include "game_data/store/random_draws.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t text_item_cursed = 86;
constexpr std::int32_t text_unit_cursed = 87;
constexpr std::int32_t text_item_lifted = 88;
constexpr std::int32_t text_unit_lifted = 89;
constexpr std::int32_t text_nothing_cursed = 150;
constexpr std::int32_t text_curse_holds = 151;
constexpr std::int32_t reaction_cursed = 13;

// The id an inventory item names as the unit wearing it.
std::int32_t wearer_id(const unit::unit_t& unit)
{
  const info::unitinf_t* record = record_in_effect(unit);
  return record ? record->id : 0;
}

// The owner field of a stackable item is its count, so without the individual check a stack of 12
// would pass for gear worn by unit record 12. A wearer of 0 stands for none and matches nothing.
bool worn_by(const data::item_t& item, std::int32_t wearer)
{
  return item.individual() && wearer != 0 && item.owner_or_count == wearer;
}

bool cursing(const info::skillinf_t& record) { return record.first_param != 0; }
// A chance of 0 is a number and still means single mode; only NaN selects the whole mode.
bool single_mode(const info::skillinf_t& record) { return !std::isnan(record.real_params[0]); }

const data::item_list_t& inventory() { return data::item_section_get(data::game_data_store().items); }
data::item_list_t& inventory_for_change() { return data::item_section_for_change(data::game_data_store().items); }

// Worn items whose cursed flag is `cursed`: the wearer's own, or anybody's
// when the wearer has none.
std::vector<std::size_t> candidates(std::int32_t wearer, bool cursed)
{
  const std::vector<data::item_t>& items = inventory().items;
  std::vector<std::size_t> own;
  std::vector<std::size_t> anyone;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const data::item_t& item = items[i];
    if (!item.equipped() || item.cursed() != cursed) continue;
    anyone.push_back(i);
    if (worn_by(item, wearer)) own.push_back(i);
  }
  return own.empty() ? anyone : own;
}

// Wearer 0 leaves the own list empty, so the answer covers items worn by anyone.
bool anybody_wears(bool cursed) { return !candidates(0, cursed).empty(); }

void log_line(act::action_t& order, bt_message_t& message) { order.push_show_log<4>(message.body); }

void log_unit(act::action_t& order, std::int32_t text, const unit::unit_t& unit)
{
  bt_message_t message = bt_text_plain(static_cast<std::uint32_t>(text));
  unit::unit_message_name(message, unit);
  log_line(order, message);
}

void log_item(act::action_t& order, std::int32_t text, const data::item_t& item)
{
  bt_message_t message = bt_text_plain(static_cast<std::uint32_t>(text));
  data::append_name(item, message);
  log_line(order, message);
}

// The list must not be empty, or the range would run from 0 to -1; both callers return earlier in
// that case.
std::size_t pick_one(const std::vector<std::size_t>& among)
{
  const std::int32_t last = static_cast<std::int32_t>(among.size()) - 1;
  return among[static_cast<std::size_t>(draw_uniform_int(pick_stream(), 0, last))];
}

}  // namespace

bool curse_t::is_hit(combatant_t& target)
{
  const unit::unit_t& unit = *target.unit;
  if (unit.hp() < 1.0 || has_object_flag(unit)) return false;
  if (cursing(*record) && unit.has_passive(info::passive_curse_ward)) return false;
  // A single curse needs an uncursed worn item somewhere, a single lift a
  // cursed one.
  if (single_mode(*record) && !anybody_wears(!cursing(*record))) return false;
  // The roll is kept per unit, so that apply asking again gets the same answer and takes no second
  // draw from the side's stream. The checks above run anew on each call and can still turn a
  // remembered hit into a miss.
  if (const auto memo = hits.find(&unit); memo != hits.end()) return memo->second != 0;
  if (!single_mode(*record)) return true;
  const bool hit = Xorshift::chance(record->real_params[0], side_stream(target.side));
  hits[&unit] = hit ? 1 : 0;
  return hit;
}

bool curse_t::apply(act::subject_t& subject, combatant_t& target)
{
  if (!single_mode(*record)) return apply_whole(subject, target);
  return cursing(*record) ? curse_one(subject, target) : lift_one(subject, target);
}

bool curse_t::apply_whole(act::subject_t& subject, combatant_t& target)
{
  if (subject.state < 2 || !is_hit(target)) return false;
  const bool curse = cursing(*record);
  const std::int32_t wearer = wearer_id(*target.unit);
  for (data::item_t& item : inventory_for_change().items)
    if (worn_by(item, wearer))
      item.flags = curse ? item.flags | data::item_flag_cursed : item.flags & ~data::item_flag_cursed;
  log_unit(*order, curse ? text_unit_cursed : text_unit_lifted, *target.unit);
  if (curse && use && use->cost_word != 0) subject.reactions.push_back(reaction_cursed);
  return true;
}

bool curse_t::lift_one(act::subject_t& subject, combatant_t& target)
{
  const std::vector<std::size_t> among = candidates(wearer_id(*user->unit), true);
  if (among.empty()) {
    bt_message_t message = bt_text_plain(text_nothing_cursed);
    log_line(*order, message);
    return false;
  }
  // The item is drawn before the hit test, so that a miss can name the item whose curse holds; a
  // miss therefore uses up a pick as well.
  const std::size_t picked = pick_one(among);
  if (subject.state < 2 || !is_hit(target)) {
    log_item(*order, text_curse_holds, inventory().items[picked]);
    return false;
  }
  data::item_t& item = inventory_for_change().items[picked];
  item.flags &= ~data::item_flag_cursed;
  log_item(*order, text_item_lifted, item);
  return true;
}

bool curse_t::curse_one(act::subject_t& subject, combatant_t& target)
{
  const std::vector<std::size_t> among = candidates(wearer_id(*user->unit), false);
  if (among.empty()) return false;
  // Drawn before the hit test as in lift_one, so hit and miss both use a pick, though a miss logs
  // nothing here.
  const std::size_t picked = pick_one(among);
  if (subject.state < 2 || !is_hit(target)) return false;
  data::item_t& item = inventory_for_change().items[picked];
  item.flags |= data::item_flag_cursed;
  log_item(*order, text_item_cursed, item);
  if (use && use->cost_word != 0) subject.reactions.push_back(reaction_cursed);
  return true;
}

bool decurse_t::before_compute(targets_t&)
{
  const unit::unit_t& unit = *user->unit;
  const std::int32_t wearer = wearer_id(unit);
  std::vector<data::item_t>& items = inventory_for_change().items;
  // INT_MIN means all item types: one line names the unit, even when nothing was cursed. A named
  // type gets one line per item freed, and none when no item matches.
  if (record->first_param == INT_MIN) {
    for (data::item_t& item : items)
      if (worn_by(item, wearer)) item.flags &= ~data::item_flag_cursed;
    log_unit(*order, text_unit_lifted, unit);
    return true;
  }
  for (data::item_t& item : items) {
    if (!item.cursed() || !worn_by(item, wearer) || !item.record || item.record->type != record->first_param) continue;
    item.flags &= ~data::item_flag_cursed;
    log_item(*order, text_item_lifted, item);
  }
  return true;
}

std::int32_t estimate_curse(const unit::unit_t&, const unit::unit_t& candidate, const info::skillinf_t& record,
                            std::int32_t)
{
  // Units with type bit 0x01 are judged by their gear only for cursing; lifting counts as working
  // without a look at the items. Of the other units, those with bit 0x02 fail.
  if (candidate.type_word() & 0x01) {
    if (!cursing(record)) return estimate_works;
    const std::int32_t wearer = wearer_id(candidate);
    for (const data::item_t& item : inventory().items)
      if (worn_by(item, wearer) && !item.cursed()) return estimate_works;
    return estimate_fails;
  }
  return (candidate.type_word() & 0x02) ? estimate_fails : estimate_works;
}

}  // namespace tobiro::battle::logic

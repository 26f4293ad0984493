/*
 * Moves one item from a victim to the thief, in a direction set by which of them is on the enemy
 * side. is_hit decides whether a theft can succeed, and apply asks it again before branching to
 * the party or the enemy path. The party path removes an item from the shared inventory first and
 * puts it back if the handover fails; the enemy path does the same with an item the enemy carried.
 * The AI scores targets with the same two checks that is_hit uses, steal_possible and
 * steal_target_has_loot. Picks from the party and from floor loot draw on the shared theft stream.
 */
#include "battle/logic/actions/steal_action.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/appraise_action.h"
#include "battle/logic/actions/attack_params.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/unit_view.h"
#include "battle/system/battle_system.h"
#include "battle/system/floor_loot.h"
#include "battle/system/record_in_effect.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "foundation/log.h"
#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/configured_draws.h"
#include "game_data/store/dungeon_section.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_names.h"
#include "game_data/store/item_rolls.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/random_draws.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t text_stolen_by_enemy = 92;
constexpr std::int32_t text_item_taken = 154;
constexpr std::int32_t text_theft_failed = 179;
constexpr std::int32_t class_only_item = 0x21000060;
constexpr double worn_weight = 20.0;
constexpr std::int32_t theft_turns = 10;

constexpr std::array<std::pair<std::int32_t, double>, 12> theft_weights{{
    {0x21000020, 3.0},
    {0x21000021, 3.0},
    {0x21000022, 3.0},
    {0x21000023, 3.0},
    {0x21000024, 3.0},
    {0x21000030, 6.0},
    {0x21000040, 10.0},
    {0x21000060, 20.0},
    {0x21000061, 10.0},
    {0x21000062, 1.0},
    {0x21000063, 10.0},
    {0x21000050, 3.0},
}};

// Classes of the items found on an enemy; a class listed twice is found
// twice as often.
constexpr std::array<std::int32_t, 13> theft_loot_classes{
    0x21000020, 0x21000021, 0x21000022, 0x21000023, 0x21000024, 0x21000030, 0x21000030,
    0x21000040, 0x21000060, 0x21000061, 0x21000061, 0x21000062, 0x21000062,
};

// A zero low byte of the type word marks an enemy, so a unit with the 0x02 bit that is_valet_unit
// tests is never on the enemy side.
bool enemy_side(const unit::unit_t& unit) { return (unit.type_word() & 0xFFu) == 0; }
bool is_valet_unit(const unit::unit_t& unit) { return (unit.type_word() & 0x02u) != 0; }
bool bit9(const unit::unit_t& unit) { return (unit.type_word() & 0x200u) != 0; }

bool class_only(const info::unitinf_t* thief_record) { return thief_record && (thief_record->flags72 & 0x02); }

// An item without a record is refused for every thief. A thief whose record has the 0x02 flag
// accepts only class 0x21000060.
bool passes_class_filter(const data::item_t& item, const info::unitinf_t* thief_record)
{
  return item.record && (!class_only(thief_record) || item.record->race_id == class_only_item);
}

bool worn_cursed(const data::item_t& item) { return item.equipped() && item.cursed(); }

data::item_list_t& inventory_for_change() { return data::item_section_for_change(data::game_data_store().items); }
const data::item_list_t& inventory() { return data::item_section_get(data::game_data_store().items); }

// The kind was identified for good during this dungeon run.
bool kind_known(std::int32_t id)
{
  const data::appraisal_map_t& known = data::dungeon_section_get().appraisal.get();
  const auto it = known.find(id);
  return it != known.end() && it->second.magnitude == 2 && it->second.negative;
}

void identify_when_known(data::item_t& item)
{
  // The two flags are changed together, so the item does not end up both unidentified and
  // identified.
  if (unidentified_item(item) && kind_known(item.id))
    item.flags = (item.flags & ~data::item_flag_unidentified) | data::item_flag_identified;
}

void raise_theft_turns(unit::enemy_unit_t& thief)
{
  std::int32_t& turns = thief.ai_memory().after_theft_turns;
  // The larger value wins: a counter at 4 rises to 10, while one at 15 keeps its 15 turns.
  turns = std::max(turns, theft_turns);
}

// Shuffles the entries from the second on, then walks them with a draw
// below the total weight: the first entry heavier than what is left of the
// draw is taken (the last one when rounding leaves none).
std::size_t shuffled_weighted_pick(std::vector<std::pair<double, std::size_t>>& entries, action_stream_t& stream)
{
  for (std::size_t i = 1; i < entries.size(); ++i) {
    // The upper bound is included, so an entry can also stay where it is.
    const auto j = std::size_t(draw_uniform_int(stream, 0, std::int32_t(i)));
    if (j != i) std::swap(entries[i], entries[j]);
  }
  double total = 0.0;
  for (const auto& e : entries) total += e.first;
  // With weights 3, 20 and 10 in that order and a draw of 0.5, r starts at 16.5. The 3 is not
  // above it and leaves 13.5; the 20 is, so the second entry is taken.
  double r = xorshift32_canonical(stream.state) * total;
  for (const auto& e : entries) {
    if (e.first > r) return e.second;
    r -= e.first;
  }
  // This needs at least one entry. Both callers return earlier when their list is empty.
  return entries.back().second;
}

void log_item(act::action_t& order, std::int32_t text, const data::item_t& item)
{
  bt_message_t message = bt_text_plain(std::uint32_t(text));
  order.push_show_log<4>(data::append_name(item, message).body);
}

void log_thief(act::action_t& order, std::int32_t text, const unit::unit_t& thief)
{
  bt_message_t message = bt_text_plain(std::uint32_t(text));
  order.push_show_log<4>(unit::unit_message_name(message, thief).body);
}

// Whether the list's stacks of the item's kind hold its whole count.
bool stacks_have_room(const data::item_list_t& list, const data::item_t& item)
{
  const std::int64_t limit = info::item_stack_limit(*item.record);
  // Starts at the item's count and falls by the free room of each matching stack. With a limit of
  // 10 and stacks of 8 and 9 the room is 3, so a count of 3 fits and 4 does not. A stack over the
  // limit counts as no room instead of raising the need.
  std::int64_t need = item.owner_or_count;
  for (const data::item_t& entry : list.items)
    if (entry.same_stack_kind(item)) need -= std::max<std::int64_t>(0, limit - entry.owner_or_count);
  return need <= 0;
}

data::item_t new_loot_item(const info::unitinf_t& record)
{
  data::item_t item(&record, 0);
  // Only stackable types get a count from the record; other types keep what the constructor gave
  // them.
  if (record.is_type_6_10_11()) item.set_count(record.initial_stack);
  data::roll_identified(item, data::current_roll_streams(), 0, 0);
  return item;
}

// An item the enemy is found carrying: by chance one of the floor's drops
// of a random class.
data::item_t found_loot(const system_t* system)
{
  action_stream_t& stream = theft_stream();
  // Without a configured value the chance is 0.1. A failed roll returns an empty item with id 0,
  // which the caller reads as nothing found.
  if (!Xorshift::chance(data::bt_config_double_or(data::config_loot_chance, 0.1), stream)) return {};
  const std::int32_t item_class =
      theft_loot_classes[std::size_t(draw_uniform_int(stream, 0, std::int32_t(theft_loot_classes.size()) - 1))];
  if (!system) return {};
  const auto candidates = floor_loot(*system, item_class);
  std::vector<std::pair<double, std::size_t>> entries;
  // Entries keep the index into candidates, because skipping unusable ones makes positions in the
  // two lists differ.
  for (std::size_t i = 0; i < candidates.size(); ++i)
    if (candidates[i].second && candidates[i].first > 0.0) entries.emplace_back(candidates[i].first, i);
  if (entries.empty()) return {};
  return new_loot_item(*candidates[shuffled_weighted_pick(entries, stream)].second);
}

// The configured item a valet may come away with.
data::item_t configured_loot(system_t* system)
{
  if (!system) return {};
  const std::int32_t id = data::bt_config_weighted_choice(data::configured_table::first, system->streams.ritem);
  const info::unitinf_t* record = id ? data::find_unitinf(id) : nullptr;
  // The configured id counts only if it names a known record of type 6 to 11; anything else yields
  // the empty item.
  if (!record || record->type < 6 || record->type > 11) return {};
  return data::item_t(record, 0);
}

}  // namespace

double theft_weight(std::int32_t item_class)
{
  // Classes missing from the table weigh 0. steal_from_party then leaves such an item out, unless
  // it is worn or the thief is limited to one class, as those cases do not consult this table.
  for (const auto& [cls, weight] : theft_weights)
    if (cls == item_class) return weight;
  return 0.0;
}

bool well_formed_item(const data::item_t& item)
{
  if (item.id == 0 || !item.record || item.record->id != item.id) return false;
  const std::int32_t type = item.type();
  // Individual items and stacks are told apart first, because owner_or_count is a count only for a
  // stack and may be 0 for an individual item.
  if (item.individual()) return type >= info::unit_type_weapon && type <= info::unit_type_accessory;
  return item.record->is_type_6_10_11() && item.owner_or_count >= 1;
}

bool steal_possible(const unit::unit_t& thief, const unit::unit_t& victim)
{
  if (has_object_flag(victim) || is_player_unit(thief) || is_valet_unit(victim)) return false;
  if (enemy_side(thief)) {
    const auto* enemy = dynamic_cast<const unit::enemy_unit_t*>(&thief);
    // An enemy thief must be carrying nothing, so one successful theft bars it from another while
    // it holds the item. Units with bit 9 are exempt from this.
    return enemy && (bit9(thief) || enemy->status().items.empty());
  }
  const data::item_list_t& list = inventory();
  // A thief from the party's side needs a free inventory slot, even if the loot could join an
  // existing stack.
  return list.items.size() < list.capacity;
}

bool steal_target_has_loot(const unit::unit_t& victim, const info::skillinf_t&, const info::unitinf_t* thief_record)
{
  if (!enemy_side(victim)) {
    const data::item_list_t& list = inventory();
    return std::any_of(list.items.begin(), list.items.end(), [&](const data::item_t& item) {
      // Worn cursed gear is ruled out here just as in steal_from_party, so a party holding nothing
      // else is not counted as having loot.
      return passes_class_filter(item, thief_record) && !worn_cursed(item);
    });
  }
  const auto* enemy = dynamic_cast<const unit::enemy_unit_t*>(&victim);
  if (!enemy) return false;
  const bool robbed = enemy->ai && enemy->ai->robbed;
  if (class_only(thief_record) && !robbed) return true;
  return enemy->any_item([&](const data::item_t& item) { return passes_class_filter(item, thief_record); });
}

std::int32_t steal_target_score(const unit::unit_t& thief, const unit::unit_t& victim, const info::skillinf_t& record,
                                bool flag)
{
  if (steal_possible(thief, victim) && steal_target_has_loot(victim, record, record_in_effect(thief))) return 0;
  return bit9(thief) && flag ? 2 : 1;
}

std::int32_t estimate_steal(const unit::unit_t& actor, const unit::unit_t& candidate, const info::skillinf_t& record,
                            std::int32_t)
{
  // The actor's own bit is passed as the flag, so a hopeless target scores 2 for an actor with bit
  // 9 and 1 for the others.
  return steal_target_score(actor, candidate, record, bit9(actor));
}

bool steal_t::is_hit(combatant_t& target)
{
  const unit::unit_t& victim = *target.unit;
  // This is asked afresh each time, ahead of the memo, because a theft changes the answer: an
  // enemy without bit 9 that has just received an item is refused on its next target.
  if (!steal_possible(*user->unit, victim)) return false;
  // The first verdict on marks and loot is kept per victim, so apply acts on the same result as an
  // earlier hit check even if the inventory has changed since.
  if (const auto memo = hits.find(&victim); memo != hits.end()) return memo->second != 0;
  const bool hit = !target.marks_set() && steal_target_has_loot(victim, *record, record_in_effect(*user->unit));
  hits[&victim] = hit ? 1 : 0;
  return hit;
}

bool steal_t::apply(act::subject_t& subject, combatant_t& target)
{
  if (subject.state < 2 || !is_hit(target)) return false;
  if (!enemy_side(*target.unit)) return steal_from_party(target);
  if (auto* enemy = dynamic_cast<unit::enemy_unit_t*>(target.unit.get())) return steal_from_enemy(target, *enemy);
  return false;
}

bool steal_t::steal_from_party(combatant_t& target)
{
  const unit::unit_t& thief = *user->unit;
  // The guard is tested here and not in is_hit, so a guarded victim still counts as hit and the
  // failure is logged.
  if (target.unit->has_passive(info::passive_theft_guard)) {
    log_thief(*order, text_theft_failed, thief);
    return false;
  }
  data::item_list_t& list = inventory_for_change();
  const bool only_class = class_only(record_in_effect(thief));
  std::vector<std::pair<double, std::size_t>> entries;
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const data::item_t& item = list.items[i];
    if (worn_cursed(item)) continue;
    if (only_class) {
      // Under the class limit every matching item is equally likely, worn or not.
      if (item.record && item.record->race_id == class_only_item) entries.emplace_back(1.0, i);
    } else if (item.equipped()) {
      // Worn gear gets a flat 20 whatever its class: beside a single loose item of weight 10 it is
      // taken two times in three.
      entries.emplace_back(worn_weight, i);
    } else if (item.record) {
      if (const double w = theft_weight(item.record->race_id); w > 0.0) entries.emplace_back(w, i);
    }
  }
  // The loot check ignores weights, so it can pass when every loose item has a class of weight 0.
  // The theft then fails at this point.
  if (entries.empty()) {
    log_thief(*order, text_theft_failed, thief);
    return false;
  }
  const std::size_t picked = shuffled_weighted_pick(entries, theft_stream());
  // The full original is kept because the removal, the cache handling and the possible return
  // below all depend on its count, position and worn state.
  const data::item_t original = list.items[picked];
  data::item_t copy = original;
  if (copy.individual())
    copy.owner_or_count = 0;
  else
    copy.set_count(1);
  // A stack of several loses one and keeps its slot; a last piece or an individual item leaves the
  // list. The return path below repeats this test on the original, so the two must stay in step.
  if (!original.individual() && original.owner_or_count > 1) {
    --list.items[picked].owner_or_count;
  } else {
    list.items.erase(list.items.begin() + std::ptrdiff_t(picked));
    // Removing worn gear makes the cached player data out of date, and putting it back does so
    // again.
    if (original.equipped()) data::invalidate_player_cache();
  }
  // Restoring by position relies on a failed handover leaving the inventory untouched, so that
  // picked still points to the same place.
  if (!give_stolen_item(target, copy, text_stolen_by_enemy)) {
    // The thief could not take it: it stays where it was.
    data::item_list_t& back = inventory_for_change();
    if (!original.individual() && original.owner_or_count > 1)
      ++back.items[picked].owner_or_count;
    else
      back.items.insert(back.items.begin() + std::ptrdiff_t(picked), original);
    if (original.equipped()) data::invalidate_player_cache();
    log_thief(*order, text_theft_failed, thief);
    return false;
  }
  return true;
}

// Each failing path returns before either the thief's items or the inventory is changed, which the
// caller needs for its rollback. The text given is used for an enemy thief only; other thieves log
// text_item_taken.
bool steal_t::give_stolen_item(combatant_t& target, const data::item_t& item, std::int32_t text)
{
  if (item.id == 0) return false;
  if (enemy_side(*user->unit)) {
    auto* thief = dynamic_cast<unit::enemy_unit_t*>(user->unit.get());
    if (!thief) return false;
    if (!well_formed_item(item)) {
      debug_log("a malformed item %d was not handed over", item.id);
      return false;
    }
    thief->push_item_front(item);
    target.item_moved = true;
    log_item(*order, text, item);
    raise_theft_turns(*thief);
    return true;
  }
  data::item_list_t& list = inventory_for_change();
  if (item.equipped() || list.can_add(item) != data::item_allowed) return false;
  data::item_t taken = item;
  // Done on a copy before adding, so that both the stored item and the logged name show the known
  // kind.
  identify_when_known(taken);
  list.add(taken);
  target.item_moved = true;
  log_item(*order, text_item_taken, taken);
  return true;
}

bool steal_t::steal_from_enemy(combatant_t& target, unit::enemy_unit_t& enemy)
{
  const info::unitinf_t* thief_record = record_in_effect(*user->unit);
  // The item leaves the enemy at once, so each refusal further down has to reach the return at the
  // end.
  data::item_t item = enemy.take_item_if([&](const data::item_t& i) { return passes_class_filter(i, thief_record); });
  const bool carried = item.id != 0;
  // A thief under the class limit skips found_loot, which draws a random class. configured_loot
  // stays open to both kinds of thief.
  if (item.id == 0 && !class_only(thief_record)) item = found_loot(system);
  if (item.id == 0) item = configured_loot(system);
  if (item.id == 0) return false;
  // Set as soon as there is an item, before it is known whether the thief can take it.
  // steal_target_has_loot reads this mark.
  enemy.ai_memory().robbed = true;
  if (enemy_side(*user->unit)) {
    auto* thief = dynamic_cast<unit::enemy_unit_t*>(user->unit.get());
    if (thief && well_formed_item(item)) {
      // For an individual item this field names the owner and is cleared for the new holder; for a
      // stack it is the count and must be kept.
      if (item.individual()) item.owner_or_count = 0;
      thief->push_item_front(item);
      target.item_moved = true;
      log_item(*order, text_item_taken, item);
      raise_theft_turns(*thief);
      return true;
    }
  } else if (!item.equipped() && well_formed_item(item)) {
    data::item_list_t& list = inventory_for_change();
    identify_when_known(item);
    // A full inventory can still take an identified stack whose whole count fits into existing
    // stacks of its kind.
    const bool identified_stack = !item.individual() && !unidentified_item(item);
    if (list.items.size() < list.capacity || (identified_stack && stacks_have_room(list, item))) {
      list.add(item);
      target.item_moved = true;
      log_item(*order, text_item_taken, item);
      return true;
    }
  } else {
    debug_log("a worn or malformed item %d was not taken", item.id);
  }
  // Refused: what the enemy carried stays with it.
  if (carried) enemy.push_item_front(item);
  return false;
}

}  // namespace tobiro::battle::logic

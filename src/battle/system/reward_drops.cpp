/*
 * Lays a treasure's items, decides which spirits a defeated unit gives, and announces drops and
 * new summons. A treasure gathers candidates by slot, places them in the party's order, may add
 * special items, and then asks the boss kotodama and youkon checks for its answer. The drop checks
 * share the drops_ switches, which scripts can turn off, and draw on streams kept in the dungeon
 * section, apart from the item streams. The summon list is cached against the party change count.
 */
#include <algorithm>
#include <cmath>

#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/system/floor_draws.h"
#include "battle/system/script_calls.h"
#include "foundation/utf_text.h"
#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_names.h"
#include "game_data/store/item_rolls.h"
#include "game_data/store/valet_growth.h"
#include "game_data/store/value_tables.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle {

namespace {

// The dungeon streams of the three spirits.
constexpr std::size_t kotodama_stream = 2;
constexpr std::size_t youkon_stream = 3;
constexpr std::size_t youriki_stream = 6;

// A boss's youkon and youriki chances, in percent.
constexpr float boss_chances[2] = {100.0f, 100.0f};

// The treasure plan for one party size: how many items each member's slot and each group slot
// should gather, and the order in which slots are laid. A slot listed three times can lay three
// items. The order must not name a slot of capacity 0, since such a slot can still hold candidates
// from the first round.
struct party_row_t {
  std::int32_t capacity_member;
  std::int32_t capacity_groups;
  std::int32_t order[9];
};
constexpr party_row_t party_rows[3] = {
    {3, 1, {4, 5, 6, 0, 0, 0, 7, 3, 3}},
    {3, 0, {4, 1, 1, 0, 0, 0, 1, 3, 3}},
    {2, 0, {4, 1, 1, 0, 0, 2, 2, 3, 3}},
};

// Returns a reference into the dungeon section, so draws advance the stored stream.
Xorshift::xorshift_t<32>& spirit_stream(std::size_t n) { return data::dungeon_section_for_change().stream(n); }

// The clamp to 1..3 keeps party_rows[members - 1] in range; a table too short to hold the entry
// counts as one member.
std::int32_t party_count()
{
  const std::vector<std::int32_t>& table = data::integer_section_get();
  if (table.size() <= data::party_count_entry) return 1;
  return std::clamp(table[data::party_count_entry], 1, 3);
}

std::size_t terrain_case(const info::floorinf_t* record)
{
  return record ? std::size_t(info::dungeon_level_of_serial(record->serial)) : 0;
}

}  // namespace

rewards_t::rewards_t(system_t& hub, unit_registry_t& registry, battle_parts_t& parts, battle_streams_t& streams,
                     strata_t& strata, population_t& population)
    : hub(hub),
      registry(registry),
      parts(parts),
      streams(streams),
      strata(strata),
      population(population),
      summons_generation(party_change_count() - 1)
{
}

// Packs the rank into bits 20 to 23 and the race, rounded down to tens, below it. Race 123 with
// rank 2 gives 0x08200078, from which add_reward_items reads the rank back by shifting 20 bits.
std::int32_t kotodama_id(std::int32_t race, std::int32_t rank)
{
  if (race == 0 || rank == 0) return 0;
  const std::uint32_t value =
      ((std::uint32_t(rank) & 0xF) << 20 | (std::uint32_t(race) & 0xFFFFFF) / 10 * 10) & 0xFFFFFF;
  return value == 0 ? 0 : std::int32_t(0x08000000u | value);
}

// Ids whose record has bit 8 of flags74 count once per group of ten: flagged 1231 and 1234 share
// group 1230 and add 1. Other ids, those without a record included, add 1 each. Groups already in
// the set are not counted again.
std::int32_t count_valet_entries(std::span<const std::int32_t> ids, std::set<std::int32_t>& groups)
{
  std::int32_t count = 0;
  for (const std::int32_t id : ids) {
    const info::unitinf_t* record = data::find_unitinf(id);
    if (record && (record->flags74 & 8)) {
      if (groups.insert(id == 0 ? 0 : id / 10 * 10).second) ++count;
    } else {
      ++count;
    }
  }
  return count;
}

void rewards_t::play_drop_presentation(std::int32_t object_id, double wait)
{
  parts.stage->drop_into_place(object_id, wait);
}

std::int32_t rewards_t::add_reward_items(horizontal_t<int> cell, std::int32_t dir, float bonus, std::int32_t race,
                                         bool exclude_marked)
{
  // These copies are restored at the end, so a return added in between would leave the item
  // streams advanced. The spirit streams are not among them.
  const Xorshift::xorshift_t<64> saved_ritem = streams.ritem;
  const data::item_roll_streams_t saved_rolls = streams.rolls;
  const std::uint32_t saved_racqs3_high = streams.racqs3_high;

  if ((cell.x == INT_MIN || cell.y == INT_MIN) && hub.floor() && hub.floor()->room_count() > 0) {
    const h_rect_t<int> room = hub.floor()->room_rect(0);
    // Halves round down: left 4 and right 9 give 6.
    if (cell.x == INT_MIN) cell.x = room.left + (room.right - room.left - 1) / 2;
    if (cell.y == INT_MIN) cell.y = room.top + (room.bottom - room.top - 1) / 2;
  }
  if (dir < 0 || dir > 7) dir = 4;
  const std::array<std::int32_t, 3> party{10, 20, 30};
  const std::int32_t members = party_count();
  const party_row_t& row = party_rows[members - 1];
  reward_slots_t slots;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    std::int32_t capacity = 0;
    if (i < 3) capacity = std::int32_t(i) < members ? row.capacity_member : 0;
    if (i == 3) capacity = 2;
    if (i == 4) capacity = 1;
    if (i >= 5) capacity = row.capacity_groups;
    slots[i].capacity = capacity;
  }
  // Each round offers the whole drop table again, until all slots hold their capacity or 100
  // rounds have passed. Slots are closed only between rounds, so one can end above its capacity;
  // the laying order limits what is placed.
  for (int round = 0; round < 100; ++round) {
    collect_reward_candidates(slots, exclude_marked, party);
    bool any = false;
    for (reward_slot_t& slot : slots) {
      slot.enabled = std::int32_t(slot.candidates.size()) < slot.capacity;
      any = any || slot.enabled;
    }
    if (!any) break;
  }

  const std::shared_ptr<unit_t> player = registry.player_unit();
  const horizontal_t<int> player_cell = player ? player->cell : no_position;
  const auto show = [&](data::item_t item, const info::unitinf_t& record, horizontal_t<int> at) {
    data::identify_item_kind(item.id);
    // Rolled before the item is handed to the population, so the laid object and the name shown
    // come from the same rolled item.
    data::randomize(item, strata.floor_state().record, streams.rolls, hub.difficulty() ? hub.difficulty()->level : 0,
                    record.initial_stack, -1, 2);
    const std::shared_ptr<lower_t> lying = population.add_item(record, at, 3, item);
    if (!lying) return false;
    play_drop_presentation(lying->id, 0.0);
    const wstring_t name = data::display_name(item, data::short_name_style);
    parts.stage->footer_text(lying->id, std::u16string(name.view()));
    return true;
  };
  // Takes the first candidate in item order and erases it before trying it. One that finds no free
  // cell or cannot be laid is lost, and the slot's next one is tried, so each entry of the order
  // lays at most one item.
  for (const std::int32_t index : row.order) {
    std::set<data::item_t, item_order_t>& candidates = slots[std::size_t(index)].candidates;
    while (!candidates.empty()) {
      const data::item_t item = *candidates.begin();
      candidates.erase(candidates.begin());
      const auto at = parts.turn_code->find_free_cell(*item.record, cell, dir, player_cell);
      if (at && show(item, *item.record, *at)) break;
    }
  }

  // One try at one of eight special items; if there is no record or no free cell, nothing replaces
  // it.
  const auto special = [&] {
    const std::uint32_t index = Xorshift::rng_below_32(Xorshift::draw64_t{streams.ritem}, 8);
    const info::unitinf_t* record = data::find_unitinf(special_items_first[index]);
    if (!record) return;
    if (const auto at = parts.turn_code->find_free_cell_near(*record, cell, 4))
      show(data::item_t(record, 2), *record, *at);
  };
  // The bonus only opens this step; the number of items comes from the difficulty's value for the
  // terrain.
  if (bonus >= 1.1920929e-07f && strata.floor_state().record && hub.difficulty()) {
    double p = hub.difficulty()->placement_real124[terrain_case(strata.floor_state().record)];
    if (p > 0.0) {
      std::int32_t n = 0;
      // The whole part gives sure items and the rest a chance: 2.3 lays two and tries a third at
      // 30 percent. The small addition makes 0.99995 count as one sure item, with the remainder
      // held at 0.
      if (p > 0.9999) {
        n = std::int32_t(std::floor(p + 0.00015));
        p = p - n > 0.0 ? p - n : 0.0;
      }
      for (std::int32_t i = 0; i < n; ++i) special();
      if (p > 0.0 && Xorshift::chance(p, streams.ritem)) special();
    }
  }

  std::int32_t result = 0;
  // The youkon is tried only when no kotodama drops, and its amount is negated so the script can
  // tell the two apart.
  if (race != 0) {
    if (const std::int32_t k = kotodama_drop(race, true); k != 0) {
      result = (k >> 20) & 0xF;
    } else if (const std::int32_t y = youkon_drop(true, false); y != 0) {
      const info::floorinf_t* record = strata.reward_floor_info();
      const std::int32_t amount = record ? record->youkon_amounts[y == 2 ? 1 : 0] : 1;
      result = amount < 1 ? 0 : -amount;
    }
  }
  streams.ritem = saved_ritem;
  streams.rolls = saved_rolls;
  streams.racqs3_high = saved_racqs3_high;
  return result;
}

// Gives the id of the next rank, or 0. The opened rank must be 0 or 1, so only ranks 1 and 2 can
// drop, and the id must have a text. A boss's drop is certain once its switch is on; a common
// enemy's needs a won chance.
std::int32_t rewards_t::kotodama_drop(std::int32_t race, bool boss)
{
  const std::int32_t base = race / 10 * 10;
  const std::optional<std::int32_t> opened = opened_kotodama(base);
  if (!opened || *opened < 0 || *opened > 1) return 0;
  const std::int32_t id = kotodama_id(base, *opened + 1);
  if (!bt_text_find(1, std::uint32_t(id))) return 0;
  if (boss) return drops_[1] ? id : 0;
  if (!drops_[0]) return 0;
  Xorshift::xorshift_t<32>& stream = spirit_stream(kotodama_stream);
  const Xorshift::xorshift_t<32> before = stream;
  if (!Xorshift::chance(data::bt_config_double_or(data::config_kotodama_chance, 0.0), stream)) return 0;
  const info::unitinf_t* record = data::find_unitinf(base);
  if (!record) record = data::find_unitinf(race);
  if (record && (record->flags74 & 0x40)) {
    // A race with this flag gives nothing, and putting the stream back keeps its roll from
    // shifting later kotodama draws.
    stream = before;
    return 0;
  }
  return id;
}

// Nothing drops once the stored youkon reaches the configured cap, or without a reward floor
// record, which a boss needs too although its chance comes from boss_chances.
std::int32_t rewards_t::youkon_drop(bool boss, bool alternative)
{
  const std::int32_t limit = std::max(data::bt_config_int_or(data::config_youkon_cap, 999), 0);
  if (data::get_integer_value(data::youkon_entry) >= limit) return 0;
  const info::floorinf_t* record = strata.reward_floor_info();
  if (!drops_[boss ? 3 : 2] || !record) return 0;
  const double p =
      double(boss ? boss_chances[alternative ? 1 : 0] : record->spirit_chances[alternative ? 1 : 0]) * 0.01;
  if (!Xorshift::chance(p, spirit_stream(youkon_stream))) return 0;
  return boss ? 2 : 1;
}

std::int32_t rewards_t::youkon_amount(std::int32_t kind)
{
  if (kind == 0) return 0;
  const info::floorinf_t* record = strata.reward_floor_info();
  if (!record) return 1;
  return record->youkon_amounts[kind == 2 ? 1 : 0];
}

// Answers 0 for none, 1 for a common drop and 2 for a boss's. The race's stored count must be
// below the limit.
std::int32_t rewards_t::youriki_drop(std::int32_t race, const unit_t& unit, bool alternative)
{
  const info::unitinf_t* record = race != 0 ? data::find_unitinf(race) : nullptr;
  if (!record || (record->flags73 & 4)) return 0;
  const data::id_map_t& counts = data::int_map_section_get(data::game_data_store().vyriki);
  const auto it = counts.find(race);
  if ((it == counts.end() ? 0 : it->second) >= data::youriki_limit()) return 0;
  const bool marked = (unit.flags[1] & 4) || (unit.flags[0] & 0x0C);
  // The boss check runs only for unmarked units and may note the race base in lyriki_, so asking
  // twice about one defeat can turn a 2 into a 1.
  const std::int32_t kind = !marked && !youriki_boss_check(unit) ? 1 : 2;
  if (!drops_[kind == 1 ? 4 : 5]) return 0;
  const info::floorinf_t* floor_record = strata.enemy_floor_info();
  if (!floor_record) return 0;
  const double p =
      double(kind == 2 ? boss_chances[alternative ? 1 : 0] : floor_record->spirit_chances[alternative ? 1 : 0]) * 0.01;
  return Xorshift::chance(p, spirit_stream(youriki_stream)) ? kind : 0;
}

// Without the group flag a boss-marked unit always passes. With it, ids 1231 and 1234 share base
// 1230, and the check fails while another such unit with clear first flags has at least 1 hp.
// Success notes the base, so later calls for it fail.
bool rewards_t::youriki_boss_check(const unit_t& unit)
{
  if (!unit.boss_mark()) return false;
  if (!unit.record || !(unit.record->flags71 & 0x20)) return true;
  const std::int32_t base = unit.record->id / 10 * 10;
  if (lyriki_.contains(base)) return false;
  for (const auto& [id, other] : registry.units())
    if (other && other.get() != &unit && other->flags[0] == 0 && other->record && other->record->id / 10 * 10 == base &&
        other->hp() >= 1.0)
      return false;
  lyriki_.insert(base);
  return true;
}

void rewards_t::popup_kotodama(std::int32_t id, bool log, horizontal_t<int> cell)
{
  parts.cockpit->kotodama_popup(id, cell);
  if (!log) return;
  parts.stage->wait_time(0.25);
  bt_message_t message = bt_text_plain(211);
  message.body += u"<item>";
  parts.cockpit->log(game_id_colored_name(message, std::uint32_t(id)).body);
}

void rewards_t::popup_youkon(std::int32_t amount, bool log, horizontal_t<int> cell)
{
  parts.cockpit->youkon_popup(amount, cell);
  if (!log) return;
  parts.stage->wait_time(0.25);
  if (amount == 1) {
    parts.cockpit->log(bt_text_plain(212).body);
    return;
  }
  bt_message_t message = bt_text_plain(213);
  const std::u16string number = utf8_to_u16(std::to_string(amount));
  parts.cockpit->log(bt_text_replace_tag(message, bt_tag_num, number.c_str(), nullptr).body);
}

// The returned reference is to the cached list, which a later call may replace after a party
// change; copy what must outlast that.
const data::deviltry_list_t& rewards_t::refresh_item_count()
{
  if (!summons || summons_generation != party_change_count()) {
    std::vector<std::int32_t> ids;
    for (const auto& [id, valet] : data::valet_section_get()) ids.push_back(id);
    std::set<std::int32_t> groups;
    summons = shared_summon_list(count_valet_entries(ids, groups));
    summons_generation = party_change_count();
  }
  return *summons;
}

void rewards_t::announce_new_summons()
{
  // The old ids are copied before the count is raised, because raising it makes the next refresh
  // rebuild the list. Skills whose id is not among the copies are logged.
  std::vector<std::int32_t> before;
  for (const data::skill_reference_t& skill : refresh_item_count().skills)
    if (skill.entry) before.push_back(skill.entry->skill_id);
  ++party_change_count();
  for (const data::skill_reference_t& skill : refresh_item_count().skills) {
    if (!skill.entry || skill.entry->skill_id == 0) continue;
    if (std::find(before.begin(), before.end(), skill.entry->skill_id) != before.end()) continue;
    const std::u16string name(bt_text_view(1, std::uint32_t(skill.entry->skill_id)));
    bt_message_t message = bt_text_plain(240);
    parts.cockpit->log(bt_text_replace_tag(message, bt_tag_skill, name.c_str(), bt_colour_skill).body);
  }
}

}  // namespace tobiro::battle

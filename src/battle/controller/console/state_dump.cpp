/*
 * Turns the live battle into log text, either as one state line or as a complete dump. The
 * complete dump sends nearly everything through a single dump_writer_t: held items, sorted units,
 * sorted floor objects, drop tables and the cockpit's own text, with rule lines between the
 * sections. The floor grid is the exception, as the floor dumps it itself, so the writer must be
 * flushed before that call. Text appended through stream() is not wrapped; only put() checks the
 * line length.
 */
#include "battle/controller/console/state_dump.h"

#include "battle/controller/console/floor_listing.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <tuple>
#include <vector>

#include "battle/controller/main.h"
#include "battle/hud/cockpit.h"
#include "battle/logic/battle_memory_access.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit_base.h"
#include "foundation/log.h"
#include "game_data/drop_tables.h"
#include "game_data/game_mode.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/condition_list.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_names.h"
#include "game_data/store/status_section.h"
#include "game_data/store/valet_hp.h"
#include "game_data/store/valet_section.h"
#include "game_data/store/value_tables.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle {

namespace {

constexpr const char16_t* rule_line = u"-------------------------";
constexpr std::uint32_t difficulty_texts = 10;
constexpr std::uint32_t record_names = 1;
// One of these bits is enough for the word "mutant"; the item bit 0x0800 is not among them and
// only adds to a unit already marked.
constexpr std::uint32_t mutant_bits = 0x0004 | 0x0008 | 0x0400;
constexpr std::uint32_t mutant_field_bits = 0x0004 | 0x0008;
constexpr std::uint32_t mutant_item_bit = 0x0800;
constexpr std::uint32_t boss_bit = 0x0200;
constexpr std::uint32_t listed_item_bit = 0x40;

floor_words_t floor_words(const info::floorinf_t& record)
{
  // Rebuilds the packed word that dump_floor_record expects: the role stays in the low byte and
  // the state bits move up by eight, so state bit 0x04 becomes 0x0400 and prints ":no_rest".
  return {record.floor_no, static_cast<std::uint16_t>(record.role | record.state_bits << 8)};
}

void put_cell(dump_text_t& out, std::int32_t x, std::int32_t y) { out << u'(' << x << u',' << y << u')'; }

void put_direction(dump_text_t& out, std::int32_t dir)
{
  static constexpr std::array<const char16_t*, 8> names = {u"North", u"NE", u"East", u"SE",
                                                           u"South", u"SW", u"West", u"NW"};
  // Directions run clockwise from north, 0 to 7; the range test guards the table, and -1 has a
  // word of its own.
  if (dir >= 0 && dir < 8)
    out << names[dir];
  else if (dir == -1)
    out << u"Unknown";
  else
    out << u"DIR(" << dir << u')';
}

// Writes each stat's equipment bonus followed by its passive bonus, both worked out from the same
// base stats. Bonuses of 2.5 and -1.2 on the first stat give " L:+2-1"; a stat whose two bonuses
// both truncate to zero is left out.
void put_stat_bonuses(dump_text_t& out, const unit::unit_t& unit)
{
  static constexpr std::array<char16_t, 4> letters = {u'L', u'A', u'D', u'M'};
  const unit::stats_t& base = unit.stats();
  unit::stats_t equipment{};
  unit::stats_t passive{};
  unit.equipment_bonuses(equipment, base);
  unit.stat_bonuses(passive, base);
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const long long pair[2] = {dump_bonus(equipment[i]), dump_bonus(passive[i])};
    if (pair[0] == 0 && pair[1] == 0) continue;
    out << u' ' << letters[i] << u':';
    for (const long long bonus : pair) {
      // Negative numbers bring their own sign, so only zero and above need one written; it also
      // separates the two numbers of a pair.
      if (bonus >= 0) out << u'+';
      out << bonus;
    }
  }
}

void put_party_values(dump_text_t& out)
{
  const std::int32_t max_mp = unit::party_max_mp();
  // The upper bound is raised to at least 0 because std::clamp requires that the low bound not
  // exceed the high one. The maximum itself is printed unchanged: a raw 120 with a maximum of 100
  // reads "100/100".
  out << u" MP:" << std::clamp(unit::party_mp_raw(), 0, std::max(max_mp, 0)) << u'/' << max_mp;
  out << u" TP:" << std::clamp(unit::party_tp_raw(), 0, std::max(unit::tp_limit(), 0));
  out << u" DP:" << double(unit::party_dp_raw()) << u'/' << double(unit::dp_gauge_max());
}

void put_names(dump_text_t& out, const char16_t* label, const std::vector<std::u16string>& names)
{
  if (names.empty()) return;
  out << label;
  for (std::size_t i = 0; i < names.size(); ++i) out << (i ? u"," : u"") << names[i];
}

const char16_t* valet_standing(const unit_t& valet)
{
  const std::int32_t id = valet.record ? valet.record->id : 0;
  if (id != 0) {
    const data::status_t& status = data::status_section_get();
    // Both conditions are needed for " active". A valet in the status units with less than 1.0 HP
    // falls through to the valet section and reads " inactive" if found there, " ungained" if not.
    if (status.units.contains(id) && data::valet_hp(id) >= 1.0) return u" active";
    if (data::valet_section_get().contains(id)) return u" inactive";
  }
  return u" ungained";
}

// Where the trap leads, by its placement number.
void put_destination(dump_text_t& out, std::int32_t no)
{
  // The special numbers have the top bit set and are negative as std::int32_t, so the switch works
  // on the unsigned value. Zero writes nothing, and an ordinary number is shown in hex: 26 gives "
  // no:1a".
  switch (static_cast<std::uint32_t>(no)) {
    case 0:
      return;
    case 0x80000001:
      out << u" next";
      return;
    case 0x80000002:
      out << u" skip";
      return;
    case 0x80000003:
      out << u" exit";
      return;
    case 0x80000005:
      out << u" exit2";
      return;
    case 0x80000007:
      out << u" retreat";
      return;
    case 0x80000008:
      out << u" rescue";
      return;
    default:
      out << u" no:";
      out.hex(static_cast<std::uint32_t>(no));
  }
}

// The items the party holds that the dump lists: those whose record asks
// for it and the player character's own individual items.
void dump_held_items(dump_writer_t& writer)
{
  const std::int32_t character = data::get_integer_value(data::current_player_entry);
  for (const data::item_t& item : data::item_section_get(data::game_data_store().items).items) {
    const bool listed = item.record && (item.record->item_flags & listed_item_bit);
    // owner_or_count is compared with a character id only once individual() holds. An item without
    // a record can still be listed by this second test.
    if (!listed && !(item.individual() && item.owner_or_count == character)) continue;
    writer.stream() << data::dump_name(item).view();
    writer.end_line();
  }
}

std::u16string record_name(std::int32_t id)
{
  // An id without text still shows up in the dump, as for example "R(57)".
  if (const std::u16string_view text = bt_text_view(record_names, static_cast<std::uint32_t>(id)); !text.empty())
    return std::u16string(text);
  dump_text_t name;
  name << u"R(" << id << u')';
  return name.str();
}

// One drop list: its label and ids, then its candidates of some weight.
void dump_drop_list(dump_writer_t& writer, const char16_t* label, const std::vector<std::int32_t>& ids,
                    const data::weighted_ids_t& candidates)
{
  // The ids go straight to the stream and stay on one line however many there are, while the
  // candidates go through put() and wrap. Candidates with a weight of zero or less are skipped.
  writer.stream() << label;
  for (const std::int32_t id : ids) writer.stream() << u' ' << record_name(id);
  writer.end_line();
  for (const data::weighted_id_t& candidate : candidates.entries)
    if (candidate.weight > 0.0) writer.put(record_name(candidate.id));
  writer.end_line();
}

void dump_drop_tables(dump_writer_t& writer, const system_t& system)
{
  // Without a floor record or a difficulty the lookups below run with 0 in its place, so the
  // section is written in every case.
  const std::int32_t level = system.strata.floor_state().record ? system.strata.floor_state().record->floor_level : 0;
  const std::int32_t d = system.difficulty() ? system.difficulty()->level : 0;
  dump_drop_list(writer, u"item", data::periodic_item_ids(level, d), data::drop_candidates(level, d));
  dump_drop_list(writer, u"extra", data::periodic_all_ids(level, d), data::plain_id_candidates(level, d));
  dump_drop_list(writer, u"trap", data::periodic_trap_ids(level, d), data::trap_candidates(level, d));
  const data::game_mode_t& mode = data::game_mode();
  // The mode's value counts as a maze value only while dungeon_level is positive; otherwise the
  // stopper lookups get 0.
  const std::int32_t maze = mode.dungeon_level > 0 ? mode.mode_value : 0;
  dump_drop_list(writer, u"stopper", data::periodic_stop_ids(level, d, maze), data::stop_candidates(level, d, maze));
}

}  // namespace

std::u16string battle_state_line(system_t& system, const char* tag)
{
  dump_text_t out;
  const info::floorinf_t* record = system.strata.floor_state().record;
  // Without a floor record only the floor part is replaced; the turn counters below are still
  // appended.
  if (!record) {
    if (tag) out << tag << u'\t';
    out << u"(no floor)";
  } else {
    // The number printed after "serial:" is record->id, whereas record->serial picks the
    // difficulty text further down.
    dump_floor_record(out, tag, record->id, record->floor_level, floor_words(*record));
    out << u" style:" << record->terrain();
    if (const info::floorinf_t* items = system.strata.leveled_floor_info()) out << u" item:" << items->id;
    if (const info::floorinf_t* traps = system.strata.placement_floor_info()) out << u" trap:" << traps->id;
    if (const data::game_mode_t& mode = data::game_mode(); mode.dungeon_level > 0) {
      out << u" maze_like:" << mode.dungeon_level;
      if (mode.mode_value != 0) out << u':' << mode.mode_value;
    }
    if (const std::u16string_view difficulty = bt_text_view(difficulty_texts, std::uint32_t(record->serial));
        !difficulty.empty())
      out << u" difficulty:" << difficulty;
  }
  out << u" turn:pc" << system.turns.block().turn_count << u":ex" << system.turns.block().e4 << u":en"
      << system.turns.block().npc_turn_count;
  if (system.turns.block().e5 != 0) out << u":tw" << system.turns.block().e5;
  return out.str();
}

void dump_battle_state(system_t& system, const char* tag)
{
  // Leaving here saves building the line when nothing would be logged.
  if (logging_enabled.load() == 0) return;
  WriteLogLine(battle_state_line(system, tag).c_str(), true);
}

long long dump_bonus(double bonus)
{
  // Converting NaN to an integer is undefined, and the clamp below would not remove it.
  if (std::isnan(bonus)) return 0;
  // The single step only makes up for a rounding error in the last place: -2.9999999999999996
  // becomes -3, but 2.9 still gives 2. Zero is left alone.
  if (bonus > 0.0)
    bonus = std::nextafter(bonus, std::numeric_limits<double>::infinity());
  else if (bonus < 0.0)
    bonus = std::nextafter(bonus, -std::numeric_limits<double>::infinity());
  // Just under 2 to the 63rd, about 9.223e18, so the cast stays in range even for an infinite
  // bonus.
  constexpr double limit = 9.2e18;
  return static_cast<long long>(std::clamp(std::trunc(bonus), -limit, limit));
}

dump_unit_key_t dump_unit_key(const unit_t& unit)
{
  if (unit.is_player()) return {-1, false};
  if (unit.is_valet()) return {static_cast<std::int32_t>(unit.key.order), unit.key.flag};
  // The largest number puts all other units behind the valets that carry no flag.
  return {INT_MAX, false};
}

bool dump_unit_less(const unit_t& a, const unit_t& b)
{
  const dump_unit_key_t ka = dump_unit_key(a);
  const dump_unit_key_t kb = dump_unit_key(b);
  // The flag outranks the number. Keys {-1, false}, {2, false}, {INT_MAX, false} and {1, true}
  // come out in just this order, so a flagged valet follows even the units that are neither player
  // nor valet.
  if (ka.flag != kb.flag) return !ka.flag;
  if (ka.number != kb.number) return ka.number < kb.number;
  const std::int32_t ra = a.current_record ? a.current_record->id : 0;
  const std::int32_t rb = b.current_record ? b.current_record->id : 0;
  if (ra != rb) return ra < rb;
  // Units of one record keep one order from dump to dump.
  return a.id < b.id;
}

void dump_unit_line(dump_writer_t& writer, const unit_t& unit)
{
  dump_text_t& out = writer.stream();
  out << unit.debug_name();
  // The position shown is the left and top corner of the footprint, whatever the unit's size.
  const h_rect_t<int> area = unit.footprint();
  out << u" Pos:";
  put_cell(out, area.left, area.top);
  out << u',';
  put_direction(out, unit.dir);
  // A unit that is not a unit::unit_t still gets a line, but without level, stat bonuses and
  // conditions.
  const auto* full = dynamic_cast<const unit::unit_t*>(&unit);
  if (full) out << u" Lv:" << full->level();
  out << u" HP:" << std::min(unit.capped_hp(), unit.maximum_hp()) << u'/' << unit.maximum_hp();
  if (full) put_stat_bonuses(out, *full);
  if (unit.is_player()) put_party_values(out);
  if (unit.is_valet()) {
    out << u" order:" << unit.key.order;
    if (unit.key.flag) out << u".devil";
  }
  const auto* enemy = dynamic_cast<const unit::enemy_unit_t*>(&unit);
  if (enemy) {
    std::vector<std::u16string> names;
    for (const data::item_t& item : enemy->status().items) names.emplace_back(data::dump_name(item).view());
    put_names(out, u" item:", names);
  }
  if (full) {
    std::vector<std::u16string> names;
    for (const std::int32_t id : full->condition_ids())
      names.emplace_back(bt_text_view(record_names, static_cast<std::uint32_t>(id)));
    put_names(out, u" condition:", names);
  }
  // The history is taken from the unit's existing memory; a unit with no memory, or with an empty
  // queue, gets no label. The queue stores grid numbers, which are turned back into cells in queue
  // order.
  if (const logic::log_t* memory = logic::existing_memory(unit); memory && !memory->queue.empty()) {
    out << u" history:";
    for (std::size_t i = 0; i < memory->queue.size(); ++i) {
      if (i) out << u',';
      const horizontal_t<int> cell = grid_point_of(stratum::grid_no(memory->queue[i]));
      put_cell(out, cell.x, cell.y);
    }
  }
  if (unit.is_player())
    out << u" Money:" << data::get_integer_value(data::money_entry);
  else if (enemy && enemy->status().money_set && enemy->status().money > 0)
    out << u" Money:" << enemy->status().money;
  const std::uint32_t type_word = unit.type_word();
  // A word of 0x0C00 prints " mutant(i)" and 0x0404 prints " mutant(f)". With 0x0800 alone nothing
  // is printed, because the item bit is tested only inside this block.
  if (type_word & mutant_bits) {
    out << u" mutant";
    if (type_word & mutant_field_bits) out << u"(f)";
    if (type_word & mutant_item_bit) out << u"(i)";
  }
  if (type_word & boss_bit) out << u" boss";
  if (unit.is_valet()) out << valet_standing(unit);
  writer.end_line();
}

void dump_lower_line(dump_writer_t& writer, const lower_t& object)
{
  dump_text_t& out = writer.stream();
  out << object.debug_name() << u" Pos:";
  put_cell(out, object.cell.x, object.cell.y);
  if (const auto* trap = dynamic_cast<const ltrap_t*>(&object)) {
    put_destination(out, trap->no);
    // The remaining count is shown only below trap_lasts; a trap at or above that value gets no "
    // remain:".
    if (trap->rem < trap_lasts) out << u" remain:" << trap->rem;
    // The same mark makes front_objects_collector pass over the trap.
    if (trap->ext) out << u" hide";
  }
  writer.end_line();
}

void dump_complete(system_t& system)
{
  dump_writer_t writer;
  writer.stream() << rule_line;
  writer.end_line();
  dump_held_items(writer);
  writer.stream() << rule_line;
  writer.end_line();
  std::vector<const unit_t*> units;
  // Empty registry entries are dropped here, so the sorts and the line functions below can
  // dereference each pointer. The vectors only borrow the objects, which must stay registered
  // until the lines are written.
  for (const auto& [id, unit] : system.registry.units())
    if (unit) units.push_back(unit.get());
  std::vector<const lower_t*> lowers;
  for (const auto& [id, object] : system.registry.lowers())
    if (object) lowers.push_back(object.get());
  // Both orders fall back to the object's id, so that equal-looking entries do not swap places
  // between dumps.
  std::sort(units.begin(), units.end(), [](const unit_t* a, const unit_t* b) { return dump_unit_less(*a, *b); });
  std::sort(lowers.begin(), lowers.end(),
            [](const lower_t* a, const lower_t* b) { return floor_listing_precedes(*a, *b); });
  for (const unit_t* unit : units) dump_unit_line(writer, *unit);
  for (const lower_t* object : lowers) dump_lower_line(writer, *object);
  writer.stream() << rule_line;
  writer.end_line();
  // dump_grid does not go through this writer, so the collected lines are handed over first;
  // otherwise they would reach the log only after the grid had been dumped.
  writer.flush();
  if (const stratum::implement_t* floor = system.floor()) floor->dump_grid();
  writer.stream() << rule_line;
  writer.end_line();
  dump_drop_tables(writer, system);
  // The cockpit section is optional: without a stage or a cockpit the dump goes on to the closing
  // rule.
  if (Interface::interface_t* stage = stage_interface_of(system); stage && stage->impl->cockpit) {
    std::u16string state;
    stage->impl->cockpit->dump_log(state);
    writer.stream() << state;
  }
  writer.stream() << rule_line;
  writer.end_line();
  // The writer has no destructor that flushes, so text still below the threshold would be lost
  // without this call.
  writer.flush();
}

}  // namespace tobiro::battle

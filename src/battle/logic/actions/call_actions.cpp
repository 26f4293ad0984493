/*
 * Brings new units onto the floor for four kinds of calling effect and holds the checks that let a
 * computer-controlled user choose three of them. Each effect picks records and cells, adds the
 * units through the population, and hands them to present_called_units, which sets their AI flags
 * and queues the orders that show them. The effects that draw from the AI memory work on a copy of
 * its generator and step the original once, so the number of draws made does not shift the unit's
 * later ones. The checks give 0 to allow and 2 to refuse.
 */
#include "battle/logic/actions/call_actions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <utility>

#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/entry_orders.h"
#include "battle/logic/actions/moved_units.h"
#include "battle/logic/actions/summon_actions.h"
#include "battle/logic/actions/summon_draws.h"
#include "battle/logic/placement_rule.h"
#include "battle/logic/presentation_orders.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/unit_view.h"
#include "battle/system/battle_system.h"
#include "battle/system/enemy_templates.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/message_names.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit_base.h"
#include "foundation/log.h"
#include "foundation/numeric_helpers.h"
#include "game_data/bt_config.h"
#include "game_data/bt_param.h"
#include "game_data/floor_summons.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t text_called = 94;
constexpr std::int32_t reaction_called = 13;
constexpr std::int32_t appearance_hidden = 4;
// Clears bit 23, so skill ids that differ in that bit alone share one parameter section: 0x800005
// and 5 both look up 5.
constexpr std::int32_t skill_key_mask = ~0x800000;

using units_t = std::vector<std::shared_ptr<unit::unit_t>>;

// Null for a null pointer and for a unit of another class, so callers test the result.
std::shared_ptr<unit::unit_t> full(const std::shared_ptr<battle::unit_t>& unit)
{
  return std::dynamic_pointer_cast<unit::unit_t>(unit);
}

// The AI memory of a computer-controlled user; null for the player, with
// one line saying the kind does nothing for it.
ai_t* user_ai(unit::unit_t& unit, std::int32_t kind)
{
  if (auto* npc = dynamic_cast<unit::npc_unit_t*>(&unit)) return &npc->ai_memory();
  debug_log("effect kind %d used by unit %d without an AI memory: nothing called", kind, unit.id);
  return nullptr;
}

// The AI memory is the unit's working state: its checks draw from it
// whatever view of the unit the caller holds.
ai_t* ai_of(const unit::unit_t& unit)
{
  auto* npc = dynamic_cast<unit::npc_unit_t*>(const_cast<unit::unit_t*>(&unit));
  return npc ? &npc->ai_memory() : nullptr;
}

// Living units on the field that are not objects, whose type word passes.
template <class Test>
std::int32_t count_living(system_t* system, Test test, bool objects_too = false)
{
  if (!system) return 0;
  // A unit needs at least 1.0 HP to count as living; 0.5 is already fallen.
  std::int32_t n = 0;
  for (const auto& [id, unit] : system->registry.units())
    if (unit && unit->hp() >= 1.0 && (objects_too || !has_object_flag(*unit)) && test(unit->type_word())) ++n;
  return n;
}

void log_plain(act::action_t& order, std::int32_t text)
{
  const bt_message_t message = bt_text_plain(std::uint32_t(text));
  if (!message.body.empty()) order.push_show_log<4>(message.body);
}

constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;

float wrap_turn(float angle)
{
  // fmod keeps the sign, so a quarter turn to the left comes out as -pi/2 and is lifted to 3pi/2.
  angle = std::fmod(angle, two_pi);
  return angle < 0.0f ? angle + two_pi : angle;
}

// The direction 0..7 an angle points to (0 north, clockwise); -1 for NaN.
std::int32_t dir_from_angle(float angle)
{
  // Tested first, because a NaN has no integer to round to.
  if (std::isnan(angle)) return -1;
  // The remainder folds the top of the circle back to north: 5.9 radians is 7.51 eighths, rounds
  // to 8 and becomes 0.
  return ((round_half_even_to_int(wrap_turn(angle) * 8.0f / two_pi) % 8) + 8) % 8;
}

// The angle of an offset, direction d lying at d eighths of a turn (y grows
// southward).
float angle_of_offset(float dx, float dy) { return std::atan2(dy, dx) + 1.5707964f; }

// With y growing southward, (0, -1) gives 0 for north and (1, 0) gives 2 for east.
std::int32_t dir_of_offset(float dx, float dy) { return dir_from_angle(angle_of_offset(dx, dy)); }

bool fits(const system_t& system, const info::unitinf_t& record, horizontal_t<int> cell)
{
  return placement_free(system, cell, record.id, record.class_code, record.type, false);
}

std::vector<const info::unitinf_t*> floor_units(system_t& system, std::int32_t wanted)
{
  std::vector<const info::unitinf_t*> out;
  // The attempts are bounded because a draw may bring no record. For 3 wanted units there are at
  // most 16 draws, and fewer than 3 may come back.
  for (std::int32_t attempt = 0; attempt < wanted * 2 + 10 && std::int32_t(out.size()) < wanted; ++attempt)
    if (const info::unitinf_t* record = draw_enemy_template(system).record) out.push_back(record);
  return out;
}

std::vector<const info::unitinf_t*> listed_units(ai_t& ai, std::int32_t wanted,
                                                 const std::function<data::weighted_ids_t(std::int32_t)>& list_at)
{
  std::vector<const info::unitinf_t*> out;
  // Draws run on a copy while the unit's own generator moves on by one step, however many attempts
  // the loop needs.
  Xorshift::xorshift_t<64> draw = ai.rng2;
  ai.rng2.step();
  data::weighted_ids_t list;
  for (std::int32_t attempt = 0; attempt < wanted * 2 + 10 && std::int32_t(out.size()) < wanted; ++attempt) {
    data::weighted_ids_t next = list_at(attempt);
    // An empty answer keeps the last list that had entries. With two filled lists, attempt 0 uses
    // the first, attempt 1 the second, and all later attempts the second again.
    if (!next.entries.empty() || list.entries.empty()) list = std::move(next);
    if (list.entries.empty()) break;
    // An id without a record costs an attempt and adds nothing.
    if (const info::unitinf_t* record = data::find_unitinf(pick_weighted(list, Xorshift::xorshift64_canonical(draw))))
      out.push_back(record);
  }
  return out;
}

// The direction is part of the ordering and of equality, so one cell reached from two party
// members with different facings stays twice in a sorted list.
struct facing_cell_t {
  horizontal_t<int> cell;
  std::int32_t dir = 4;
  friend auto operator<=>(const facing_cell_t& a, const facing_cell_t& b)
  {
    if (auto c = a.cell.y <=> b.cell.y; c != 0) return c;
    if (auto c = a.cell.x <=> b.cell.x; c != 0) return c;
    return a.dir <=> b.dir;
  }
  friend bool operator==(const facing_cell_t&, const facing_cell_t&) = default;
};

// The player comes first, then the summoned valets. Code that takes the first suitable member
// relies on this order.
std::vector<std::shared_ptr<battle::unit_t>> party_of(system_t& system)
{
  std::vector<std::shared_ptr<battle::unit_t>> party;
  if (auto player = system.player_unit()) party.push_back(player);
  for (const auto& valet : summoned_party(system)) party.push_back(valet);
  return party;
}

// Includes the area itself: a single cell widened by 1 gives 9 cells, by 2 gives 25.
std::vector<horizontal_t<int>> widened_cells(const h_rect_t<int>& area, int by)
{
  std::vector<horizontal_t<int>> cells;
  for (int y = area.top - by; y < area.bottom + by; ++y)
    for (int x = area.left - by; x < area.right + by; ++x) cells.push_back({x, y});
  return cells;
}

// Passes a visibility update on and keeps the hiding each unit came in
// under, so that its actor enters hidden.
class kept_hidings_t final : public unit::visibility_orders_t {
 public:
  explicit kept_hidings_t(unit::visibility_orders_t& shown) : shown_(shown) {}
  void hide(unit::npc_unit_t& unit, double opacity, std::shared_ptr<std::int32_t> token) override
  {
    // Copied before the token is moved on below; the other way round an empty pointer would be
    // kept.
    kept[unit.id] = token;
    shown_.hide(unit, opacity, std::move(token));
  }
  void show(unit::npc_unit_t& unit, bool deactivating, std::shared_ptr<std::int32_t> token) override
  {
    shown_.show(unit, deactivating, std::move(token));
  }
  void settle_marks(unit::npc_unit_t& unit, bool hidden) override { shown_.settle_marks(unit, hidden); }

  // Weak, so that keeping the token here does not prolong the hiding, and an expired entry tells
  // that it has ended.
  std::map<std::int32_t, std::weak_ptr<std::int32_t>> kept;

 private:
  unit::visibility_orders_t& shown_;
};

// The called units that must not be seen hide at once; the hidings made.
std::map<std::int32_t, std::weak_ptr<std::int32_t>> hide_called_units(act::action_t& order, const units_t& units)
{
  // Needs at least one unit; present_called_units returns before this call when the list is empty.
  system_t* system = units.front()->system;
  if (!system || !system->player_unit()) return {};
  // Held to the end of the function, since the visibility orders are obtained from it and used by
  // the updates below.
  const std::unique_ptr<order_sink_t> sink = order_sinks()->in_action(order);
  unit::visibility_orders_t* shown = sink->visibility();
  if (!shown) return {};
  kept_hidings_t hidings(*shown);
  for (const auto& unit : units)
    if (auto* npc = dynamic_cast<unit::npc_unit_t*>(unit.get())) npc->update_visibility(hidings, true);
  return std::move(hidings.kept);
}

void sort_unique(std::vector<horizontal_t<int>>& cells)
{
  // The same row-then-column order as the binary search in z_summon_t::apply; change both
  // together.
  const auto less = [](horizontal_t<int> a, horizontal_t<int> b) { return std::pair{a.y, a.x} < std::pair{b.y, b.x}; };
  std::sort(cells.begin(), cells.end(), less);
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
}

}  // namespace

// Returns false for an empty list, which callers use to skip their message. One actor order is
// pushed per unit, in list order.
bool present_called_units(act::action_t& order, const units_t& units, const called_entry_t& entry)
{
  if (units.empty()) return false;
  // Must run before the actors are made, as each actor takes its hidden appearance and token from
  // the result.
  const std::map<std::int32_t, std::weak_ptr<std::int32_t>> hidden = hide_called_units(order, units);
  for (const auto& unit : units) {
    if (ai_t* ai = ai_of(*unit)) {
      ai->ai_flag7 = true;
      // Without keep_flags the unit also starts out busy and with the first three AI flags set.
      if (!entry.keep_flags) ai->busy = ai->ai_flag1 = ai->ai_flag2 = ai->ai_flag3 = true;
    }
    auto actor = std::make_unique<act::add_actor_so>();
    actor->unit_id = unit->id;
    actor->max_hp = unit->max_hp();
    actor->hp = unit->hp_up_to(actor->max_hp);
    actor->appearance = entry.appearance;
    // A hiding that has already ended is passed over, and the unit enters with the appearance the
    // caller asked for.
    if (const auto kept = hidden.find(unit->id); kept != hidden.end() && !kept->second.expired()) {
      actor->appearance = appearance_hidden;
      actor->hidden_while = kept->second;
    }
    actor->flag = entry.flag;
    actor->token = entry.token;
    order.push_suborder(std::move(actor));
    if (!order.called_races) order.called_races = std::make_unique<std::vector<std::int32_t>>();
    // A unit without a record adds 0, so the list gains one entry for each unit.
    order.called_races->push_back(unit->record ? unit->record->id : 0);
    add_moved_unit(*unit);
  }
  return true;
}

bool call_precondition(const act::subject_t& subject, const combatant_t& target)
{
  // The three effects and call_t refuse through this test before they change anything: the subject
  // must have reached state 2, and the target must be living and no object.
  return subject.state >= 2 && target.unit->hp() >= 1.0 && !has_object_flag(*target.unit);
}

bool call_t::apply(act::subject_t& subject, combatant_t& target)
{
  if (!system || !call_precondition(subject, target)) return false;
  units_t units;
  for (const auto& unit :
       system->population.call_enemies(target.unit->cell, target.unit->dir, record->first_param, true, 1.0f))
    if (auto called = full(unit)) units.push_back(std::move(called));
  if (present_called_units(*order, units, {.keep_flags = record->int_params[0] != 0, .appearance = 1, .flag = 1}))
    log_plain(*order, text_called);
  // Pushed whether or not a unit came, and the effect reports success either way.
  if (use->word_d != 0) subject.reactions.push_back(reaction_called);
  return true;
}

bool e_summon_t::apply(act::subject_t& subject, combatant_t& target)
{
  if (!system || !call_precondition(subject, target)) return false;
  ai_t* ai = user_ai(*user->unit, 41);
  if (!ai) return false;
  const std::int32_t race = record->first_param;
  const std::int32_t wanted = record->int_params[1];
  const data::bt_param_section_t& section = data::bt_param_section(record->skill_id & skill_key_mask);
  std::vector<const info::unitinf_t*> races;
  // The first parameter selects the source: 1 or more is one record repeated, -1 a "summon" list,
  // -2 the "deliverable" lists in turn, and any other value a draw from the floor's own templates.
  if (race >= 1) {
    // The max keeps a negative count from turning into a huge unsigned size. An unknown record
    // leaves the list empty and ends the effect below.
    if (const info::unitinf_t* r = data::find_unitinf(race)) races.assign(std::size_t(std::max(0, wanted)), r);
  } else if (race == -1) {
    // Read once, so all units of this use come from the same list. The counter rises after the
    // choice, which makes the next use look at the following list.
    const std::uint32_t index = ai->ai_value13;
    races = listed_units(*ai, wanted,
                         [&](std::int32_t) { return data::bt_param_list_at(section, "summon", index, false); });
  } else if (race == -2) {
    // Attempt k reads list k. Past the last one the empty answer makes listed_units stay with the
    // list it had.
    races = listed_units(*ai, wanted, [&](std::int32_t k) {
      return std::size_t(k) < data::bt_param_list_count(section, "deliverable")
                 ? data::deliverable_list(section, std::uint32_t(k), false)
                 : data::weighted_ids_t{};
    });
  } else {
    races = floor_units(*system, wanted);
  }
  ++ai->ai_value13;
  if (races.empty()) return false;

  const std::int32_t distance = record->int_params[3];
  const auto party = party_of(*system);
  std::vector<facing_cell_t> cells;
  for (const auto& member : party)
    for (std::int32_t i = 0; i < 8; ++i) {
      const horizontal_t<int> d = dir_offset(i);
      // Two cells per direction, each looking back at the member: direction 2 at distance 3 gives
      // the cells 3 and 4 steps off, facing 6.
      for (const std::int32_t reach : {distance, distance + 1})
        cells.push_back({{member->cell.x + d.x * reach, member->cell.y + d.y * reach}, (i + 4) % 8});
    }
  // Members standing close together produce equal entries, which would otherwise be drawn more
  // often. The sort also gives the shuffle a fixed starting order.
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  // Tested for the first record alone; the others get their own search for a free cell when they
  // are placed.
  std::erase_if(cells, [&](const facing_cell_t& c) { return !fits(*system, *races.front(), c.cell); });
  // With no cell left around the party, the units start from the user's own area, and the search
  // below moves them to a free cell near it.
  if (cells.empty()) {
    const h_rect_t<int> own = user->unit->area();
    std::int32_t facing = 4;
    const float_pair centre = rect_center(own);
    for (const auto& member : party) {
      const float_pair other = rect_center(member->footprint());
      // A member with the same centre is passed over, since a zero offset points nowhere. If none
      // remains, the facing stays 4, south.
      if (other.x != centre.x || other.y != centre.y) {
        facing = dir_of_offset(other.x - centre.x, other.y - centre.y);
        break;
      }
    }
    for (int y = own.top; y < own.bottom; ++y)
      for (int x = own.left; x < own.right; ++x) cells.push_back({{x, y}, facing});
  }
  action_stream_t& stream = placement_stream();
  shuffle_with(cells, stream);
  const std::vector<facing_cell_t> base = cells;
  // Whole shuffled rounds are appended until every unit has an entry, so none repeats before all
  // have been used once: 5 cells for 12 units grow to 15. The base must not be empty, or this
  // would not end.
  while (cells.size() < races.size()) {
    std::vector<facing_cell_t> more = base;
    shuffle_with(more, stream);
    cells.insert(cells.end(), more.begin(), more.end());
  }

  std::int32_t level = record->int_params[0];
  // A level below 1 counts from the floor's level. On a floor of level 12, -2 gives 10, and a
  // factor of 1.5 then makes it 15.
  if (level < 1) level += system->strata.floor_state().level;
  level = std::clamp(round_half_even_to_int(float(level) * record->real_params[0]), 1, 99);

  units_t units;
  for (std::size_t i = 0; i < races.size(); ++i) {
    const auto at = system->parts.turn_code->find_free_cell_near(*races[i], cells[i].cell, cells[i].dir);
    // A unit without a free cell is left out, so fewer than wanted may appear.
    if (!at) continue;
    if (auto unit = full(system->population.add_enemy(*races[i], *at, cells[i].dir, {.level = level, .called = true})))
      units.push_back(std::move(unit));
  }
  if (present_called_units(*order, units, {.appearance = 1, .flag = 1})) log_plain(*order, text_called);
  return true;
}

namespace {

struct ring_cell_t {
  horizontal_t<int> cell;
  std::int32_t dir = -1;
};

// The cells around the area, straight ahead of the facing first and
// behind it last; of two cells as far round, the one turning left first.
// Without a facing the ring keeps its row order and has no directions.
std::vector<ring_cell_t> ring_around(const h_rect_t<int>& area, std::int32_t facing)
{
  const float_pair centre = rect_center(area);
  const bool faces = facing >= 0 && facing < 8;
  const float ahead = float(facing) * two_pi * 0.125f;
  std::vector<std::pair<float, ring_cell_t>> ring;
  // Bottom and right are exclusive, so running up to and including them covers the outer ring: 8
  // cells around a single cell, 12 around a 2 by 2 area.
  for (int y = area.top - 1; y <= area.bottom; ++y)
    for (int x = area.left - 1; x <= area.right; ++x) {
      if (x >= area.left && x < area.right && y >= area.top && y < area.bottom) continue;
      // Stays NaN without a facing, which dir_from_angle turns into -1.
      float key = std::numeric_limits<float>::quiet_NaN();
      if (faces) {
        // Shifting by half a turn before wrapping and back after it yields a signed turn from -pi
        // to pi, negative to the left.
        const float turn =
            wrap_turn(angle_of_offset(float(x) - centre.x, float(y) - centre.y) - ahead + std::numbers::pi_v<float>) -
            std::numbers::pi_v<float>;
        // Moves the key one float step up for a right turn and down for a left one, so that of two
        // equal turns the left sorts first.
        key = turn >= 0.0f ? std::nextafter(std::fabs(turn), std::numeric_limits<float>::infinity())
                           : std::nextafter(std::fabs(turn), -std::numeric_limits<float>::infinity());
      }
      ring.push_back({key, {{x, y}, dir_from_angle(key)}});
    }
  // Sorted only with a facing: NaN keys have no valid order to sort by.
  if (faces) std::stable_sort(ring.begin(), ring.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ring_cell_t> out;
  for (const auto& [key, cell] : ring) out.push_back(cell);
  return out;
}

// The user's level less the floor's offset for its kind of unit, at least 1.
std::int32_t surrounding_level(const system_t& system, const unit::unit_t& user)
{
  const std::uint32_t word = user.type_word();
  std::int32_t level = user.level();
  // An offset of 3 here and 2 from the configuration bring a level 20 user with an 0xC00 bit to
  // 15. Without such a bit the result is 17.
  if (system.difficulty())
    level -= data::difficulty_step_value(*system.difficulty(), (word & 0x200u) ? 2 : 1,
                                         system.strata.floor_state().level, 0);
  if (word & 0xC00u) level -= data::bt_config_int_or(data::config_level_offset, 0);
  return std::max(level, 1);
}

}  // namespace

bool y_summon_t::apply(act::subject_t& subject, combatant_t& target)
{
  if (!system || !call_precondition(subject, target)) return false;
  ai_t* ai = user_ai(*user->unit, 73);
  if (!ai) return false;
  data::dungeon_t& dungeon = data::dungeon_section_for_change();
  // Counted before the records are chosen, so a use that finds none is spent as well;
  // y_summon_check refuses while the counter is 1 or more.
  ++dungeon.floor_counter;
  dungeon.floor_flag = false;

  std::vector<const info::unitinf_t*> races;
  if (const auto listed = data::floor_summon_list(system->strata.floor_state().record)) {
    // Clamped to the list's size, so the indexing below stays in range, and a negative count takes
    // none.
    const std::int32_t taken = std::clamp(record->int_params[0], 0, std::int32_t(listed->size()));
    for (std::int32_t i = 0; i < taken; ++i)
      if (const info::unitinf_t* race = data::find_unitinf((*listed)[std::size_t(i)])) races.push_back(race);
  }
  if (races.empty()) races = floor_units(*system, record->first_param);
  // Sorted by id so that the shuffle depends on which records were chosen, not on the order they
  // came in.
  std::stable_sort(races.begin(), races.end(),
                   [](const info::unitinf_t* a, const info::unitinf_t* b) { return a->id < b->id; });
  if (races.empty()) return false;

  const unit::unit_t& caller = *user->unit;
  const std::vector<ring_cell_t> ring = ring_around(caller.area(), caller.dir);
  const float_pair centre = rect_center(caller.area());
  const std::int32_t level = surrounding_level(*system, caller);
  std::vector<std::int32_t> conditions;
  // Both 0 and INT_MIN stand for no condition, and an id without a record is dropped.
  for (const std::int32_t id : {record->int_params[2], record->int_params[3]})
    if (id != 0 && id != INT_MIN && data::find_conditioninf(id)) conditions.push_back(id);

  Xorshift::xorshift_t<64> draw = ai->rng2;
  ai->rng2.step();
  // Kept to refill the pile. Each record is dealt once before one repeats: 3 records and 8 calls
  // make rounds of 3, 3 and 2.
  const std::vector<const info::unitinf_t*> all_races = races;
  shuffle_with(races, draw);
  const bool faces = caller.dir >= 0 && caller.dir < 8;
  units_t units;
  std::size_t next_cell = 0;
  for (std::int32_t i = 0; i < record->first_param; ++i) {
    if (races.empty()) {
      races = all_races;
      shuffle_with(races, draw);
    }
    // Starts over at the front of the ring, so a ninth unit around a single-cell caller shares its
    // starting cell with the first.
    if (next_cell >= ring.size()) next_cell = 0;
    const info::unitinf_t& race = *races.back();
    races.pop_back();
    const ring_cell_t& spot = ring[next_cell++];
    // Without a facing the ring's directions are -1, so -1 is passed on instead of a sum.
    const std::int32_t search = faces ? (spot.dir + caller.dir) % 8 : -1;
    const auto at = system->parts.turn_code->find_free_cell_near(race, spot.cell, search);
    // The record and the ring cell are already used up and the round is not repeated, so fewer
    // units than asked for may come.
    if (!at) continue;
    // Taken from the cell actually found, not the one wanted, so that the unit looks away from the
    // caller's centre.
    const std::int32_t facing = dir_of_offset(float(at->x) - centre.x, float(at->y) - centre.y);
    auto made = full(system->population.add_enemy(race, *at, facing, {.level = level, .called = true}));
    if (!made) continue;
    for (const std::int32_t id : conditions) unit::add_condition(*made, id, record->int_params[1]);
    // Gives the new unit the state that call_precondition asks of a subject.
    subject_for(*made).state = 2;
    units.push_back(std::move(made));
  }
  if (present_called_units(*order, units, {.keep_flags = true, .appearance = 2, .flag = 1}))
    log_plain(*order, text_called);
  return true;
}

bool z_summon_t::apply(act::subject_t& subject, combatant_t& target)
{
  if (!system || !call_precondition(subject, target)) return false;
  ai_t* ai = user_ai(*user->unit, 77);
  if (!ai) return false;
  const auto byte_at = [&](int n) { return std::int32_t((std::uint32_t(record->int_params[0]) >> (8 * n)) & 0xFF); };
  const std::int32_t present = count_living(system, [](std::uint32_t w) { return (w & 0x100u) != 0; });
  // Byte 0 is the most per use, byte 1 the most that may stand. With 0x0503 and 4 standing, min(3,
  // 5 - 4) leaves 1.
  const std::int32_t n = std::min(byte_at(0), byte_at(1) - present);
  if (n < 1) return false;
  const info::unitinf_t* race = data::find_unitinf(record->first_param);
  if (!race) return false;
  // The level comes from the target, not from the user.
  const std::int32_t level = target.unit->level();

  std::vector<horizontal_t<int>> near_party;
  std::vector<horizontal_t<int>> near_kin;
  for (const auto& [id, unit] : system->registry.units()) {
    if (!unit || unit->hp() < 1.0 || has_object_flag(*unit)) continue;
    const std::uint32_t w = unit->type_word();
    if (w & 0xFFu)
      for (const auto c : widened_cells(unit->footprint(), 1)) near_party.push_back(c);
    // Units with this bit offer the cells up to two steps around them, while the party's
    // surroundings of one step are kept apart to be taken out.
    if (w & 0x200u)
      for (const auto c : widened_cells(unit->footprint(), 2)) near_kin.push_back(c);
  }
  sort_unique(near_party);
  sort_unique(near_kin);
  if (near_kin.empty()) return false;
  std::vector<horizontal_t<int>> cells;
  for (const auto c : near_kin)
    if (!std::binary_search(near_party.begin(), near_party.end(), c, [](horizontal_t<int> a, horizontal_t<int> b) {
          return std::pair{a.y, a.x} < std::pair{b.y, b.x};
        }))
      cells.push_back(c);
  // If the party is next to all of them, the cells near it are allowed after all.
  if (cells.empty()) cells = near_kin;

  Xorshift::xorshift_t<64> draw = ai->rng2;
  ai->rng2.step();
  shuffle_with(cells, draw);
  std::vector<std::int32_t> facings;
  // Filled in whole sets of eight directions, so that facings repeat as little as possible: 3
  // units draw from 8 entries, 10 units from 16.
  while (std::int32_t(facings.size()) < n)
    for (std::int32_t d = 0; d < 8; ++d) facings.push_back(d);
  shuffle_with(facings, draw);

  units_t units;
  for (std::int32_t round = 0; round < n && !cells.empty(); ++round) {
    while (!cells.empty()) {
      const horizontal_t<int> cell = cells.back();
      // Removed before the test, so an unfit cell is not tried again in a later round.
      cells.pop_back();
      if (!fits(*system, *race, cell)) continue;
      const std::int32_t facing = facings.empty() ? user->unit->dir : facings.back();
      auto unit = full(system->population.add_enemy(*race, cell, facing, {.level = level, .called = true}));
      if (!unit) continue;
      subject_for(*unit).state = 2;
      units.push_back(std::move(unit));
      // Used up only by a unit that was placed; a failed cell leaves the facing for the next one.
      if (!facings.empty()) facings.pop_back();
      break;
    }
  }
  if (units.empty()) return false;
  // A text id of 0 falls back to the common one. The name put into the text is that of the first
  // unit.
  const std::int32_t text_id = record->int_params[1] ? record->int_params[1] : text_called;
  bt_message_t message = bt_text_plain(std::uint32_t(text_id));
  unit::unit_message_name(message, *units.front());
  if (present_called_units(*order, units, {.keep_flags = true, .appearance = 5, .flag = 1}) && !message.body.empty())
    order->push_show_log<4>(message.body);
  return true;
}

std::int32_t e_summon_check(const unit::unit_t& acting, const unit::unit_t&, const info::skillinf_t& record,
                            std::int32_t)
{
  const std::int32_t limit = record.int_params[2];
  // INT_MAX means no limit. Otherwise the limit itself still passes: with 4, four standing units
  // allow the call and five refuse it.
  if (limit == INT_MAX) return 0;
  return count_living(acting.system, [](std::uint32_t w) { return (w & 0xFF00u) != 0; }) <= limit ? 0 : 2;
}

std::int32_t y_summon_check(const unit::unit_t& acting, const unit::unit_t&, const info::skillinf_t& record,
                            std::int32_t)
{
  if (restricted_floor()) return 2;
  const data::dungeon_t& dungeon = data::dungeon_section_for_change();
  if (dungeon.floor_counter >= 1 || dungeon.floor_flag) return 2;
  ai_t* ai = ai_of(acting);
  if (!ai) return 2;
  const double m = std::max(1.0, acting.max_hp());
  // A fallen unit counts as 0. Of 120 HP, 30 gives 0.25 and uses the second chance, 60 gives 0.5
  // and uses the first, and 90 gives 0.75 and is refused.
  const double r = acting.hp() < 1.0 ? 0.0 : acting.hp_up_to(m) / m;
  double chance = 0.0;
  if (r < 0.3333333333)
    chance = record.real_params[1];
  else if (r < 0.6666666666)
    chance = record.real_params[0];
  else
    return 2;
  // Rolled last, so a refusal above does not advance the generator.
  return Xorshift::chance(chance, ai->rng3) ? 0 : 2;
}

std::int32_t z_summon_check(const unit::unit_t& acting, const unit::unit_t&, const info::skillinf_t& record,
                            std::int32_t)
{
  const std::int32_t c = count_living(acting.system, [](std::uint32_t w) { return (w & 0x100u) != 0; });
  const float at_count = record.real_params[0];
  const float at_zero = record.real_params[1];
  if (c < 1 && at_zero >= 1.0f) return 0;
  const auto byte_at = [&](int n) { return std::int32_t((std::uint32_t(record.int_params[0]) >> (8 * n)) & 0xFF); };
  // Byte 1 of the parameter caps the units standing; more than that refuse before any chance is
  // worked out.
  if (c > byte_at(1)) return 2;
  const std::int32_t full_at = byte_at(3);
  // Runs from 1 with none standing down to 0 at the count in byte 3; a count of 0 there keeps it
  // at 1 and avoids the division.
  const double t = full_at == 0 ? 1.0 : 1.0 - double(c) / double(full_at);
  // With 0.8 at zero, 0.2 at the full count of 4 and 1 unit standing, t is 0.75 and the chance 0.2
  // + 0.6 * 0.75 = 0.65.
  const double chance = at_count == at_zero ? at_count : at_count + (at_zero - at_count) * t;
  if (chance >= 1.0) return 0;
  ai_t* ai = ai_of(acting);
  // A chance of 0 or less refuses without a roll, and a certain one has returned above, so neither
  // draws from the generator.
  return chance > 0.0 && ai && Xorshift::chance(chance, ai->rng3) ? 0 : 2;
}

}  // namespace tobiro::battle::logic

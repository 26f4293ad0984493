/*
 * Turns trap-laying skill records into traps on the floor and gives the AI a verdict on the traps
 * already lying there. The before_compute methods collect cells, choose a unit record, fixed or by
 * weight, and pass it to the population's add_lower with one counter shared by the whole use. The
 * order then takes a share of that counter, and an announcement may follow. Where chance is
 * involved, draws come from a local copy of a generator: the user's own for the rings around it,
 * the system's rtrap stream for whole rooms.
 */
#include "battle/logic/actions/trap_actions.h"

#include <algorithm>
#include <cfenv>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/summon_draws.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/message_names.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit_base.h"
#include "dungeon/stratum.h"
#include "foundation/log.h"
#include "game_data/bt_config.h"
#include "game_data/bt_param.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/random_draws.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t zone_floor_type = 12;
constexpr double default_area_ratio = 0.25;
constexpr std::int32_t ring_count = 4;

unit::npc_unit_t* npc_user(const action_t& action)
{
  // Null both without a user and for a user of another unit class; callers then lay nothing.
  return action.user ? dynamic_cast<unit::npc_unit_t*>(action.user->unit.get()) : nullptr;
}

// Half to even, as the trap counts are rounded.
std::int64_t round_even(double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

// Walks the weights down from a draw scaled to their sum; the last entry
// when rounding leaves the draw above every weight.
template <class Entry, class Weight>
const Entry* pick_by_weight(const std::vector<Entry>& entries, double total, Xorshift::xorshift_t<64>& g,
                            Weight weight_of)
{
  if (entries.empty()) return nullptr;
  // With weights 1 and 3 and a draw of 0.5, x starts at 2; the first entry leaves 1, which the
  // second covers. The returned pointer refers into the vector, which must outlive it.
  double x = Xorshift::xorshift64_canonical(g) * total;
  for (const Entry& e : entries) {
    if (weight_of(e) >= x) return &e;
    x -= weight_of(e);
  }
  return &entries.back();
}

// One row of the configured table; the record is referenced, not owned.
struct trap_choice_t {
  const info::unitinf_t* record;
  double weight;
};

// The traps btConfig offers from id 206 on, in pairs of unit id and weight,
// up to the first pair without a unit id.
std::vector<trap_choice_t> configured_traps(double& total)
{
  std::vector<trap_choice_t> table;
  total = 0.0;
  for (std::int32_t id = data::config_trap_pairs_first;; id += 2) {
    const std::int32_t unit_id = data::bt_config_int_or(id, 0);
    if (unit_id == 0) break;
    // A pair whose unit is unknown is skipped without ending the table, and its weight stays out
    // of the total, so the remaining weights still add up to it.
    if (const info::unitinf_t* record = data::find_unitinf(unit_id)) {
      // The weight sits right after its unit: 206 names the first trap and 207 holds its weight.
      const double weight = data::bt_config_double_or(id + 1, 0.0);
      table.push_back({record, weight});
      total += weight;
    }
  }
  return table;
}

void announce(action_t& action, std::int32_t text, const char16_t* colour)
{
  // Text number 0 means that the use stays silent.
  if (text == 0 || !action.user) return;
  bt_message_t line = bt_text_plain(static_cast<std::uint32_t>(text));
  if (colour)
    bt_message_put_unit_coloured(line, static_cast<std::uint32_t>(action.user->unit->record_code()), colour);
  else
    unit::unit_message_name(line, *action.user->unit);
  action.order->push_show_log<5>(line.body);
}

void hold_until_shown(act::action_t& order, const std::shared_ptr<int>& counter)
{
  auto held = std::make_unique<act::discard_object_so>();
  held->variant = 4;
  // The sub-order shares ownership of the counter, which therefore lives at least as long as the
  // sub-order does.
  held->object = counter;
  order.push_suborder(std::move(held));
}

bool is_open_floor(const stratum::implement_t& floor, horizontal_t<int> p)
{
  // Negative coordinates are rejected first, since the casts would turn them into huge unsigned
  // values.
  if (p.x < 0 || p.y < 0 || static_cast<std::uint32_t>(p.x) >= floor.width() ||
      static_cast<std::uint32_t>(p.y) >= floor.height())
    return false;
  return floor.tile_at(p).open != 0;
}

bool holds_floor_object(const system_t& system, horizontal_t<int> p)
{
  // A scan over all lower objects for each cell asked; empty registry entries are skipped.
  return std::any_of(system.registry.lowers().begin(), system.registry.lowers().end(),
                     [p](const auto& entry) { return entry.second && entry.second->cell == p; });
}

horizontal_t<int> cell_at(const stratum::implement_t& floor, std::int32_t number)
{
  const auto width = static_cast<std::int32_t>(floor.width());
  if (number < 0 || width <= 0 || static_cast<std::uint32_t>(number) >= floor.width() * floor.height())
    return {INT_MIN, INT_MIN};
  // The inverse of y * width + x: on a floor 40 wide, number 85 is cell (5, 2). Numbers outside
  // the floor give a cell at INT_MIN, which is_open_floor would reject.
  return {number % width, number / width};
}

}  // namespace

// Collects the open cells of all rooms as cell numbers in random order. The shuffle advances the
// caller's generator, so later draws from it depend on how many cells were found.
room_cells_t free_room_cells(const action_t& action, Xorshift::xorshift_t<64>& generator, bool exclude)
{
  room_cells_t result;
  const stratum::implement_t* floor = action.system ? action.system->floor() : nullptr;
  if (!floor) return result;
  std::optional<horizontal_t<int>> player_cell;
  if (const auto player = action.system->registry.kept_player()) player_cell = player->cell;
  for (std::uint32_t room = 0; room < floor->room_count(); ++room) {
    const h_rect_t<int> r = floor->room_rect(static_cast<int>(room));
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const horizontal_t<int> p{x, y};
        if (!is_open_floor(*floor, p)) continue;
        // Counted before the exclusions: floor_cells measures the whole open area, while cells
        // holds just those that can be used.
        ++result.floor_cells;
        if (exclude && ((player_cell && *player_cell == p) || holds_floor_object(*action.system, p))) continue;
        result.cells.push_back(y * static_cast<std::int32_t>(floor->width()) + x);
      }
  }
  shuffle_with(result.cells, generator);
  return result;
}

bool add_trap_t::before_compute(targets_t&)
{
  unit::npc_unit_t* npc = npc_user(*this);
  const stratum::implement_t* floor = system ? system->floor() : nullptr;
  if (!npc || !floor) return true;
  // A copy, so the draws below leave the unit's own generator where it was.
  Xorshift::xorshift_t<64> g = npc->ai_memory().rng0;

  std::int32_t counts[ring_count];
  double chances[ring_count];
  for (int r = 0; r < ring_count; ++r) {
    // The four counts are packed as signed bytes, the lowest for the nearest ring: 0x00000302 asks
    // for 2 traps in the first ring and 3 in the second. A byte of 0xFF reads as -1 and, like 0,
    // asks for none.
    counts[r] = static_cast<std::int8_t>((static_cast<std::uint32_t>(record->int_params[0]) >> (8 * r)) & 0xFF);
    chances[r] = record->real_params[r];
  }
  const h_rect_t<int> area = npc->area();
  std::vector<horizontal_t<int>> rings[ring_count];
  for (int y = area.top - ring_count; y < area.bottom + ring_count; ++y)
    for (int x = area.left - ring_count; x < area.right + ring_count; ++x) {
      // The unit's own cells must be left out here: their distance would be 0, and the ring search
      // below would index counts[-1].
      if (x >= area.left && x < area.right && y >= area.top && y < area.bottom) continue;
      // The distance to the unit's area counted in king's steps, 1 to 4 within this window.
      const int d = std::max({area.left - x, x - (area.right - 1), area.top - y, y - (area.bottom - 1), 0});
      int ring = -1;
      // A cell whose own ring wants no traps passes to the next ring outward that does. With
      // counts 0, 3, 0, 0 the cells at distance 1 and 2 all compete for the 3 traps, and those at
      // 3 and 4 are dropped.
      for (int r = d; r <= ring_count && ring < 0; ++r)
        if (counts[r - 1] > 0) ring = r - 1;
      if (ring < 0) continue;
      const horizontal_t<int> p{x, y};
      if (is_open_floor(*floor, p) && !holds_floor_object(*system, p)) rings[ring].push_back(p);
    }
  for (int r = 0; r < ring_count; ++r) {
    std::vector<horizontal_t<int>>& list = rings[r];
    if (list.empty()) continue;
    // A chance of 1 or more, or NaN, keeps every cell without using a draw. Thinning, shuffling
    // and picking share one generator, so changing their order changes the outcome for the same
    // seed.
    if (!(chances[r] >= 1.0) && !std::isnan(chances[r]))
      std::erase_if(list, [&](const horizontal_t<int>&) { return !Xorshift::chance(chances[r], g); });
    // The list is filled only for rings with a positive count, so the cast cannot wrap. Shuffling
    // before the cut makes the survivors a random subset.
    if (static_cast<std::size_t>(counts[r]) < list.size()) {
      shuffle_with(list, g);
      list.resize(static_cast<std::size_t>(counts[r]));
    }
  }
  double total = 0.0;
  const std::vector<trap_choice_t> table = configured_traps(total);
  // With nothing configured, neither the counter nor the announcement is issued.
  if (table.empty()) return true;
  auto counter = std::make_shared<int>(0);
  for (const auto& list : rings)
    for (const horizontal_t<int> p : list)
      if (const trap_choice_t* pick = pick_by_weight(table, total, g, [](const trap_choice_t& c) { return c.weight; }))
        system->population.add_lower(*pick->record, p, 0, 0, counter);
  hold_until_shown(*order, counter);
  // The upper half of the first parameter is the text number, read as signed: 0x00E60001 gives
  // text 230. add_trap_verdict reads the lower half.
  const std::int32_t text = static_cast<std::int16_t>(static_cast<std::uint32_t>(record->first_param) >> 16);
  const std::uint32_t side = npc->type_word();
  // The low byte of the type word takes precedence over the second byte when choosing the name's
  // colour.
  announce(*this, text, (side & 0xFF) ? bt_colour_party : (side & 0xFF00) ? bt_colour_unit : bt_colour_end);
  return true;
}

bool add_trap_b_t::layer_t::lay(const info::unitinf_t& record, horizontal_t<int> cell, std::int32_t reveal)
{
  // False when the population returned no object for the cell.
  return action.system->population.add_lower(record, cell, 0, reveal, counter, true) != nullptr;
}

void add_trap_b_t::finish(const std::shared_ptr<int>& counter, bool with_announcement)
{
  hold_until_shown(*order, counter);
  if (with_announcement) announce(*this, record->int_params[0], nullptr);
}

bool add_trap_fr_t::before_compute(targets_t&)
{
  const info::unitinf_t* trap = data::find_unitinf(record->first_param);
  const stratum::implement_t* floor = system ? system->floor() : nullptr;
  if (!npc_user(*this) || !trap || !floor) return true;
  Xorshift::xorshift_t<64> g = system->streams.rtrap;
  // The stream itself moves exactly one step, however many draws the copy uses, so the size of the
  // rooms does not affect what later users of the stream get.
  system->streams.rtrap.discard(1);
  // For a record of type 12 the exclusions are off, so it may also land on the player's cell or on
  // one that holds an object.
  room_cells_t room = free_room_cells(*this, g, trap->type != zone_floor_type);
  // Difficulty flag 1 turns the hidden traps off; the revealed share is not touched.
  const float hidden_share =
      system->difficulty() && (system->difficulty()->flags & 1) ? 0.0f : static_cast<float>(record->real_params[1]);
  const float revealed_share = record->real_params[0];
  layer_t layer{*this, std::make_shared<int>(0)};
  const auto place = [&](float share, std::int32_t reveal) {
    // The share applies to the whole open area, not just the free cells: 50 open cells at 0.25
    // want 12.5, which rounds half to even to 12. The loop ends early when the free cells run out.
    const float wanted = static_cast<float>(room.floor_cells) * share;
    for (std::int64_t n = std::isnan(wanted) ? 0 : round_even(wanted); n > 0 && !room.cells.empty(); --n) {
      const horizontal_t<int> cell = cell_at(*floor, room.cells.back());
      room.cells.pop_back();
      layer.lay(*trap, cell, reveal);
    }
  };
  // Hidden traps are placed first and so get the first claim on the cells; both calls take from
  // the same shuffled list without reuse.
  place(hidden_share, 0);
  place(revealed_share, 1);
  finish(layer.counter, true);
  return true;
}

bool add_trap_ex_t::before_compute(targets_t&)
{
  // A user of the party's side is refused before its class is looked at.
  if (user && (user->unit->type_word() & 0xFF)) return false;
  unit::npc_unit_t* npc = npc_user(*this);
  const stratum::implement_t* floor = system ? system->floor() : nullptr;
  if (!npc) {
    debug_log("effect kind %d: only a computer-controlled unit lays these traps", record->effect_kind);
    return false;
  }
  if (!floor) return false;
  // The mask clears one bit of the skill id, so two ids that differ only in that bit share a
  // parameter section.
  const data::bt_param_section_t& section =
      data::bt_param_section(static_cast<std::int32_t>(static_cast<std::uint32_t>(record->skill_id) & 0xFF7FFFFFu));
  std::int32_t& uses = npc->ai_memory().uses_a;
  // The selection depends on how often this unit has used the effect before; a negative counter is
  // read as 0.
  const data::weighted_units_t traps = data::deliverable_units(section, static_cast<std::uint32_t>(std::max(uses, 0)));
  // Advanced before the checks that follow, so a use that finds no traps or no cells still counts.
  ++uses;
  if (traps.entries.empty()) return false;
  Xorshift::xorshift_t<64> g = system->streams.rtrap;
  system->streams.rtrap.discard(1);
  const double ratio = data::bt_param_number(section, "area-ratio", default_area_ratio);
  room_cells_t room = free_room_cells(*this, g, true);
  const auto n = static_cast<std::int64_t>(room.cells.size());
  // Unlike the fixed-share effect, the ratio applies to the free cells: 30 of them at 0.25 give
  // 7.5 and so 8, while 10 give 2.5 and so 2. A ratio above 1 leaves the list whole.
  const std::int64_t count = std::max<std::int64_t>(round_even(static_cast<double>(n) * ratio), 0);
  if (count <= n) room.cells.resize(static_cast<std::size_t>(count));
  if (room.cells.empty()) return false;
  layer_t layer{*this, std::make_shared<int>(0)};
  // One trap per remaining cell, each drawn anew by weight, so the same kind may come up
  // repeatedly.
  while (!room.cells.empty()) {
    const horizontal_t<int> cell = cell_at(*floor, room.cells.back());
    room.cells.pop_back();
    if (const data::weighted_unit_t* pick =
            pick_by_weight(traps.entries, traps.total, g, [](const data::weighted_unit_t& e) { return e.weight; }))
      layer.lay(*pick->unit, cell, 0);
  }
  finish(layer.counter, false);
  return true;
}

bool add_trap_eff_t::before_compute(targets_t&)
{
  const info::unitinf_t* trap = data::find_unitinf(record->first_param);
  const stratum::implement_t* floor = system ? system->floor() : nullptr;
  if (!trap || !floor || !user) return true;
  const h_rect_t<int> area = user->unit->area();
  const int room = floor->room_of(grid_no_at(area.left, area.top));
  // When the user stands in no room the rectangle is empty, so no cell counts as inside and every
  // trap is laid with reveal 0.
  const h_rect_t<int> inside = room >= 0 ? floor->room_rect(room) : h_rect_t<int>{0, 0, 0, 0};
  layer_t layer{*this, std::make_shared<int>(0)};
  // The cells are those the order already carries; nothing is drawn at random here.
  for (const auto& [x, y] : order->cells) {
    const horizontal_t<int> cell{x, y};
    const bool in_room =
        cell.x >= inside.left && cell.x < inside.right && cell.y >= inside.top && cell.y < inside.bottom;
    layer.lay(*trap, cell, in_room ? 1 : 0);
  }
  finish(layer.counter, true);
  return true;
}

std::int32_t add_trap_verdict(const unit::unit_t& actor, const info::skillinf_t& record)
{
  const bool hidden_wanted = (static_cast<std::uint32_t>(record.first_param) & 0xFFFF) != 0;
  bool any = false;
  bool all_hidden = true;
  if (actor.system)
    for (const auto& [cell, lower] : actor.system->registry.lowers()) {
      const auto* trap = dynamic_cast<const ltrap_t*>(lower.get());
      // Only traps whose record has this flag bit take part in the verdict.
      if (!trap || !trap->record || !(trap->record->flags71 & 0x04)) continue;
      any = true;
      all_hidden = all_hidden && trap->ext;
    }
  // The answer flips on whether every flagged trap has ext set. If so, a record with a nonzero
  // lower half gets 2 and one with zero gets 0; a single trap without ext reverses both. No
  // flagged trap at all, or no system, falls through to the second case.
  if (any && all_hidden) return hidden_wanted ? 2 : 0;
  return hidden_wanted ? 0 : 2;
}

}  // namespace tobiro::battle::logic

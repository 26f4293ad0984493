/*
 * Finishes newly made items by rolling appends, the extra attribute, the curse, the level and the
 * appraisal. An item enters through randomize, which sends individual items with a floor through
 * roll_attributes and the rest straight to roll_identified; roll_attributes ends in
 * roll_identified too. Random state comes from two places: the stream set passed in by the caller,
 * and a separate 32-bit stream kept in an integer value for shuffling append slots. Appraisal
 * outcomes are remembered per kind in the dungeon section, so later items of a kind follow the
 * first roll.
 */
#include "game_data/store/item_rolls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game_data/bt_config.h"
#include "game_data/drop_tables.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/saturate.h"
#include "game_data/store/configured_draws.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_passives.h"
#include "game_data/store/item_selection.h"
#include "game_data/store/random_draws.h"
#include "game_data/store/running_battle.h"
#include "game_data/store/value_tables.h"
#include "script/script_variables.h"

namespace tobiro::data {

using info::unit_type_protection;
using info::unit_type_weapon;

namespace {

constexpr std::int32_t attribute_blocker = 0x24000014;  // a protection passive that rules out the attribute
constexpr std::int32_t curse_free_serial = 0x25000001;
// Code 2 is absent, so it is never rolled, though add_append accepts it.
constexpr std::int32_t rolled_codes[] = {1, 3, 4, 5, 6, 7, 8, 9};

bool is_weapon_or_protection(const item_t& item)
{
  const std::int32_t t = item.type();
  return t == unit_type_weapon || t == unit_type_protection;
}
bool always_cursed(const item_t& item) { return item.record != nullptr && (item.record->item_flags & 0x04) != 0; }
bool always_identified(const item_t& item) { return item.record != nullptr && (item.record->item_flags & 0x01) != 0; }
std::int32_t slot_count(const item_t& item) { return (item.record->item_flags & 0x08) != 0 ? 2 : 1; }

bool attribute_forbidden(const item_t& item)
{
  return passive_map_has_source(*item_passives(item, 0, true), info::passive_resists, attribute_blocker);
}

std::uint32_t load_append_stream()
{
  const auto kept = static_cast<std::uint32_t>(get_integer_value(append_stream_entry));
  // Zero means no stream has been kept yet; it could not serve as a state either, since xorshift
  // never leaves zero.
  if (kept != 0) return kept;
  std::uint32_t words[4];
  SeedRandomWords(words);
  std::uint32_t state = words[0];
  xorshift32_step(state);
  return state;
}
void keep_append_stream(std::uint32_t state)
{
  set_integer_value(append_stream_entry, static_cast<std::int32_t>(state));
}

void place_append(item_t& item, std::size_t slot, std::int32_t code)
{
  item.appends[slot] = code;
  Xorshift::xorshift_t<32> stream{load_append_stream()};
  const std::uint32_t j = Xorshift::rng_below_32(Xorshift::draw32_t{stream}, 2);
  // Drawing 1 swaps the slot with itself and leaves the order alone; drawing 0 exchanges the two
  // slots.
  std::swap(item.appends[1], item.appends[j]);
  keep_append_stream(stream.state);
  // Moves an empty slot to the back again. Putting 5 into {0, 0} gives {5, 0}, a swap may turn
  // that into {0, 5}, and this restores {5, 0}.
  std::stable_partition(std::begin(item.appends), std::end(item.appends), [](std::int32_t c) { return c > 0; });
}

void set_identified(item_t& item, bool identified)
{
  if (item.id == 0) return;
  // Both bits are cleared first so that exactly one of them is set afterwards.
  item.flags &= ~(item_flag_identified | item_flag_unidentified);
  item.flags |= identified ? item_flag_identified : item_flag_unidentified;
}

// In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
std::int32_t round_half_even(double x) { return saturate_trunc<std::int32_t>(std::nearbyint(x), 0); }

// The weight of a drop id on the floor: 0 without a record.
double drop_weight(std::int32_t drop_id, std::int32_t difficulty, std::int32_t level)
{
  const info::droppedinf_t* record = resolve_drop_record(drop_id, difficulty);
  return record != nullptr ? drop_weight_at(*record, level) : 0.0;
}

// Draws the level from the floor's range for the item's type, after shifting one end by the number
// of passes times a value interpolated over floor levels. With a curve from 0 at floor 1 to 2 at
// floor 99, floor 50 gives 1.0, so 3 passes turn a range of 2 to 6 into 5 to 6.
std::int32_t rolled_level(const item_t& item, const info::floorinf_t& floor, std::int32_t passes,
                          Xorshift::xorshift_t<64>& stream)
{
  const double low_floor = bt_config_double_or(config_attribute_curve_low_floor, 1.0);
  const double low_value = bt_config_double_or(config_attribute_curve_low_value, 0.0);
  const double high_floor = bt_config_double_or(config_attribute_curve_high_floor, 99.0);
  const double high_value = bt_config_double_or(config_attribute_curve_high_value, 0.0);
  // The ratio is not clamped, so floors outside the two configured ones extrapolate. Equal floors
  // would divide by zero and take the high value instead.
  const double t = high_floor != low_floor ? (floor.floor_level - low_floor) / (high_floor - low_floor) : 1.0;
  const double v = low_value != high_value ? low_value + (high_value - low_value) * t : low_value;
  const std::int32_t k = round_half_even(passes * v);
  const std::int16_t* range = item.type() == unit_type_weapon ? floor.weapon_levels : floor.protection_levels;
  std::int32_t lo = range[0];
  std::int32_t hi = range[1];
  if (k > 0) lo = saturating_add(lo, k);
  if (k < 0) hi = saturating_add(hi, k);
  // A shift can push the ends past each other. The low end is then the answer and no draw is
  // taken: 2 to 4 with a shift of 3 gives 5, with a shift of -3 it gives 2.
  return lo < hi ? Xorshift::uniform_int_draw32(Xorshift::draw64_t{stream}, lo, hi) : lo;
}

}  // namespace

item_roll_streams_t roll_streams_from(std::uint64_t seed_value)
{
  Xorshift::xorshift_t<64> seed;
  seed.set(seed_value);
  item_roll_streams_t s;
  // The order of this list fixes which successive state each stream receives, so changing it
  // changes every roll made from a given seed.
  for (Xorshift::xorshift_t<64>* stream : {&s.append_stream, &s.attribute_stream, &s.curse_stream}) {
    seed.step();
    *stream = seed;
  }
  seed.step();
  s.appraisal_stream.state = seed.words[0];
  return s;
}

item_roll_streams_t& fallback_roll_streams()
{
  // Callers get a reference and advance the streams in place, so successive rolls continue the
  // sequence instead of restarting it.
  static item_roll_streams_t streams = roll_streams_from(fallback_roll_seed);
  return streams;
}

item_roll_streams_t& current_roll_streams()
{
  item_roll_streams_t* battle = running_battle()->roll_streams();
  return battle != nullptr ? *battle : fallback_roll_streams();
}

chance_streak_t& appraisal_streak()
{
  static chance_streak_t streak;
  return streak;
}

bool add_append(item_t& item, std::int32_t code)
{
  if (code < 1) return false;
  // The curse is tested before the weapon or protection check, so any individual item can take it,
  // accessories included.
  if (code == append_code_curse) {
    if (always_cursed(item) || item.cursed() || !item.individual()) return false;
    item.flags |= item_flag_cursed;
    return true;
  }
  if (!is_weapon_or_protection(item)) return false;
  if (code == append_code_attribute) {
    if (attribute_forbidden(item)) return false;
    item.flags |= item_flag_extra_attribute;
    return true;
  }
  // A single slot is simply overwritten, without touching the kept stream; only the code it
  // already holds is refused.
  if (slot_count(item) == 1) {
    if (item.appends[0] == code) return false;
    item.appends[0] = code;
    return true;
  }
  // An empty slot is taken even when the other one holds the same code, so adding 5 to {5, 0}
  // gives {5, 5}.
  for (std::size_t s = 0; s < 2; ++s)
    if (item.appends[s] <= 0) {
      place_append(item, s, code);
      return true;
    }
  // Reached only with both slots full. Code 1 may then not displace another code to become a pair.
  if (code == 1 && item.has_append(1)) return false;
  std::size_t candidates[2];
  std::size_t n = 0;
  // Only slots holding a different code may be replaced. For {5, 3} and code 5 that is the slot
  // with 3; for {5, 5} there is none and the call fails.
  for (std::size_t s = 0; s < 2; ++s)
    if (item.appends[s] != code) candidates[n++] = s;
  if (n == 0) return false;
  if (n == 1) {
    place_append(item, candidates[0], code);
    return true;
  }
  Xorshift::xorshift_t<32> stream{load_append_stream()};
  const std::uint32_t pick = Xorshift::rng_below_32(Xorshift::draw32_t{stream}, 2);
  keep_append_stream(stream.state);
  place_append(item, candidates[pick], code);
  // Only the choice moves the kept stream on, not the shuffle after it.
  keep_append_stream(stream.state);
  return true;
}

// Runs add_append for real and then restores everything it can change: both slots, the flags and
// the kept stream. Any new state add_append alters must be saved here as well.
bool can_add_append(item_t& item, std::int32_t code)
{
  if (!item.individual()) return false;
  const std::int32_t appends[2] = {item.appends[0], item.appends[1]};
  const std::uint32_t flags = item.flags;
  // Saved raw rather than through load_append_stream, so an entry of 0 goes back to 0 and stays
  // unseeded.
  const std::int32_t kept = get_integer_value(append_stream_entry);
  const bool result = add_append(item, code);
  item.appends[0] = appends[0];
  item.appends[1] = appends[1];
  item.flags = flags;
  set_integer_value(append_stream_entry, kept);
  return result;
}

bool roll_attributes(item_t& item, const info::floorinf_t& floor, item_roll_streams_t& streams, std::int32_t difficulty,
                     std::int32_t curse, std::int32_t appraisal)
{
  // The rolls draw from a copy while the shared stream moves exactly one step, so the number of
  // draws for this item does not affect where the next item starts.
  Xorshift::xorshift_t<64> stream = streams.append_stream;
  streams.append_stream.step();
  if (item.record != nullptr && is_weapon_or_protection(item)) {
    const bool weapon = item.type() == unit_type_weapon;
    std::int32_t base = 0;
    // Counts the kind's own passives of the sort its type can roll; they raise or lower the level
    // below just as rolled appends do.
    for (const info::passiveinf_t& r : passive_records_of(item.id))
      if (weapon ? (r.kind == info::passive_inflicted || r.kind == info::passive_critical)
                 : r.kind == info::passive_resists)
        ++base;
    const std::int32_t slots = slot_count(item);
    std::int32_t filled = 0;
    for (std::int32_t s = 0; s < slots; ++s) filled += item.appends[s] > 0 ? 1 : 0;

    for (std::int32_t pass = filled; pass < slots; ++pass) {
      std::vector<weighted_value_t> candidates;
      double total = 0.0;
      for (const std::int32_t code : rolled_codes) {
        // Protections look up their weight 20 ids higher but store the plain code: code 5 is
        // weighed by drop id 25 and kept as 5.
        const double w = drop_weight(weapon ? code : code + 20, difficulty, floor.floor_level);
        if (w > 0.0) {
          candidates.push_back({w, code});
          total += w;
        }
      }
      // The chance of filling a slot is the mean weight of the candidates: weights 0.2 and 0.4
      // give 0.3. Only after that succeeds is one of them picked.
      if (!candidates.empty() && Xorshift::chance(total / static_cast<double>(candidates.size()), stream))
        add_append(item, weighted_pick(candidates, stream));
      // The extra attribute and the curse are rolled once, on pass 0, so an item that arrives with
      // a filled slot skips both.
      if (pass != 0) continue;
      // A missing record weighs 0, which takes no draw.
      if (Xorshift::chance(drop_weight(weapon ? 19 : 39, difficulty, floor.floor_level), streams.attribute_stream) &&
          !attribute_forbidden(item))
        item.flags |= item_flag_extra_attribute;
      // The floor test comes before the draw and the item tests after it: a curse-free floor
      // leaves the curse stream alone, while an item that cannot be cursed still advances it.
      if (floor.serial != curse_free_serial &&
          Xorshift::chance(drop_weight(append_code_curse, difficulty, floor.floor_level), streams.curse_stream) &&
          !always_cursed(item) && item.individual() && !item.cursed())
        item.flags |= item_flag_cursed;
    }

    // Kinds with this bit end up with at least one of the rolled codes, code 1 if the passes gave
    // none.
    if ((item.record->flags69 & 0x02) != 0 && std::none_of(std::begin(rolled_codes), std::end(rolled_codes),
                                                           [&](std::int32_t c) { return item.has_append(c); }))
      add_append(item, 1);

    // Must follow the append rolls, because the append count is part of the shift.
    const std::int32_t level = rolled_level(item, floor, base + item.append_count(), stream);
    const std::int32_t cap = bt_config_int_clamped(config_equipment_level_cap, 99, 0, 2147483647);
    // The level is stored relative to the record's first stat: a roll of 7 against a stat of 5
    // gives 2. The cap is at least 0, which keeps the clamp bounds in order.
    item.level_or_rot.level =
        std::clamp(round_half_even(level - static_cast<double>(item.record->stats[0])), -cap, cap);
  }
  return roll_identified(item, streams, curse, appraisal);
}

bool roll_identified(item_t& item, item_roll_streams_t& streams, std::int32_t curse, std::int32_t appraisal)
{
  // Settled before the appraisal, since a cursed individual item is left unidentified further
  // down.
  if (curse != 0 && item.individual()) {
    if (curse == -1)
      item.flags &= ~item_flag_cursed;
    else
      item.flags |= item_flag_cursed;
  }
  // Outside a battle everything is identified, and the per-kind memory is neither read nor
  // written.
  if (running_battle()->roll_streams() == nullptr) {
    set_identified(item, true);
    return false;
  }

  const appraisal_map_t& codes = dungeon_section_get().appraisal.get();
  const auto found = codes.find(item.id);
  // A magnitude of 0 means the kind is new to this run, 1 unidentified and 2 identified. The
  // negative mark is the one identify_item_kind sets, and it overrides even a curse.
  const appraisal_t code = found != codes.end() ? found->second : appraisal_t{};
  const bool known = code.magnitude != 0;
  bool identified = false;
  if (code.magnitude >= 2 && code.negative) {
    set_identified(item, true);
    return known;
  }
  if (!known) {
    if (always_identified(item)) {
      identified = true;
    } else if (item.record != nullptr && (item.record->flags71 & 0x80) != 0) {
      identified = false;
    } else {
      double p = bt_config_double_or(
          item.individual() ? config_individual_identify_chance : config_stackable_identify_chance, 0.0);
      chance_streak_t& streak = appraisal_streak();
      const int decided = decide(p, streak);
      // A nonzero decision replaces the draw, so the appraisal stream stands still; the streak
      // records the outcome either way.
      identified = decided != 0 ? decided > 0 : Xorshift::chance(p, streams.appraisal_stream);
      streak.record(identified);
    }
    // Stores the outcome for the kind, not for this item: the caller's appraisal and the curse are
    // applied afterwards and do not reach the map.
    dungeon_section_for_change().appraisal.for_change()[item.id] = {static_cast<std::uint8_t>(identified ? 2 : 1), 0};
  } else {
    identified = code.magnitude >= 2;
  }

  // First match wins. A cursed item of a kind remembered as identified is still left unidentified,
  // unless the caller asked for 2 or the kind is always identified.
  if (appraisal >= 2) {
    set_identified(item, true);
  } else if (always_identified(item)) {
    set_identified(item, true);
  } else if (always_cursed(item) || appraisal == 1 || (item.individual() && item.cursed())) {
    // An item that already carries an appraisal bit keeps it; only an undecided one takes the
    // kind's outcome.
    set_identified(item, false);
  } else if ((item.flags & (item_flag_identified | item_flag_unidentified)) == 0) {
    set_identified(item, identified);
  }
  return known;
}

bool identify_item_kind(std::int32_t id)
{
  if (id == 0) return false;
  if (running_battle()->roll_streams() != nullptr) {
    const appraisal_map_t& codes = dungeon_section_get().appraisal.get();
    const auto found = codes.find(id);
    if (found != codes.end() && found->second.magnitude >= 2 && found->second.negative) return false;
  }
  dungeon_section_for_change().appraisal.for_change()[id] = {2, 1};
  return true;
}

bool randomize(item_t& item, const info::floorinf_t* floor, item_roll_streams_t& streams, std::int32_t difficulty,
               std::int32_t count, std::int32_t curse, std::int32_t appraisal)
{
  if (item.individual())
    return floor != nullptr ? roll_attributes(item, *floor, streams, difficulty, curse, appraisal)
                            : roll_identified(item, streams, curse, appraisal);
  // Only stacks take the count, because in an individual item the same field holds the owner.
  item.set_count(count);
  return roll_identified(item, streams, curse, appraisal);
}

bool randomize_new(item_t& item, const info::floorinf_t* floor, item_roll_streams_t& streams, std::int32_t difficulty)
{
  const std::int32_t count = item.individual() || item.record == nullptr ? 1 : item.record->initial_stack;
  return randomize(item, floor, streams, difficulty, count, 0, 0);
}

bool roll_selected_equipment(std::int32_t floor_id)
{
  item_t* item = selected_item();
  if (item == nullptr || !is_weapon_or_protection(*item)) return false;
  const info::floorinf_t* floor = find_floorinf(floor_id);
  if (floor == nullptr) return false;
  // The slots must be emptied because roll_attributes rolls only unfilled ones. The curse and
  // appraisal bits are not cleared here.
  item->flags &= ~item_flag_extra_attribute;
  item->appends[0] = 0;
  item->appends[1] = 0;
  item->level_or_rot.level = 0;
  roll_attributes(*item, *floor, current_roll_streams(), GetScriptVariable("Difficulty"), 0, 0);
  return true;
}

}  // namespace tobiro::data

/*
 * Rolls the chances of a unit's passives and turns the entries that pass into skills. One path
 * makes a single roll per key and action and may leave the outcome pending, so that the
 * surroundings are counted only when they matter. The other rolls each entry, shuffles the
 * survivors and offers their skills to a callback, which the reaction trigger uses to queue the
 * first one. Both draw from stored random streams, so adding, dropping or reordering a draw
 * changes later results.
 */
#include "battle/logic/passive_triggers.h"

#include <climits>
#include <cmath>
#include <utility>

#include "battle/logic/use_services.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/unit_view.h"
#include "battle/system/battle_system.h"
#include "battle/system/record_in_effect.h"
#include "battle/unit/unit_base.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/dungeon_section.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/random_draws.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle::logic {

namespace {

// A skill record of this effect kind is never offered itself; weighted_skill replaces it with one
// of the skills in its slots.
constexpr std::int32_t kind_weighted_pick = 92;

// A unit that makes the surroundings count as a crowd on its own.
bool crowds_alone(std::uint32_t type_word) { return (type_word & 0x0400) || (type_word & 0x0C); }

// The skill of a weighted-pick record: slot weights against one draw from
// the dungeon's stream.
const info::skillinf_t* weighted_skill(const info::skillinf_t& record)
{
  std::vector<std::pair<double, std::int32_t>> slots;
  double total = 0.0;
  for (int i = 0; i < 4; ++i) {
    const std::int32_t id = record.int_params[i];
    // Slots with id 0 or INT_MIN are left out, and a NaN weight counts as 0 so that it cannot
    // spoil the total.
    if (id == 0 || id == INT_MIN) continue;
    const double w = std::isnan(record.real_params[i]) ? 0.0 : record.real_params[i];
    slots.emplace_back(w, id);
    total += w;
  }
  if (slots.empty()) return nullptr;
  // With weights 30 and 70 a draw of 0.45 gives r = 45: the first slot is passed, leaving 15, and
  // the second is taken. A record without slots returns before drawing.
  double r = Xorshift::xorshift32_canonical(data::dungeon_section_for_change().stream(1)) * total;
  for (const auto& [w, id] : slots) {
    if (w >= r) return data::find_skillinf(id);
    r -= w;
  }
  // Reached only when rounding leaves a remainder after the last slot.
  return data::find_skillinf(slots.back().second);
}

// The game data's stream of the passive: its entries' chances and their
// shuffle draw from it.
Xorshift::xorshift_t<64>& passive_stream(std::int32_t passive)
{
  return data::per_id_stream(passive, static_cast<std::uint32_t>(passive)).state;
}

}  // namespace

// The unit is held by reference, so it must outlive this object.
passive_chance_t::passive_chance_t(const roll_context_t& context, const unit::unit_t& unit, chance_percents_t percents,
                                   double base)
    : context_(context), unit_(unit), percents_(percents), base_(base)
{
}

double passive_chance_t::pinch_factor()
{
  // The unit's state is read at the first call and the factor then kept, even if the unit's state
  // changes later. A percent of 150 gives 1.5 when it applies and 1.0 when not.
  if (pinch_ < 0.0) pinch_ = percents_.pinch != 100 && unit_.is_pinched() ? percents_.pinch * 0.01 : 1.0;
  return pinch_;
}

double passive_chance_t::third_factor()
{
  if (third_ < 0.0) third_ = percents_.third != 100 && context_.third_factor ? percents_.third * 0.01 : 1.0;
  return third_;
}

double passive_chance_t::crowd_factor()
{
  if (crowd_ >= 0.0) return crowd_;
  const double applied = percents_.crowd * 0.01;
  // The cheap answers come first; the units are walked only when the percent matters and the
  // context has not settled the question.
  if (percents_.crowd == 100) return crowd_ = 1.0;
  if (context_.crowd_situation) return crowd_ = applied;
  crowd_ = 1.0;
  if (!unit_.system) return crowd_;
  const h_rect_t<int> near = grown_rect(unit_.area(), 3);
  int counted = 0;
  for (const auto& [id, other] : unit_.system->registry.units()) {
    if (!other || other.get() == &unit_) continue;
    const std::uint32_t t = other->type_word();
    // Units with no type bit in 0xFF00, with an object flag or marked do not count toward the
    // crowd.
    if (!(t & 0xFF00) || has_object_flag(*other) || is_marked(*other)) continue;
    if (!rects_overlap(unit_area(*other), near)) continue;
    // One unit that crowds alone is enough; otherwise the third counted unit within three cells
    // decides, and two leave the factor at 1.0.
    if (crowds_alone(t) || ++counted == 3) return crowd_ = applied;
  }
  return crowd_;
}

double passive_chance_t::chance() { return pinch_factor() * base_ * crowd_factor() * third_factor(); }

passive_chance_t passive_chance_roll(const roll_context_t& context, const unit::unit_t& unit, std::int32_t key,
                                     chance_percents_t percents, double base)
{
  passive_chance_t c(context, unit, percents, base);
  // The negated comparison also rejects a NaN base. Failing here touches neither the serials nor
  // the generator.
  if (!(base > 0.0) || !context.chances_on || !context.action_serial || !context.last_serial) {
    c.outcome = chance_outcome_t::fail;
    return c;
  }
  // Serial 0 means the action has none yet, so it takes the next one: after 41 both become 42. The
  // sum is unsigned to avoid signed overflow, and 0 is skipped because it marks an unnumbered
  // action.
  if (*context.action_serial == 0) {
    const auto next = static_cast<std::int32_t>(static_cast<std::uint32_t>(*context.last_serial) + 1u);
    *context.last_serial = next == 0 ? 1 : next;
    *context.action_serial = *context.last_serial;
  }
  data::per_id_stream_t& generator = data::per_id_stream(key, static_cast<std::uint32_t>(key));
  // The stamp allows one roll per key and action; a further call with the same serial fails
  // without drawing.
  if (generator.turn_stamp >= *context.action_serial) {
    c.outcome = chance_outcome_t::fail;
    return c;
  }
  generator.turn_stamp = *context.action_serial;
  c.roll = Xorshift::xorshift64_canonical(generator.state);
  // Three stages: the bare base chance succeeds at once, a roll above the product of all percents
  // fails at once, and only the span between needs the factors. With base 0.2, pinch 150 and crowd
  // 200 the limit is 0.6, so a roll of 0.1 succeeds and 0.7 fails.
  if (base >= c.roll) {
    c.outcome = chance_outcome_t::success;
  } else if (base * percents.pinch * 0.01 * percents.crowd * 0.01 * percents.third * 0.01 < c.roll) {
    c.outcome = chance_outcome_t::fail;
  } else if (percents.crowd == 100 || context.crowd_situation) {
    // No units are counted here, since crowd_factor returns early in both cases.
    c.outcome = c.chance() >= c.roll ? chance_outcome_t::success : chance_outcome_t::fail;
  } else {
    // Assumes a crowd. If even that falls short the roll fails; otherwise it stays pending, and
    // the caller compares chance() with roll to settle it.
    const double guess = c.pinch_factor() * base * percents.crowd * 0.01 * c.third_factor();
    c.outcome = guess >= c.roll ? chance_outcome_t::pending : chance_outcome_t::fail;
  }
  return c;
}

std::vector<hit_support_passive_t> collect_triggered_passives(
    const unit::unit_t& unit, std::int32_t passive, const std::function<bool(const info::passiveinf_t&)>& passes)
{
  std::vector<hit_support_passive_t> out;
  if (!unit.has_passive(passive)) return out;
  unit.passive_query(passive, [&](const info::passiveinf_t& r) {
    if (passes(r)) out.push_back({&r});
    return false;
  });
  if (out.size() >= 2) {
    Xorshift::xorshift_t<64>& g = passive_stream(passive);
    // A forward shuffle: entry i swaps with one of 0 to i, so three entries take two index picks.
    // Fewer than two entries draw nothing.
    for (std::uint32_t i = 1; i < out.size(); ++i) {
      const std::uint32_t j = Xorshift::rng_below_32(Xorshift::draw64_t{g}, i + 1);
      if (j != i) std::swap(out[i], out[j]);
    }
  }
  return out;
}

std::vector<hit_support_passive_t> collect_passive_entries(const unit::unit_t& unit, std::int32_t passive)
{
  // The chances and the shuffle share one stream, and all chances are rolled before the shuffle
  // begins.
  return collect_triggered_passives(
      unit, passive, [&](const info::passiveinf_t& r) { return Xorshift::chance(r.addend, passive_stream(passive)); });
}

bool passive_entry_applies(const unit::unit_t&, const info::passiveinf_t& entry)
{
  // Rolls anew at each call, so asking twice about the same entry can give two answers.
  return Xorshift::chance(entry.addend, passive_stream(entry.kind));
}

std::int32_t opposite_race_marker(const unit::unit_t& unit)
{
  const info::unitinf_t* record = record_in_effect(unit);
  if (!record) return 0;
  return record->id == 10 ? 20 : record->id == 20 ? 10 : 0;
}

bool passive_trigger_pick(const unit::unit_t& unit, std::int32_t passive, const trigger_callback_t& accept)
{
  const std::int32_t marker = opposite_race_marker(unit);
  // All entries are rolled and shuffled before the first is offered, so accepting early does not
  // change the draws on the passive's stream. Weighted picks draw from the dungeon's stream, and
  // only for entries actually reached.
  for (const hit_support_passive_t& entry : collect_passive_entries(unit, passive)) {
    const std::int32_t id = (entry.record->flags & 0x04) ? 0 : entry.record->partner_id;
    const info::skillinf_t* skill = data::find_skillinf(id);
    if (skill && skill->effect_kind == kind_weighted_pick) skill = weighted_skill(*skill);
    if (skill && accept(marker, *entry.record, *skill, entry)) return true;
  }
  return false;
}

bool trigger_passive_reaction(unit::unit_t& unit, std::int32_t passive, use_services_t& services)
{
  return passive_trigger_pick(
      unit, passive,
      [&](std::int32_t marker, const info::passiveinf_t&, const info::skillinf_t& skill, const hit_support_passive_t&) {
        // The unit must already be owned by a shared_ptr, or shared_from_this throws.
        const auto self = std::static_pointer_cast<unit::unit_t>(unit.shared_from_this());
        services.queue_reaction({self, self, marker, &skill, passive_reaction_announcement});
        // Accepting the first skill offered keeps it to one queued reaction per call.
        return true;
      });
}

}  // namespace tobiro::battle::logic

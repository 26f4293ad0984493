/*
 * Decides whether a unit with a side-step or back-step passive evades, and which unit the step is
 * measured against. A refresh builds the rule data from the passive's records; an update then
 * checks the preconditions, rolls the chance and looks for a reference, at most once a turn. The
 * rolls come from run-wide generators shared by all units using the same stream, so the order of
 * updates affects the results. After a turn, the active mark and the reference are cleared in two
 * stages.
 */
#include "battle/logic/engine/evasive_steps.h"

#include <algorithm>
#include <climits>
#include <map>
#include <utility>
#include <vector>

#include "battle/logic/engine/step_primitives.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/placement_rule.h"
#include "battle/logic/unit_view.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "dungeon/stratum.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/random_draws.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t condition_no_back_step = 0x24000004;
constexpr std::int32_t plain_attack_skill = 0x22000001;

// One table for the whole run, keyed like the rules' other run-wide
// generators: {-1, stream}.
std::map<std::pair<std::int32_t, std::int32_t>, generator_t>& generators()
{
  static std::map<std::pair<std::int32_t, std::int32_t>, generator_t> table;
  return table;
}

generator_t seeded_step_generator(std::int32_t stream)
{
  const auto w = [](std::uint32_t index) { return static_cast<std::uint32_t>(data::get_integer_value(index)); };
  const auto s = static_cast<std::uint32_t>(stream);
  generator_t g;
  g.words[0] = ~w(10) ^ w(8) ^ s;
  g.words[1] = ~w(11) ^ w(9) ^ s;
  // A xorshift generator can never leave the all-zero state, so a seed that cancels out to zero is
  // replaced by the default stream.
  return g.value() == 0 ? unit::default_stream() : g;
}

int room_index(const battle::unit_t& unit)
{
  const stratum::implement_t* floor = floor_of(unit);
  // Only the top left cell counts, so a unit covering several cells belongs to the room of that
  // corner. Without a floor the answer is -1, which the side step treats as no room.
  const h_rect_t<int> a = unit_area(unit);
  return floor ? floor->room_of(grid_no_of({a.left, a.top})) : -1;
}

bool has_condition(const battle::unit_t& unit, std::int32_t id)
{
  if (const unit::unit_t* u = full_unit(unit)) return u->has_condition(id);
  // A unit that is not a full unit has no condition query, so its passives are asked for the same
  // id.
  return unit.has_passive(id);
}

double largest_rate(const unit::unit_t& unit, std::int32_t passive)
{
  double rate = 0.0;
  bool any = false;
  for (const auto& [record, count] : unit.passive_entries(passive)) {
    // The first rate is taken as it is and not compared with 0, so a unit with only negative rates
    // keeps the largest of them.
    rate = any ? std::max(rate, double(record->addend)) : double(record->addend);
    any = true;
  }
  return rate;
}

// Allows a step when both units stand in the same room and the reference is adjacent. It never
// answers 0, so it never rules out the step for the remaining candidates.
class side_step_data_t final : public step_data_t {
 public:
  bool check(battle::unit_t& unit, battle::unit_t& target) override
  {
    const int room = room_index(unit);
    return room != -1 && room == room_index(target);
  }
  std::int32_t apply(battle::unit_t& unit, battle::unit_t& candidate) override
  {
    return rects_adjacent(unit_area(unit), unit_area(candidate)) ? 1 : -1;
  }
};

// Answers 1 for a usable reference, -1 for an unsuitable one and 0 when the unit must not step
// back at all. The check has to run before each round of candidates, since it rearms the search
// for a plain fighter.
class back_step_data_t final : public step_data_t {
 public:
  bool check(battle::unit_t& unit, battle::unit_t&) override
  {
    scan_needed = true;
    return !has_condition(unit, condition_no_back_step);
  }

  std::int32_t apply(battle::unit_t& unit, battle::unit_t& candidate) override
  {
    const h_rect_t<int> area = unit_area(unit);
    if (!rects_adjacent(area, unit_area(candidate))) return -1;
    // The fighter search runs once per round, at the first adjacent candidate; its outcome does
    // not depend on which candidate that is.
    if (scan_needed) {
      scan_needed = false;
      if (const battle::unit_t* guard = first_plain_fighter(unit); guard && rects_adjacent(unit_area(*guard), area))
        return 0;
    }
    for (const std::int32_t condition : blocking_conditions)
      if (has_condition(candidate, condition)) return -1;
    const std::int32_t dir = back_step_direction(area, unit_area(candidate));
    if (dir == -1 || !unit.system || !unit.record) return -1;
    // The step leads one cell away from the candidate, and the unit must fit there with its own
    // record's id, class and type.
    const step_t to = make_step({area.left, area.top}, dir);
    return placement_free(*unit.system, {to.x, to.y}, unit.record->id, unit.record->class_code, unit.record->type, true)
               ? 1
               : -1;
  }

  bool scan_needed = false;
  std::vector<std::int32_t> blocking_conditions;

 private:
  // The first allied unit in the map that fights with its plain attack and
  // is neither down, changed nor hidden: standing next to it, the unit
  // does not step back at all.
  static const battle::unit_t* first_plain_fighter(const battle::unit_t& unit)
  {
    if (!unit.system) return nullptr;
    for (const auto& [id, other] : unit.system->registry.units()) {
      if (!other || (other->type_word() & 0xFF) == 0 || other->hp() < 1.0) continue;
      const unit::unit_t* u = full_unit(*other);
      if (!u || u->second_form || u->is_hidden() || u->attack_source().skill_id == plain_attack_skill) continue;
      return other.get();
    }
    return nullptr;
  }
};

std::unique_ptr<step_data_t> make_step_data(const unit::unit_t& unit, std::int32_t passive)
{
  std::unique_ptr<step_data_t> data;
  if (passive == info::passive_back_step) {
    auto back = std::make_unique<back_step_data_t>();
    for (const auto& [record, count] : unit.passive_entries(passive))
      if (record->target1 != 0) back->blocking_conditions.push_back(record->target1);
    std::ranges::sort(back->blocking_conditions);
    // Unique removes only neighbouring duplicates, so the sort has to come first.
    back->blocking_conditions.erase(std::unique(back->blocking_conditions.begin(), back->blocking_conditions.end()),
                                    back->blocking_conditions.end());
    data = std::move(back);
  } else {
    data = std::make_unique<side_step_data_t>();
  }
  // Several records of the passive do not add up: rates of 0.2 and 0.3 give a chance of 0.3.
  data->chance = largest_rate(unit, passive);
  return data;
}

}  // namespace

generator_t& step_generator(std::int32_t stream)
{
  auto& table = generators();
  const auto key = std::make_pair(-1, stream);
  auto it = table.find(key);
  // The seed values are read only when a stream is first used. The returned reference survives the
  // adding of other streams, but not a clearing of the table.
  if (it == table.end()) it = table.emplace(key, seeded_step_generator(stream)).first;
  return it->second;
}

// The next use of any stream seeds it again from the value tables.
void clear_step_generators() { generators().clear(); }

void refresh_step(evasive_step_t& step, const unit::unit_t& unit)
{
  step.needs_refresh = false;
  if (unit.has_passive(step.passive_id)) step.data = make_step_data(unit, step.passive_id);
}

std::shared_ptr<battle::unit_t> pick_step_reference(step_data_t& data, battle::unit_t& unit, battle::unit_t& target)
{
  const std::int32_t r = data.apply(unit, target);
  if (r == 0) return nullptr;
  // The target itself is preferred; other units are searched only if it is unsuitable.
  if (r == 1) return std::static_pointer_cast<battle::unit_t>(target.shared_from_this());
  if (!unit.system) return nullptr;
  std::shared_ptr<battle::unit_t> best;
  std::uint32_t best_key = UINT_MAX;
  unit.system->registry.chain().walk([&](const std::shared_ptr<battle::unit_t>& candidate) {
    // Among suitable valets the one with the lowest order wins. Those that cannot beat the current
    // best are skipped before the costlier rule is asked.
    if (!candidate->is_valet() || candidate->key.order >= best_key) return false;
    const std::int32_t answer = data.apply(unit, *candidate);
    // A 0 can come only from the first adjacent candidate, before any best has been set, so the
    // result is then empty.
    if (answer == 0) return true;
    if (answer == 1) {
      best = candidate;
      best_key = candidate->key.order;
    }
    return false;
  });
  return best;
}

void update_step(evasive_step_t& step, battle::unit_t& unit, battle::unit_t& target)
{
  step_data_t* data = step.data.get();
  if (!data || !unit.system) return;
  const auto turn = static_cast<std::int32_t>(unit.system->turns.block().e4);
  // The turn is marked before anything is decided, so a failed check or roll also stands for the
  // rest of the turn, even against another target.
  if (data->turn == turn) return;
  data->active = false;
  data->turn = turn;
  data->reference.reset();
  if (!data->check(unit, target)) return;
  generator_t& generator = step_generator(step.stream);
  // The copy allows the draw to be undone. A lost roll uses up its draw, but a won roll without a
  // reference puts the generator back, as if it had not been made.
  const generator_t before = generator;
  if (!Xorshift::chance(data->chance, generator)) return;
  if (std::shared_ptr<battle::unit_t> reference = pick_step_reference(*data, unit, target)) {
    data->reference = reference;
    data->active = true;
  } else {
    generator = before;
  }
}

void clear_after_turn(evasive_step_t& step)
{
  if (!step.data) return;
  // The first call after a step only drops the active mark and keeps the reference readable; a
  // further call without a new step releases the reference.
  if (step.data->active)
    step.data->active = false;
  else
    step.data->reference.reset();
}

std::int32_t back_step_direction(const h_rect_t<int>& from, const h_rect_t<int>& to)
{
  // Centres are compared instead of corners, so units of different sizes still get a sensible
  // direction. Four of the eight directions further on is the opposite one, so a unit to the north
  // gives a step south.
  const float_pair a = rect_center(from);
  const float_pair b = rect_center(to);
  const int toward = dir_from_vector(b.x - a.x, b.y - a.y);
  // A zero vector has the angle 0, which faces north.
  return dir_rotate(toward == -1 ? 0 : toward, 4);
}

}  // namespace tobiro::battle::logic

/*
 * Turns the floor's race weights into enemies standing on cells. A race is drawn by weight,
 * resolved to a unit record by enemy_template(), given a cell by place_enemy() and handed to
 * add_enemy() through a callback. The initial and the called route share these steps and differ in
 * how the race, the cell search and the substitute are chosen. The caller owns the list of free
 * cells and passes it to successive calls, so cells taken from it by one enemy are gone for the
 * next.
 */
#include <algorithm>
#include <cmath>

#include "battle/system/battle_system.h"
#include "battle/system/enemy_templates.h"
#include "battle/system/floor_draws.h"
#include "battle/system/placement_test.h"
#include "foundation/outcome_random.h"
#include "game_data/record_queries.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/random_draws.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "runtime/streak_breaker.h"

namespace tobiro::battle {

namespace {

// The last outcome of the two-form coin, kept for the process.
chance_streak_t& form_streak()
{
  static chance_streak_t streak;
  return streak;
}

// Faces from the cell toward the target; the same cell faces south.
std::int32_t facing(horizontal_t<int> from, horizontal_t<int> target)
{
  const int dir = yaw_to_dir(grid_vector_yaw({target.x - from.x, target.y - from.y}));
  return dir < 0 ? 4 : dir;
}

// INT_MIN in either coordinate already counts as no cell.
bool cell_given(horizontal_t<int> cell) { return cell.x != INT_MIN && cell.y != INT_MIN; }

}  // namespace

std::int32_t draw_race(race_distributer_t& races)
{
  const double u = Xorshift::xorshift64_canonical(races.stream);
  // Weights 1, 2, 5 give a limit of 7 after pick(). With u = 0.5, x starts at 3.5, falls to 2.5
  // and then 0.5, and the third entry is taken because 5 exceeds 0.5. An empty list falls through
  // to 0.
  double x = races.accumulated + u * (races.limit - races.accumulated);
  for (const distributer_entry_t& entry : races.entries) {
    if (entry.weight > x) return entry.value;
    x -= entry.weight;
  }
  return 0;
}

enemy_template_t enemy_template(std::int32_t race)
{
  const info::unitinf_t* record = data::find_unitinf(race);
  if (!record || !(record->flags74 & 8)) return {race, record};
  const std::vector<std::int32_t>& table = data::integer_section_get();
  // A table too short for the entry reads as zero. Zero must be replaced before use, because a
  // xorshift state of zero stays zero at every step.
  auto coin = table.size() > data::enemy_coin_entry ? std::uint32_t(table[data::enemy_coin_entry]) : 0u;
  while (coin == 0) coin = xorshift128_step(xorshift128_outcome());
  chance_streak_t& streak = form_streak();
  double p = 0.5;
  // A nonzero answer settles the form by its sign without consulting the coin. Either way the
  // outcome is recorded, so the next decision sees it.
  const int forced = decide(p, streak);
  const bool heads = forced != 0 ? forced > 0 : p > xorshift32_canonical(coin);
  streak.record(heads);
  // The last digit is dropped: race 123 has base 120, so heads gives 120 and tails 123. Races
  // below 10 have base 0 and get no alternate number.
  const std::int32_t base = race / 10 * 10;
  const std::int32_t form = heads || base == 0 ? base : base + 3;
  data::set_integer_value(data::enemy_coin_entry, std::int32_t(coin));
  // A form without a record of its own falls back to the race and record first looked up.
  if (form != race)
    if (const info::unitinf_t* form_record = data::find_unitinf(form)) return {form, form_record};
  return {race, record};
}

enemy_template_t draw_enemy_template(system_t& system)
{
  return enemy_template(draw_race(system.population.race_distributer()));
}

void population_t::preload_race_puppets(const race_distributer_t& races)
{
  for (const distributer_entry_t& entry : races.entries)
    if (entry.weight > 0.0) parts.stage->preload_unit_puppet(entry.value);
}

namespace {

// The race distributer, its races' puppets preloaded before the floor's
// first enemy is placed.
race_distributer_t& races_to_place(population_t& population)
{
  race_distributer_t& races = population.race_distributer();
  // race_distributer() has filled the entries by now, which the preload walks over. Clearing the
  // flag here keeps later placements from preloading again until it is set anew.
  if (population.initial_population_pending()) {
    population.set_initial_population_pending(false);
    population.preload_race_puppets(races);
  }
  return races;
}

// One enemy of the template: beside the given cell facing it, else on a
// cell of the list (made on first need). Empty without a record or a cell.
template <class Create>
std::shared_ptr<unit_t> place_enemy(system_t& system, const enemy_template_t& made, horizontal_t<int> cell,
                                    std::int32_t search_kind, std::optional<std::vector<std::int32_t>>& free_cells,
                                    double progress, Create create)
{
  if (!made.record) return nullptr;
  const info::unitinf_t& record = *made.record;
  if (cell_given(cell)) {
    if (const auto found = system.parts.turn_code->find_free_cell_near(record, cell, search_kind))
      return create(record, *found, facing(*found, cell));
  }
  // An unset optional means the list was not made yet, while an empty list was made and has no
  // cells; only the first is built here. The cell filter comes from the call that builds it and
  // stays for the calls that follow.
  if (!free_cells)
    free_cells = cell_given(cell) ? system.population.placement_cells({})
                                  : system.population.placement_cells({.margin = 6, .rooms_only = true});
  horizontal_t<int> pos = no_position;
  std::int32_t dir = 4;
  const population_t::placement_test_t test = placement_test(system);
  if (!system.population.pick_place(record, pos, dir, *free_cells, progress, test)) return nullptr;
  std::shared_ptr<unit_t> unit = create(record, pos, dir);
  // The unit's own cell is removed, not the picked position, so the list follows where the enemy
  // really stands.
  if (unit) remove_cell(*free_cells, unit->cell);
  return unit;
}

}  // namespace

std::shared_ptr<unit_t> population_t::place_initial_enemy(horizontal_t<int> cell,
                                                          const std::function<bool(std::int32_t)>& mutant,
                                                          std::optional<std::vector<std::int32_t>>& free_cells,
                                                          double progress)
{
  race_distributer_t& races = races_to_place(*this);
  const enemy_template_t made = enemy_template(draw_race(races));
  return place_enemy(hub, made, cell, 4, free_cells, progress,
                     [&](const info::unitinf_t& record, horizontal_t<int> p, std::int32_t dir) {
                       // The mutant question is asked only when a cell has been found, and with
                       // the race after its form was settled. An attempt that finds no place
                       // therefore uses up no mark or reservation.
                       return add_enemy(record, p, dir, {.level_mode = 1, .substitute = mutant(made.race)});
                     });
}

std::shared_ptr<unit_t> population_t::place_called_enemy(horizontal_t<int> cell, std::int32_t search_kind,
                                                         const std::function<std::int32_t(race_distributer_t&)>& race,
                                                         const std::function<bool()>& mutant_gate,
                                                         std::optional<std::vector<std::int32_t>>& free_cells,
                                                         double progress)
{
  race_distributer_t& races = races_to_place(*this);
  const enemy_template_t made = enemy_template(race(races));
  return place_enemy(hub, made, cell, search_kind, free_cells, progress,
                     [&](const info::unitinf_t& record, horizontal_t<int> p, std::int32_t dir) {
                       // The gate is asked here, after the cell search, so an enemy without a
                       // place costs no random draw for its substitute.
                       return add_enemy(record, p, dir, {.level_mode = 1, .called = true, .substitute = mutant_gate()});
                     });
}

}  // namespace tobiro::battle

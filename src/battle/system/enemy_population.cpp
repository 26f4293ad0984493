/*
 * Decides how many enemies a floor receives and which races they come from. add_initial_enemies()
 * and call_enemies() loop over the placement methods and lend them callbacks that decide about
 * substitutes and, for calls, whether a race may be drawn at all. Both routes take races from the
 * one distributer that race_distributer() builds on first use and fills from the floor record.
 * forget_floor_races() empties it, so the next access fills it for the current floor while its
 * streams run on.
 */
#include <cmath>

#include "battle/system/assumed_form_rule.h"
#include "battle/system/battle_system.h"
#include "battle/system/enemy_templates.h"
#include "foundation/logstream.h"
#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/configured_draws.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/random_draws.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle {

namespace {

// A fill asks for at most this many enemies: the attempts grow with the
// count, and no floor holds more.
constexpr std::int32_t largest_fill = 1000;

Xorshift::xorshift_t<32>& dungeon_stream() { return data::dungeon_section_for_change().stream(1); }

bool in_kill_set(std::int32_t race) { return data::int_set_section_get(data::game_data_store().kill).contains(race); }

}  // namespace

bool population_t::add_initial_enemies(std::int32_t kind, std::int32_t count)
{
  // INT_MIN asks the floor for the count. Without a floor record it is one less than the rooms but
  // at least 1, so five rooms give four enemies.
  if (count == INT_MIN) {
    if (const info::floorinf_t* record = strata.floor_state().record) {
      // The bytes are read as signed, so 0xFF is -1. When low is not below high, low is used and
      // the stream is not drawn from.
      const auto low = std::int8_t(record->battle_byte86), high = std::int8_t(record->battle_byte87);
      count = low >= high ? low : Xorshift::uniform_int_draw32(Xorshift::draw64_t{streams.rtrap}, low, high);
    } else {
      const std::int32_t rooms = strata.floor() ? std::int32_t(strata.floor()->room_count()) : 0;
      count = std::max(rooms - 1, 1);
    }
  }
  if (count < 1) return false;
  if (count > largest_fill) {
    LOG::logstream_instance() << u"battle: an enemy fill of " << count << u" is cut to " << largest_fill << LOG::endl;
    count = largest_fill;
  }
  bool mutant_pending = kind != 1 && mutant_reservation_ != 0;
  // Kind 1 marks the first enemy that gets a cell; a won chance for kind 2 marks them all, as the
  // number lies far above the largest fill.
  std::int32_t marks = 0;
  if (kind == 1) marks = 1;
  if (kind == 2 && Xorshift::chance(data::bt_config_double_or(data::config_marked_enemy_chance, 0.1), dungeon_stream()))
    marks = 0x7FFFFFFF;
  std::optional<std::vector<std::int32_t>> free_cells;
  // Making the list now keeps place_enemy() from building its own with the wider margin and rooms
  // only.
  if (kind == 2)
    free_cells = placement_cells({.margin = data::get_integer_value(data::pending_advance_entry) != 0 ? 3 : 1});

  std::int32_t target = count;
  const auto decide_mutant = [&](std::int32_t race) {
    if (marks > 0) {
      --marks;
      return true;
    }
    if (!mutant_pending || !in_kill_set(race)) return false;
    // Cleared before the roll, so a fill rolls for its reservation once, whether it wins or loses.
    // A win raises the target by one, making the mutant an extra enemy, and raises the head value
    // that the next roll counts with.
    mutant_pending = false;
    data::dungeon_t& dungeon = data::dungeon_section_for_change();
    const auto n = std::int32_t(dungeon.head_value);
    if (!data::count_chance(n, dungeon.stream(1), strata.floor_state().level) || !data::mutant_form_of(race))
      return false;
    ++target;
    ++dungeon.head_value;
    return true;
  };
  // Failed placements use up attempts, so a full floor cannot loop forever. A count of 3 allows 5
  // + 4 = 9 attempts, and a mutant raising the target later does not add to them.
  const std::int32_t attempts = 5 + std::int32_t(std::floor(1.5 * target));
  std::int32_t placed = 0;
  for (std::int32_t attempt = 0; attempt < attempts; ++attempt) {
    // One enemy placed of four gives 0.5. The target is at least 1 here, so the division is sound.
    const double progress = std::sqrt(double(placed) / double(target));
    const std::shared_ptr<unit_t> enemy = place_initial_enemy(no_position, decide_mutant, free_cells, progress);
    if (!enemy) continue;
    assumed_form_rule()->apply(hub, *enemy);
    if (++placed >= target) return true;
  }
  return placed > 0;
}

std::vector<std::shared_ptr<unit_t>> population_t::call_enemies(horizontal_t<int> cell, std::int32_t search_dir,
                                                                std::int32_t count, bool always_allowed, float chance)
{
  std::optional<bool> allowed;
  const auto select = [&](race_distributer_t& races) -> std::int32_t {
    // Judged once, when the first race is asked for, and kept for the whole call. Enemies placed
    // by this call therefore do not count against its own later ones.
    if (!allowed) {
      allowed = always_allowed;
      if (!always_allowed) {
        std::int32_t counted = 0;
        for (const auto& [id, unit] : registry.units())
          if (unit && (unit->flags[1] & 5) && unit->record && !(unit->record->flags70 & 2) && unit->hp() >= 1.0)
            ++counted;
        const std::int32_t rooms = strata.floor() ? std::int32_t(strata.floor()->room_count()) : 0;
        allowed = counted <
                  round_half_even_to_int(float(rooms * data::bt_config_double_or(data::config_enemies_per_room, 1.0)));
      }
    }
    // Race 0 stands for a refused call; draw_race() is skipped, so the race stream does not move.
    return *allowed ? draw_race(races) : 0;
  };
  const auto gate = [&] {
    // Chances of 1 or more and of 0 or less are settled without touching the dungeon stream.
    if (chance >= 1.0f) return true;
    return chance > 0.0f && double(chance) > Xorshift::xorshift32_canonical(dungeon_stream());
  };
  std::vector<std::shared_ptr<unit_t>> called;
  std::optional<std::vector<std::int32_t>> free_cells;
  // A failed placement is not retried, so the result may be shorter than the count, or empty.
  for (std::int32_t i = 0; i < count; ++i)
    if (auto unit = place_called_enemy(cell, search_dir, select, gate, free_cells, 0.75))
      called.push_back(std::move(unit));
  return called;
}

race_distributer_t& population_t::race_distributer()
{
  if (!enemy_races_) {
    enemy_races_ = std::make_unique<race_distributer_t>();
    enemy_races_->stream = seeded_xorshift64(streams.seeds, 1, 0);
    // Both streams start from the same seeded state and move apart only as they are drawn from.
    enemy_races_->second_stream = enemy_races_->stream;
    enemy_races_->limit = 1.0;
    enemy_races_->hit_bias = 0.5;
  }
  if (enemy_races_->entries.empty() && strata.floor_state().record) {
    // The record under INT_MIN names the race of each column, and the floor's record gives that
    // column's weight. A header value of 120 over a floor weight of 5 becomes the entry {5, 120}.
    if (const info::floorinf_t* header = data::find_floorinf(INT_MIN)) {
      for (std::size_t column = 0; column < 16; ++column)
        if (strata.floor_state().record->weights[column] > 0.0f)
          enemy_races_->entries.push_back(
              {strata.floor_state().record->weights[column], std::int32_t(header->weights[column])});
      enemy_races_->pick();
    }
  }
  return *enemy_races_;
}

void population_t::forget_floor_races()
{
  if (!enemy_races_) return;
  enemy_races_->entries.clear();
  // With no entries the total is 0, which leaves the limit as it was and sets the hit bias to 0
  // until the next fill.
  enemy_races_->pick();
}

void population_t::restore_race_streams(std::optional<std::uint64_t> first, std::optional<std::uint64_t> second)
{
  // A new distributer is filled and shuffled from its seeded stream before the saved states go in;
  // setting them earlier would change the order of the entries. A missing state leaves its stream
  // alone.
  race_distributer_t& races = enemy_races_ ? *enemy_races_ : race_distributer();
  if (first) races.stream.set(*first);
  if (second) races.second_stream.set(*second);
}

}  // namespace tobiro::battle

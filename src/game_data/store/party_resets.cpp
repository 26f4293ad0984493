/*
 * Puts party, dungeon and inventory state back to a known point or sets it up from given numbers.
 * The functions work on the shared store through its for-change accessors, and levels go through
 * the common level rules so that experience and level stay in step. Where cached player values or
 * a maximum depend on a section, the order of the steps matters.
 */
#include "game_data/store/party_resets.h"

#include <algorithm>

#include "game_data/levels.h"
#include "game_data/record_queries.h"
#include "game_data/store/camp_party_operations.h"
#include "game_data/store/data_reset.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/valet_hp.h"
#include "game_data/store/valet_rules.h"
#include "game_data/store/value_tables.h"
#include "game_data/store/xorshift.h"

namespace tobiro::data {

namespace {

// Unit 10 is the first player character.
constexpr std::int32_t first_player_unit = 10;

void raise_best(id_map_t& best, std::int32_t id, std::int32_t experience)
{
  std::int32_t& entry = best[id];
  entry = std::max(entry, experience);
}

// The best level survives the reset: a player whose best is 30 drops to level 1 and keeps 30. The
// lower bound of 1 covers a state that never recorded a best.
void start_over(level_state& state)
{
  state.level = 1;
  state.experience = 0;
  state.best_level = std::max(state.best_level, 1);
}

// Goes through set_experience so that the level follows the experience, and never lowers the
// current experience. The level result is not needed here.
void take_back_best(level_state& state, std::int32_t best)
{
  info::level_result_t out;
  set_experience(state, out, std::max(state.experience, best), level_cap(0));
}

// Seeded once, at the first call; later calls go on from where the sequence stopped, so that
// successive resets do not start again from the same seed.
xorshift128_state_t& run_seed_sequence()
{
  static xorshift128_state_t state = [] {
    xorshift128_state_t s{};
    Xorshift::xorshift128_seed(s);
    return s;
  }();
  return state;
}

}  // namespace

// Best experience is noted first, because start_over sets the experience of the player and the
// valets to 0. Key 0 of the best map is the player's, which is why a valet with id 0 is left out
// when bests are noted or given back.
void reset_status(bool reset_levels)
{
  game_data_store_t& store = game_data_store();
  id_map_t& best = store.bexp.for_change();
  const level_state& pc = pc_section_get();
  if (pc.experience >= 1) raise_best(best, 0, pc.experience);
  valet_map_t& valets = valet_section_for_change();
  // Flagged valets go before the loop below, so their experience is not noted.
  std::erase_if(valets, [](const auto& entry) { return entry.second.valet_flag != 0; });
  for (const auto& [id, valet] : valets)
    if (id != 0 && valet.level_state.experience >= 1) raise_best(best, id, valet.level_state.experience);
  store.status.reset();
  invalidate_player_cache();
  level_state& player = pc_section_for_change();
  if (reset_levels) {
    start_over(player);
    for (auto& [id, valet] : valets) start_over(valet.level_state);
  } else {
    take_back_best(player, best_experience(0));
    for (auto& [id, valet] : valets)
      if (id != 0) take_back_best(valet.level_state, best_experience(id));
  }
  store.avalet.for_change().clear();
}

void reset_run_seeds()
{
  xorshift128_state_t& sequence = run_seed_sequence();
  for (std::uint32_t index = 8; index <= 11; ++index)
    set_integer_value(index, static_cast<std::int32_t>(xorshift128_step(sequence)));
  reset_steps()->clear_battle_rules_cache();
  game_data_store().dungeon.reset();
  game_data_store().dung2.reset();
}

void reset_item_states()
{
  game_data_store_t& store = game_data_store();
  const id_set_t& players = player_section_get();
  for (item_t& item : item_section_for_change(store.items).items) {
    if (item.id != 0) item.flags = (item.flags | item_flag_identified) & ~item_flag_unidentified;
    // Stacks end here: their owner_or_count is a count, and a stack of 3 would otherwise be taken
    // for a piece owned by player 3 and could lose its count.
    if (!item.individual()) continue;
    item.flags &= ~item_flag_cursed;
    if (item.owner_or_count != 0 && players.count(item.owner_or_count) == 0) item.owner_or_count = 0;
  }
  // Looks through the reading accessor first, so a dungeon section with nothing to clear is not
  // marked as changed.
  if (store.dungeon && !dungeon_section_get().appraisal.get().empty()) {
    dungeon_section_for_change().appraisal.for_change().clear();
  }
  invalidate_player_cache();
}

void test_status(const test_status_t& setup)
{
  info::level_result_t out;
  level_state& player = pc_section_for_change();
  apply_level_change(player, out, setup.level, level_cap(0), true);
  const info::unitinf_t* first = find_unitinf(first_player_unit);
  // Uses the level the player ended up with, not the one asked for, since the change is subject to
  // the cap. Without a unit record the maximum is 0 and the player gets 1 hit point below.
  const double max_hp = first != nullptr ? unit_max_hp(*first, player.level) : 0.0;
  status_t& status = status_section_for_change();
  status.hp = std::max(1.0, max_hp * setup.hp_ratio);
  status.mp = setup.mp;
  status.tp = setup.tp;
  status.dp = setup.dp;
  for (auto& [id, valet] : valet_section_for_change()) {
    const info::unitinf_t* unit = find_unitinf(id);
    if (unit == nullptr) continue;
    // The level has to be set before the hit points, whose maximum is computed from it.
    set_valet_level(valet, out, setup.valet_level, true);
    const double hp = setup.valet_hp_ratio < 1.0
                          ? std::max(1.0, unit_max_hp(*unit, valet.level_state.level) * setup.valet_hp_ratio)
                          : full_hp;
    set_valet_hp(id, hp);
  }
}

void test_status_from_player(const test_status_t& setup)
{
  info::level_result_t out;
  apply_level_change(pc_section_for_change(), out, setup.level, level_cap(0), true);
  double hp = full_hp;
  if (setup.hp_ratio < 1.0) {
    std::uint32_t colour = 0;
    // Read after the level change above, so that the maximum belongs to the new level. It is that
    // of the current player, where test_status takes the first player character's, and the valets
    // are left alone.
    const double max_hp = unit_status(get_integer_value(current_player_entry), nullptr, false, colour).stats[0];
    hp = std::max(1.0, max_hp * setup.hp_ratio + 0.5);
  }
  status_t& status = status_section_for_change();
  status.hp = hp;
  status.mp = setup.mp;
  status.tp = setup.tp;
  status.dp = setup.dp;
}

}  // namespace tobiro::data

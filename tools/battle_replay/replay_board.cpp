/*
 * Makes the units of a board one by one and enters each in the battle's registry, with further
 * entries for the player, valets and bogey. Which maker function is used depends on the units
 * placed before, so the list's order matters. A failure stops the placing and leaves the earlier
 * units in the battle.
 */
#include "replay_board.h"

#include <cstdio>

#include "battle/system/battle_system.h"
#include "battle/system/unit_seam.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/unit_base.h"
#include "game_data/record_queries.h"

using namespace tobiro;

bool place_units(battle::system_t& system, const std::vector<unit_entry_t>& units)
{
  battle::unit_maker_t& maker = *battle::unit_maker();
  std::uint32_t valet_order = 0;
  for (const unit_entry_t& e : units) {
    std::shared_ptr<battle::unit_t> unit;
    // No player is kept until the first unit has been made, so the first entry becomes the player
    // whatever its type word says.
    if (!system.registry.has_kept_player())
      unit = maker.make_player(system, *e.record, e.cell, e.facing, nullptr);
    else if (e.type_word == battle::type_word_valet)
      unit = maker.make_valet(system, *e.record, e.cell, e.facing, 0, valet_order++);
    else if (e.type_word == battle::type_word_bogey && !system.party.bogey())
      unit = maker.make_bogey(system, *e.record, e.cell, e.facing);
    else
      unit = maker.make_enemy(system, *e.record, e.cell, e.facing, e.level, e.type_word, system.streams.seeds);
    if (!unit) {
      std::fprintf(stderr, "battle_replay: the unit of race %d cannot be made\n", e.record->id);
      return false;
    }
    if (!system.registry.has_kept_player()) system.registry.keep_player(unit);
    if (unit->is_valet()) system.register_and_renumber(unit);
    if (unit->is_bogey()) system.party.set_bogey(unit);
    if (auto* u = dynamic_cast<battle::unit::unit_t*>(unit.get())) u->set_hp(e.hp, false);
    // An enemy carries the board's items, the first on top, and its money.
    if (auto* enemy = dynamic_cast<battle::unit::enemy_unit_t*>(unit.get())) {
      // Each push goes to the front, so the list is walked backwards: A, B, C are pushed as C, B,
      // A and A ends up first.
      for (auto it = e.items.rbegin(); it != e.items.rend(); ++it)
        enemy->push_item_front(data::item_t(data::find_unitinf(*it), 2));
      enemy->add_money(e.money);
    }
    system.registry.units()[unit->id] = unit;
  }
  // An empty list ends here.
  if (!system.registry.has_kept_player()) {
    std::fprintf(stderr, "battle_replay: the unit list places no player\n");
    return false;
  }
  return true;
}

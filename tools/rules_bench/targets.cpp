#include "targets.h"

#include "board.h"

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "battle/logic/skill_fields.h"
#include "battle/logic/target_search.h"
#include "battle/system/battle_system.h"
#include "battle/unit/player_unit.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "runtime/pre_shared.h"

using namespace tobiro;

int print_targets(const std::string& floor_file, const std::string& units_file, std::int32_t skill_id)
{
  const std::optional<board_t> board = read_board(floor_file, units_file);
  if (!board) return 1;
  const info::skillinf_t* skill = data::find_skillinf(skill_id);
  if (!skill) {
    std::fprintf(stderr, "rules_bench: no skill %d\n", skill_id);
    return 1;
  }

  const std::shared_ptr<battle::system_t> system = pre_shared::make<battle::system_t>(false, false);
  if (!build_floor(*system, board->rows)) {
    std::fprintf(stderr, "rules_bench: the floor %s cannot be built\n", floor_file.c_str());
    return 1;
  }
  std::map<const battle::unit_t*, std::size_t> numbers;
  std::shared_ptr<battle::unit::player_unit_t> actor;
  std::int32_t serial = 1;
  for (const unit_entry_t& e : board->units) {
    std::shared_ptr<battle::unit_t> unit;
    if (!actor) {
      actor = std::make_shared<battle::unit::player_unit_t>(
          battle::unit::make_unit_init(system.get(), serial, system->seeds, *e.record, e.cell, e.facing, e.type_word));
      actor->set_hp(e.hp, false);
      unit = actor;
    } else {
      auto stand_in = std::make_shared<battle::stand_in_unit_t>();
      stand_in->system = system.get();
      stand_in->id = battle::unit::take_object_id(serial);
      stand_in->record = stand_in->current_record = e.record;
      stand_in->cell = e.cell;
      stand_in->dir = e.facing;
      stand_in->type = e.type_word == 0x02 ? battle::unit_type_valet : battle::unit_type_enemy;
      stand_in->hp_value = e.hp;
      unit = stand_in;
    }
    // The right side of an assignment is evaluated first since C++17, so size() is read before the
    // new key is inserted: the first unit gets 0, the second 1.
    numbers[unit.get()] = numbers.size();
    system->units[unit->id] = unit;
  }

  const battle::logic::search_flags_t flags{battle::logic::skill_needs_sight(*skill), false, false, false};
  for (const battle::logic::aim_t& aim : battle::logic::search_skill_targets(*skill, {}, *actor, actor->dir, flags,
                                                                             {battle::logic::area_id_of(*skill), 0})) {
    std::printf("%d,%d,%d,%d |", aim.rect.left, aim.rect.top, aim.rect.right, aim.rect.bottom);
    for (const auto& c : aim.cells) std::printf(" %d,%d", c.x, c.y);
    std::printf(" |");
    for (const auto& u : aim.units) std::printf(" %zu", numbers[u.get()]);
    std::printf("\n");
  }
  system->units.clear();
  return 0;
}

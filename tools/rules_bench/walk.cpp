#include "walk.h"

#include <cstdio>
#include <memory>

#include "battle/logic/engine/steps.h"
#include "battle/unit/npc_unit.h"
#include "board.h"
#include "dungeon/stratum.h"

namespace {

using namespace tobiro;

// A unit that sees the player in its room goes for it; elsewhere in a
// room it heads for a doorway, and in a corridor it wanders.
void take_turn(battle::logic::step_orders_t& orders, battle::unit::npc_unit_t& npc, battle::unit_t* player)
{
  const stratum::implement_t* floor = npc.system->floor();
  const int room = floor ? floor->room_of(grid_no_of(npc.cell)) : -1;
  if (room == -1) {
    battle::logic::wander(orders, npc, 0);
    return;
  }
  if (player && player->hp() >= 1.0 && floor->room_of(grid_no_of(player->cell)) == room) {
    battle::logic::approach_rect(orders, npc, 0, true, 1, player->footprint());
    return;
  }
  battle::logic::head_for_doorway(orders, npc, room);
}

}  // namespace

int print_walk(const std::string& floor_file, const std::string& units_file, std::int32_t turns, std::uint64_t seed)
{
  const std::unique_ptr<bench_board_t> board = load_board(floor_file, units_file, true);
  if (!board) return 1;
  // Each computer-controlled unit's AI generators come from the seed, one
  // step further for each unit in the list.
  battle::logic::generator_t stream;
  stream.set(seed == 0 ? 1 : seed);
  for (const auto& unit : board->units)
    if (auto* npc = dynamic_cast<battle::unit::npc_unit_t*>(unit.get())) {
      stream.step();
      npc->ai = battle::logic::make_ai_memory(stream, npc->type_word());
    }
  for (std::int32_t turn = 1; turn <= turns; ++turn) {
    for (std::size_t i = 0; i < board->units.size(); ++i) {
      auto* npc = dynamic_cast<battle::unit::npc_unit_t*>(board->units[i].get());
      if (!npc || npc->hp() < 1.0) continue;
      battle::logic::step_orders_t orders;
      take_turn(orders, *npc, board->actor.get());
      if (orders.empty()) {
        std::printf("turn %d unit %zu: stays at %d,%d\n", turn, i, npc->cell.x, npc->cell.y);
        continue;
      }
      for (const auto& order : orders) {
        const auto& move = dynamic_cast<const battle::act::move_t&>(*order);
        std::printf("turn %d unit %zu: step %d to %d,%d\n", turn, i, move.direction, move.cell_x, move.cell_y);
      }
    }
  }
  return 0;
}

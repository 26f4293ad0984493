#include "targets.h"

#include <cstdio>
#include <map>
#include <memory>

#include "battle/logic/skill_fields.h"
#include "battle/logic/target_search.h"
#include "board.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"

using namespace tobiro;

int print_targets(const std::string& floor_file, const std::string& units_file, std::int32_t skill_id)
{
  const std::unique_ptr<bench_board_t> board = load_board(floor_file, units_file);
  if (!board) return 1;
  const info::skillinf_t* skill = data::find_skillinf(skill_id);
  if (!skill) {
    std::fprintf(stderr, "rules_bench: no skill %d\n", skill_id);
    return 1;
  }
  std::map<const battle::unit_t*, std::size_t> numbers;
  for (const auto& unit : board->units) numbers[unit.get()] = numbers.size();
  const battle::unit::player_unit_t& actor = *board->actor;

  const battle::logic::search_flags_t flags{battle::logic::skill_needs_sight(*skill), false, false, false};
  for (const battle::logic::aim_t& aim : battle::logic::search_skill_targets(*skill, {}, actor, actor.dir, flags,
                                                                             {battle::logic::area_id_of(*skill), 0})) {
    std::printf("%d,%d,%d,%d |", aim.rect.left, aim.rect.top, aim.rect.right, aim.rect.bottom);
    for (const auto& c : aim.cells) std::printf(" %d,%d", c.x, c.y);
    std::printf(" |");
    for (const auto& u : aim.units) std::printf(" %zu", numbers[u.get()]);
    std::printf("\n");
  }
  return 0;
}

/*
 * Loads a board, checks the unit's number and prints as 1 or 0 what can_step answers for that unit
 * and direction.
 */
#include "stepping.h"

#include <cstdio>
#include <memory>

#include "battle/logic/occupancy.h"
#include "board.h"

int print_step(const std::string& floor_file, const std::string& units_file, std::int32_t index, std::int32_t dir)
{
  const std::unique_ptr<bench_board_t> board = load_board(floor_file, units_file);
  if (!board) return 1;
  if (index < 0 || std::size_t(index) >= board->units.size()) {
    std::fprintf(stderr, "rules_bench: no unit %d in %s\n", index, units_file.c_str());
    return 1;
  }
  // Both answers exit with status 0; 1 is kept for errors.
  std::printf("%d\n", tobiro::battle::logic::can_step(*board->units[std::size_t(index)], dir, 0) ? 1 : 0);
  return 0;
}

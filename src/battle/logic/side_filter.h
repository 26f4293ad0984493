// Whether an actor may act on a unit at all, by the sides of the two and a
// side type; and the treatments under which marked (meddling) units count,
// which are invisible to the filter otherwise.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>

#include "dungeon/grid.h"

namespace tobiro::stratum {
class implement_t;
}

namespace tobiro::battle {
class unit_t;
}

namespace tobiro::battle::logic {

enum class treatment_kind : std::int32_t {
  none = 0,
  listed_cells = 1,  // marked units count only on the listed cells
  forced = 2,        // they count with their object flag forced on
  plain = 3,         // they count like any unit
};

struct treatment_t {
  treatment_kind kind = treatment_kind::none;
  std::deque<stratum::grid_no> cells;
};

// A treatment lasts while its shared pointer is held; the newest live one
// applies.
std::shared_ptr<const treatment_t> meddling_treatment_current();
// The newest live treatment when it is plain, else a new plain one.
std::shared_ptr<treatment_t> meddling_treatment_top();
// A new treatment that lets marked units count on the listed grid numbers.
std::shared_ptr<treatment_t> meddling_scope_cells(std::span<const stratum::grid_no> cells);

// Appends the grid numbers of the unit's area, row by row (-1 for a cell off
// the floor), when `all` is set or the unit is marked.
void collect_marked_area(bool all, std::deque<stratum::grid_no>& cells, const battle::unit_t& unit,
                         const stratum::implement_t* floor);

bool same_side(std::uint32_t a, std::uint32_t b);
bool opposite_sides(std::uint32_t a, std::uint32_t b);

// Side types 0-8; `flag` stands for the candidate's object flag.
bool side_test(const battle::unit_t& actor, const battle::unit_t& candidate, int type, bool flag);
bool side_filter(const battle::unit_t& actor, const battle::unit_t& candidate, int type);

}  // namespace tobiro::battle::logic

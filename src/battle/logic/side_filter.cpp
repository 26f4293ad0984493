/*
 * Decides from the type words of two units and a numbered side type whether one may act on the
 * other, with a further gate for marked candidates. That gate reads a shared stack of weakly held
 * treatments: a caller pushes one and keeps its pointer for as long as it should apply, and
 * side_filter consults the newest one alive. Unmarked candidates skip the stack, so no treatment
 * changes their result.
 */
#include "battle/logic/side_filter.h"

#include <vector>

#include "battle/logic/unit_view.h"
#include "battle/unit/unit_base.h"
#include "dungeon/stratum.h"

namespace tobiro::battle::logic {

namespace {

std::vector<std::weak_ptr<treatment_t>>& treatment_stack()
{
  static std::vector<std::weak_ptr<treatment_t>> stack;
  return stack;
}

std::shared_ptr<treatment_t> newest_live()
{
  // Dead entries are dropped only from the back; one beneath a live entry stays until it is
  // uncovered, so treatments may end in any order.
  auto& stack = treatment_stack();
  while (!stack.empty()) {
    if (std::shared_ptr<treatment_t> top = stack.back().lock()) return top;
    stack.pop_back();
  }
  return nullptr;
}

std::shared_ptr<treatment_t> push(treatment_kind kind)
{
  // Called only to trim dead entries before the new one covers them.
  newest_live();
  auto entry = std::make_shared<treatment_t>();
  entry->kind = kind;
  treatment_stack().push_back(entry);
  return entry;
}

bool listed_cell_inside(const treatment_t& treatment, const battle::unit_t& candidate)
{
  const stratum::implement_t* floor = floor_of(candidate);
  if (!floor) return false;
  const std::int64_t width = floor->width(), height = floor->height();
  const h_rect_t<int> area = unit_area(candidate);
  for (const stratum::grid_no n : treatment.cells) {
    const std::int64_t v = static_cast<std::int32_t>(n);
    // Passes over no_cell (-1) and keeps a zero width from reaching the division. On a floor 10
    // wide, cell 23 becomes x 3, y 2.
    if (v < 0 || width == 0 || v >= width * height) continue;
    const std::int64_t x = v % width, y = v / width;
    if (x >= area.left && x < area.right && y >= area.top && y < area.bottom) return true;
  }
  return false;
}

}  // namespace

std::shared_ptr<const treatment_t> meddling_treatment_current()
{
  // Its kind is none, so callers can use the result without a null test.
  static const auto empty = std::make_shared<const treatment_t>();
  if (std::shared_ptr<treatment_t> top = newest_live()) return top;
  return empty;
}

std::shared_ptr<treatment_t> meddling_treatment_top()
{
  std::shared_ptr<treatment_t> top = newest_live();
  // A plain treatment beneath a live one of another kind is not reused, because it would not be
  // the one applied.
  return top && top->kind == treatment_kind::plain ? top : push(treatment_kind::plain);
}

std::shared_ptr<treatment_t> meddling_scope_cells(std::span<const stratum::grid_no> cells)
{
  std::shared_ptr<treatment_t> entry = push(treatment_kind::listed_cells);
  entry->cells.assign(cells.begin(), cells.end());
  return entry;
}

void collect_marked_area(bool all, std::deque<stratum::grid_no>& cells, const battle::unit_t& unit,
                         const stratum::implement_t* floor)
{
  if (!all && !is_marked(unit)) return;
  const std::int64_t width = floor ? floor->width() : 0, height = floor ? floor->height() : 0;
  const h_rect_t<int> area = unit_area(unit);
  for (std::int64_t y = area.top; y < area.bottom; ++y)
    for (std::int64_t x = area.left; x < area.right; ++x) {
      // A null floor has size 0, so every cell becomes no_cell. With width 10 and height above 2,
      // x 9 and 10 in row 2 give 29, then no_cell.
      const bool on_grid = x >= 0 && x < width && y >= 0 && y < height;
      cells.push_back(on_grid ? stratum::grid_no(static_cast<std::int32_t>(y * width + x)) : stratum::no_cell);
    }
}

bool same_side(std::uint32_t a, std::uint32_t b)
{
  // Any bit within the same byte is enough: 0x01 and 0x02 match. A word with bits in both bytes
  // can be on the same side and the opposite side at once.
  return ((a & 0xFF) && (b & 0xFF)) || ((a & 0xFF00) && (b & 0xFF00));
}

bool opposite_sides(std::uint32_t a, std::uint32_t b)
{
  return ((a & 0xFF) && (b & 0xFF00)) || ((a & 0xFF00) && (b & 0xFF));
}

bool side_test(const battle::unit_t& actor, const battle::unit_t& candidate, int type, bool flag)
{
  const std::uint32_t a = actor.type_word(), b = candidate.type_word();
  switch (type) {
    case 1: {
      const unit::unit_t* full = full_unit(candidate);
      return same_side(a, b) && !flag && !(full && full->object_condition_on());
    }
    case 2:
      return opposite_sides(a, b) || flag;
    case 3:
      return true;
    case 4:
      return same_side(a, b) || flag;
    case 5:
      return opposite_sides(a, b) && !flag;
    case 6:
      return !flag;
    case 7:
      return flag;
    case 8:
      // Asks the candidate itself instead of `flag`, so a forced treatment has no effect on this
      // type.
      return opposite_sides(a, b) && !has_object_flag(candidate);
    default:
      return false;
  }
}

bool side_filter(const battle::unit_t& actor, const battle::unit_t& candidate, int type)
{
  const bool flag = has_object_flag(candidate);
  if (!is_marked(candidate)) return side_test(actor, candidate, type, flag);
  const std::shared_ptr<const treatment_t> treatment = meddling_treatment_current();
  if (treatment->kind == treatment_kind::none) return false;
  // Forcing the flag makes types 2, 4 and 7 pass whatever the sides are, and types 1, 5 and 6
  // fail.
  if (!side_test(actor, candidate, type, flag || treatment->kind == treatment_kind::forced)) return false;
  return treatment->kind != treatment_kind::listed_cells || listed_cell_inside(*treatment, candidate);
}

}  // namespace tobiro::battle::logic

// Small helpers of the controller: a value that counts only for a moment
// after it was set, direction names and number tuples for debug output,
// how many variants a battle text has, the floor table's lookup, and the
// nearest of a range of cells or scored elements.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iosfwd>
#include <iterator>
#include <limits>
#include <span>
#include <string>

#include "game_data/records/floor_records.h"
#include "platform/clock.h"

namespace tobiro::battle {

// A value that is taken at most once and only within 0.3 s of being set;
// otherwise taking it gives a zeroed value.
template <class Value>
struct recent_value_t {
  static constexpr double window_seconds = 0.3;

  double time = 0.0;
  Value value{};

  void set(const Value& v)
  {
    time = GetPreciseTime();
    value = v;
  }

  Value take()
  {
    const Value taken = GetPreciseTime() - time <= window_seconds ? value : Value{};
    value = Value{};
    return taken;
  }
};

// "North", "NE", … "NW" for 0 to 7 clockwise from north, "Unknown" for -1,
// "DIR(n)" for anything else.
std::u16string direction_text(std::int32_t direction);

// "(x,y,z)", "(x,y)" and "(a,b)": each number as the stream writes it by
// default, without blanks.
std::ostream& put_tuple(std::ostream& out, float x, float y, float z);
std::ostream& put_tuple(std::ostream& out, float x, float y);
std::ostream& put_tuple(std::ostream& out, std::int32_t a, std::int32_t b);

// The variants of battle text `id` of the message group: an array's
// element count, 1 for a plain text, 0 when the text is missing. Variant i
// is `bt_text_plain(id, i)`.
std::uint32_t bt_text_variant_count(std::uint32_t id);

// The floor table from the first record whose id is not below `id` on;
// empty when every id is below. Whether the first is that floor is the
// caller's to check.
std::span<const info::floorinf_t> find_floor_record(std::int32_t id);

// The squared distance between two cells; distances past the largest
// 64-bit value all count as that value.
template <class Cell, class Point>
std::uint64_t cell_distance_squared(const Cell& cell, const Point& point)
{
  const auto square = [](std::int64_t d) {
    const std::uint64_t magnitude = d < 0 ? std::uint64_t(-d) : std::uint64_t(d);
    return magnitude * magnitude;
  };
  const std::uint64_t x = square(std::int64_t(cell.x) - std::int64_t(point.x));
  const std::uint64_t y = square(std::int64_t(cell.y) - std::int64_t(point.y));
  return x > std::numeric_limits<std::uint64_t>::max() - y ? std::numeric_limits<std::uint64_t>::max() : x + y;
}

// The first element with the smallest score; the end of an empty range.
template <class Range, class Scorer>
auto nearest_by_score(Range& elements, Scorer scorer)
{
  auto best = std::begin(elements);
  if (best == std::end(elements)) return best;
  auto best_score = scorer(*best);
  for (auto it = std::next(best); it != std::end(elements); ++it)
    if (auto score = scorer(*it); score < best_score) best = it, best_score = std::move(score);
  return best;
}

// The first cell nearest to the point; the end of an empty range.
template <class Range, class Point>
auto nearest_cell(Range& cells, const Point& point)
{
  return nearest_by_score(cells, [&](const auto& cell) { return cell_distance_squared(cell, point); });
}

// Nearest first; cells at equal distance keep no particular order.
template <class Range, class Point>
void sort_cells_by_distance(Range& cells, const Point& point)
{
  std::sort(std::begin(cells), std::end(cells), [&](const auto& a, const auto& b) {
    return cell_distance_squared(a, point) < cell_distance_squared(b, point);
  });
}

}  // namespace tobiro::battle

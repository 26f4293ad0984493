/*
 * Turns directions and number tuples into text, and answers two lookups on the game data: where a
 * floor id falls in its table and how many variants a battle text has.
 */
#include "battle/controller/turn_helpers.h"

#include <array>
#include <ostream>

#include "foundation/utf_text.h"
#include "game_data/static_tables.h"
#include "game_data/table_lookup.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle {

std::u16string direction_text(std::int32_t direction)
{
  static constexpr std::array<const char16_t*, 8> names{u"North", u"NE", u"East", u"SE",
                                                        u"South", u"SW", u"West", u"NW"};
  if (direction >= 0 && direction < 8) return names[std::size_t(direction)];
  if (direction == -1) return u"Unknown";
  return u"DIR(" + utf8_to_u16(std::to_string(direction)) + u")";
}

std::ostream& put_tuple(std::ostream& out, float x, float y, float z)
{
  return out << '(' << x << ',' << y << ',' << z << ')';
}

std::ostream& put_tuple(std::ostream& out, float x, float y) { return out << '(' << x << ',' << y << ')'; }

// Whole numbers need their own overload: as floats at a stream's default precision, 1234567 would
// come out as 1.23457e+06.
std::ostream& put_tuple(std::ostream& out, std::int32_t a, std::int32_t b)
{
  return out << '(' << a << ',' << b << ')';
}

std::span<const info::floorinf_t> find_floor_record(std::int32_t id)
{
  const std::span<const info::floorinf_t> records = data::floor_table().records();
  // The search relies on records in ascending id order. With ids 1, 3, 5, asking for 4 gives the
  // span from 5 on, and 6 an empty one.
  const info::floorinf_t* first = data::lower_bound_by_key(records, id);
  return records.subspan(std::size_t(first - records.data()));
}

std::uint32_t bt_text_variant_count(std::uint32_t id)
{
  // Index 0 is the text itself, or an array's first element; an array
  // answers its further elements from index 1 on.
  std::uint32_t count = 0;
  while (bt_text_find_at(2, id, count)) ++count;
  // The first index that fails is the count: three elements answer at 0, 1 and 2 and fail at 3.
  return count;
}

}  // namespace tobiro::battle

#include "battle/controller/console/floor_listing.h"

#include <compare>

#include "battle/system/lower_objects.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/item_names.h"

namespace tobiro::battle {

namespace {

// The console names items in full, as if identified.
constexpr data::item_name_style_t listing_style{0, 5, 10, 3, 8, false, false, true};

std::int32_t record_id(const lower_t& object) { return object.record ? object.record->id : 0; }

// -1, 0 or 1 as a precedes, ties or follows b; floats that do not order
// (NaN) tie here and are settled by the caller.
template <class T>
int compare(T a, T b)
{
  return a < b ? -1 : (b < a ? 1 : 0);
}

// The order of two floor items; 2 when their level floats do not order.
int compare_items(const data::item_t& a, const data::item_t& b)
{
  if (int c = compare(a.id, b.id)) return c;
  if (int c = compare(a.flags, b.flags)) return c;
  if (a.individual()) {
    if (int c = compare(a.level_or_rot.level, b.level_or_rot.level)) return c;
  } else {
    if (int c = compare(a.owner_or_count, b.owner_or_count)) return c;
    const float x = a.level_or_rot.rot, y = b.level_or_rot.rot;
    if (x != x || y != y) return 2;
    if (int c = compare(x, y)) return c;
  }
  const auto order = data::display_name(a, listing_style).view() <=> data::display_name(b, listing_style).view();
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

bool floor_listing_precedes(const lower_t& a, const lower_t& b)
{
  if (int c = compare(record_id(a), record_id(b))) return c < 0;
  const auto* item_a = dynamic_cast<const litem_t*>(&a);
  const auto* item_b = dynamic_cast<const litem_t*>(&b);
  if (item_a && item_b) {
    const int c = compare_items(item_a->item, item_b->item);
    if (c == 2) return false;
    if (c != 0) return c < 0;
  }
  return a.id < b.id;
}

}  // namespace tobiro::battle

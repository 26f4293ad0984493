/*
 * Carries out the throw of an item that lies on the floor and builds the text that goes with it.
 * Both entry points first confirm through the registry that the item is still there, and do
 * nothing otherwise. A throw picks a landing cell, then either takes a broken item out of the
 * registry and records a drop, or fills in the order's flight and moves the item to its new cell.
 * The registry and the item's own cell are shared state that must change together.
 */
#include "battle/logic/engine/thrown_item.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "battle/logic/actions/record_fields.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/actions/extra_count_roll.h"
#include "battle/logic/placement_rule.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t drop_kind_broken = 3;

// The item as long as it still lies on the floor of the battle.
std::shared_ptr<litem_t> lying_item(const std::weak_ptr<lower_t>& weak, const system_t& system)
{
  std::shared_ptr<lower_t> item = weak.lock();
  if (!item) return nullptr;
  // A live pointer is not proof enough, because another owner may hold an item that has already
  // left the registry. An object there that is not a litem_t gives null through the cast.
  const bool on_floor = std::any_of(system.registry.lowers().begin(), system.registry.lowers().end(),
                                    [&](const auto& entry) { return entry.second == item; });
  return on_floor ? std::dynamic_pointer_cast<litem_t>(item) : nullptr;
}

// The cells of the rectangle nearest its centre first: by the Manhattan
// distance to the centre's cell, then by the straight distance to the
// centre itself; ties keep the row-major order.
std::vector<horizontal_t<int>> landing_candidates(const h_rect_t<int>& rect, float_pair centre)
{
  // The centre may fall on a cell border, where the two distances disagree. In a 2 by 1 rectangle
  // at (0, 0) with centre (1.0, 0.5) the centre's cell is (1, 0); both cells lie equally far from
  // the centre itself, but (1, 0) has Manhattan distance 0 and (0, 0) has 1, so (1, 0) comes
  // first.
  const horizontal_t<int> centre_cell{static_cast<int>(std::floor(centre.x)), static_cast<int>(std::floor(centre.y))};
  struct candidate_t {
    horizontal_t<int> cell;
    int manhattan;
    float distance;
  };
  std::vector<candidate_t> all;
  // Right and bottom are exclusive, so an empty rectangle yields no candidates and the landing
  // cell comes from the fallbacks.
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - centre.x;
      const float dy = static_cast<float>(y) + 0.5f - centre.y;
      all.push_back({{x, y}, std::abs(x - centre_cell.x) + std::abs(y - centre_cell.y), dx * dx + dy * dy});
    }
  std::stable_sort(all.begin(), all.end(), [](const candidate_t& a, const candidate_t& b) {
    return a.manhattan != b.manhattan ? a.manhattan < b.manhattan : a.distance < b.distance;
  });
  std::vector<horizontal_t<int>> cells;
  cells.reserve(all.size());
  for (const candidate_t& c : all) cells.push_back(c.cell);
  return cells;
}

std::optional<horizontal_t<int>> landing_cell(system_t& system, const litem_t& item, const h_rect_t<int>& rect)
{
  const info::unitinf_t& record = *item.record;
  // The thrown item still lies at the thrower's feet: it is no obstacle to
  // its own landing.
  const lower_predicate_t others = [&item](const object_t& lower) { return &lower != &item; };
  const float_pair centre = rect_center(rect);
  for (const horizontal_t<int>& cell : landing_candidates(rect, centre))
    if (placement_free(system, cell, record.id, 1, record.type, false, &others)) return cell;
  const horizontal_t<int> centre_cell{static_cast<int>(std::floor(centre.x)), static_cast<int>(std::floor(centre.y))};
  // The wider search needs turn_code to be set. The centre cell after it is returned without
  // testing whether it is free, so the caller gets a cell even when the floor is full.
  if (system.parts.turn_code)
    if (auto near = system.parts.turn_code->find_free_cell_near(record, centre_cell, 0)) return near;
  return centre_cell;
}

// The registry keys its entry by the grid number of the item's cell. Changing only one of the two
// would leave the item listed under a cell it no longer occupies.
void move_item(system_t& system, litem_t& item, horizontal_t<int> cell)
{
  item.cell = cell;
  for (auto& entry : system.registry.lowers())
    if (entry.second.get() == &item) entry.first = static_cast<std::int32_t>(grid_no_of(cell));
  system.registry.count_lower_change();
}

void record_drop(act::action_t& order, const std::shared_ptr<litem_t>& item, bool broke)
{
  // The first drop creates the set and fixes its origin at the middle of that item's cell, such as
  // (4.5, 7.5) for cell (4, 7). Later drops in the same order are appended and leave the origin
  // alone.
  if (!order.drop_set) {
    order.drop_set = std::make_unique<act::drop_set_t>();
    const float_pair centre = rect_center({item->cell.x, item->cell.y, item->cell.x + 1, item->cell.y + 1});
    order.drop_set->origin = {centre.x, centre.y};
  }
  act::item_entry_t entry;
  entry.object_id = item->id;
  entry.mode_a = entry.mode_b = broke ? drop_kind_broken : 0;
  entry.floor_item = item;
  entry.cell = item->cell;
  entry.break_kind = broke ? 1 : 0;
  order.drop_set->entries.push_back(std::move(entry));
}

// Share of the record's first_param that the flight covers, at most 1: distance 3 of 10 gives 0.3,
// distance 12 gives 1.
double flight_ratio(const info::skillinf_t& record, std::int32_t distance)
{
  const float speed = record.real_params[0];
  // Written as a negated comparison so that a NaN speed also takes this exit. The second test
  // keeps the division below from a zero or negative divisor.
  if (!(speed > 0.01f) || record.first_param <= 0) return 1.0;
  return std::min(1.0, static_cast<double>(distance) / record.first_param);
}

}  // namespace

bool throws_floor_item(const skill_use_t& use) { return use.record && use.record->effect_kind == effect_kind_item; }

void show_floor_item_text(act::action_t& order, const kept_floor_item_t& kept, system_t& system,
                          const unit::unit_t& user)
{
  if (kept.text_key == 0) return;
  // An item that broke in throw_floor_item has left the registry, so a call after the throw adds
  // no text for it.
  const std::shared_ptr<litem_t> item = lying_item(kept.item, system);
  if (!item) return;
  bt_message_t text = bt_text_plain(static_cast<std::uint32_t>(kept.text_key));
  const std::u16string name = item->name();
  bt_text_replace_tag(text, bt_tag_item, name.c_str(), bt_colour_item);
  unit::unit_message_name(text, user);
  if (!text.body.empty()) order.push_show_log<0>(std::move(text.body));
}

void throw_floor_item(act::action_t& order, const skill_use_t& use, system_t& system, const unit::unit_t& user)
{
  if (!throws_floor_item(use)) return;
  const std::shared_ptr<litem_t> item = lying_item(use.floor_item, system);
  if (!item || !item->record) return;
  // An order without a target area makes the item land around the user's own area.
  const h_rect_t<int> rect = order.target_area.value_or(user.area());
  const std::optional<horizontal_t<int>> cell = landing_cell(system, *item, rect);
  // The roll comes last in the condition, so it is made only for items that pass is_race_61.
  const bool broke = cell && item->record->is_race_61() && extra_count_roll(1) == 1;
  if (!cell || broke) {
    // The local shared pointer keeps the item alive after its entry is erased, so record_drop can
    // still read it. Its cell is unchanged, so the drop is recorded where the item lay, not where
    // it would have landed.
    if (broke) std::erase_if(system.registry.lowers(), [&](const auto& entry) { return entry.second == item; });
    record_drop(order, item, broke);
    return;
  }
  // Taken before move_item, which overwrites the item's cell.
  const horizontal_t<int> start = item->cell;
  auto flight = std::make_unique<act::item_throw_t>();
  flight->item = item;
  flight->item_id = item->item.id;
  // The longer of the two axis distances, so a diagonal step counts as one: (2, 3) to (5, 4) gives
  // 3.
  flight->distance = std::max(std::abs(cell->x - start.x), std::abs(cell->y - start.y));
  flight->start_cell = start;
  flight->landing_cell = *cell;
  flight->speed_a = use.record->real_params[0];
  flight->speed_b = use.record->real_params[1];
  flight->ratio = flight_ratio(*use.record, flight->distance);
  flight->thrower_passive_128 = user.has_passive(info::passive_stronger_items);
  // The item counts as lying on the landing cell as soon as the order is built; the flight keeps
  // the start cell separately.
  move_item(system, *item, *cell);
  order.item_throw = std::move(flight);
}

}  // namespace tobiro::battle::logic

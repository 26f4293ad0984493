/*
 * Walks the floor's lower objects and then the items enemies carry, and marks as known each
 * unknown item whose id the filter accepts. The public functions share this one walk,
 * appraise_with, and differ in the handler they pass. The handler gets a field item after its
 * flags have changed, so whatever it builds from the item already sees it as known.
 */
#include "battle/logic/actions/field_appraisal.h"

#include "battle/logic/actions/appraise_action.h"
#include "battle/logic/actions/timed_suborders.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/store/item_names.h"

namespace tobiro::battle::logic {

namespace {

// True when the item is unknown and the filter accepts its kind; the item
// is then known (an empty item keeps its flags).
bool appraise_one(data::item_t& item, const appraisal_filter_t& filter)
{
  if (!unidentified_item(item) || !filter(item.id)) return false;
  // Both flags change together and the other bits stay. An accepted item of id 0 still returns
  // true, so the handler runs for it as well.
  if (item.id != 0) item.flags = (item.flags & ~data::item_flag_unidentified) | data::item_flag_identified;
  return true;
}

void appraise_enemy_items(system_t& system, const appraisal_filter_t& filter)
{
  for (const auto& [id, unit] : system.registry.units()) {
    auto* enemy = dynamic_cast<unit::enemy_unit_t*>(unit.get());
    if (enemy == nullptr) continue;
    // An enemy with nothing unknown is skipped before its status is opened for change.
    if (!enemy->any_item(unidentified_item)) continue;
    for (data::item_t& item : enemy->status_for_change().items) appraise_one(item, filter);
  }
}

void appraise_with(system_t& system, const field_item_handler_t& handler, const appraisal_filter_t& filter)
{
  for (const auto& [cell, lower] : system.registry.lowers()) {
    auto* field_item = dynamic_cast<litem_t*>(lower.get());
    if (field_item != nullptr && appraise_one(field_item->item, filter)) handler(*field_item, field_item->item);
  }
  appraise_enemy_items(system, filter);
}

std::unique_ptr<act::footer_so> footer_over(const litem_t& field_item, const data::item_t& item)
{
  const wstring_t name = data::display_name(item, data::short_name_style);
  // The text is copied because name ends with this function while the footer lives on in the
  // action or list.
  return std::make_unique<act::footer_so>(field_item.id, std::u16string(name.view()));
}

}  // namespace

void appraise_field_items(system_t& system, const field_item_handler_t& handler, const appraisal_filter_t& filter)
{
  appraise_with(system, handler, filter);
}

void appraise_field_items_into_action(act::action_t& action, system_t& system, const appraisal_filter_t& filter)
{
  // Capturing by reference works because the walk calls the handler before it returns and does not
  // keep it.
  appraise_with(
      system, [&](litem_t& field_item, data::item_t& item) { action.push_suborder(footer_over(field_item, item)); },
      filter);
}

void appraise_field_items_into_list(std::vector<std::unique_ptr<act::suborder_t>>& suborders, system_t& system,
                                    const appraisal_filter_t& filter)
{
  appraise_with(
      system, [&](litem_t& field_item, data::item_t& item) { suborders.push_back(footer_over(field_item, item)); },
      filter);
}

void appraise_field_items_relay(act::action_t& action, system_t& system, const appraisal_filter_t& filter)
{
  appraise_field_items_into_action(action, system, filter);
}

}  // namespace tobiro::battle::logic

// When the party learns an item kind, the copies lying on the field and
// those enemies carry become known too. The walks differ only in what they
// do with each field item that becomes known; an enemy's items change
// silently.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tobiro::data {
struct item_t;
}
namespace tobiro::battle {
class litem_t;
class system_t;
}  // namespace tobiro::battle
namespace tobiro::battle::act {
class action_t;
struct suborder_t;
}  // namespace tobiro::battle::act

namespace tobiro::battle::logic {

// Whether the item kind is to become known; an empty filter throws
// std::bad_function_call at the first unknown item.
using appraisal_filter_t = std::function<bool(std::int32_t item_id)>;
using field_item_handler_t = std::function<void(litem_t&, data::item_t&)>;

void appraise_field_items(system_t& system, const field_item_handler_t& handler, const appraisal_filter_t& filter);
// Each field item that becomes known is announced with a footer over it.
void appraise_field_items_into_action(act::action_t& action, system_t& system, const appraisal_filter_t& filter);
void appraise_field_items_into_list(std::vector<std::unique_ptr<act::suborder_t>>& suborders, system_t& system,
                                    const appraisal_filter_t& filter);
void appraise_field_items_relay(act::action_t& action, system_t& system, const appraisal_filter_t& filter);

}  // namespace tobiro::battle::logic

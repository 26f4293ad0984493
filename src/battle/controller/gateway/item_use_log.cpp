/*
 * Defers the work to a hook: the text is fetched and both names are filled in only when the hook
 * runs on an order's suborder list.
 */
#include "battle/controller/gateway/item_use_log.h"

#include <string>
#include <utility>

#include "battle/logic/actions/use_order.h"
#include "game_data/store/item_names.h"
#include "game_data/store/item_record.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::gateway {

namespace {

constexpr std::uint32_t item_names_text = 106;
constexpr std::int32_t log_variant = 4;

}  // namespace

suborder_hook_t item_names_log(const data::item_t& first, const data::item_t& second)
{
  return [first, second](std::vector<std::unique_ptr<act::suborder_t>>& suborders) {
    bt_message_t message = bt_text_plain(item_names_text);
    // The calls fill the text's places in turn, so swapping them would swap the items in the line.
    data::append_name(first, message);
    data::append_name(second, message);
    if (!message.body.empty())
      suborders.push_back(std::make_unique<act::show_log_t>(log_variant, std::move(message.body)));
  };
}

}  // namespace tobiro::battle::gateway

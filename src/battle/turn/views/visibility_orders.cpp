#include "battle/turn/views/visibility_orders.h"

#include <utility>

#include "battle/act/stage_orders.h"
#include "battle/turn/orders/discard_orders.h"

namespace tobiro::battle::turn {

namespace {

// The fade keys of the stage: a hiding and a showing.
constexpr std::int32_t fade_kind_show = 1;
constexpr std::int32_t fade_kind_hide = 2;
constexpr double deactivated_show_hold = 0.1;

}  // namespace

void visibility_list_t::hide(unit::npc_unit_t& unit, double opacity, std::shared_ptr<std::int32_t> token)
{
  auto order = act::make_order<act::hide_t>(unit.id);
  order->owner = std::shared_ptr<const void>(std::move(token));
  order->alpha = opacity;
  order->kind = fade_kind_hide;
  orders_.push_back(std::move(order));
}

void visibility_list_t::show(unit::npc_unit_t& unit, bool deactivating, std::shared_ptr<std::int32_t> token)
{
  if (deactivating) {
    auto shown = std::make_shared<std::int32_t>(0);
    auto order = act::make_order<act::show_t>(unit.id);
    order->owner = std::shared_ptr<const void>(shown);
    order->kind = fade_kind_show;
    order->instant_in = true;
    orders_.push_back(std::move(order));
    orders_.push_back(act::make_waited_discard(deactivated_show_hold, unit.id, std::move(shown)));
  }
  orders_.push_back(act::make_discard(unit.id, std::move(token)));
}

}  // namespace tobiro::battle::turn

#include "battle/turn/orders/status_orders.h"

#include "battle/system/unit_seam.h"

namespace tobiro::battle::act {

std::shared_ptr<change_hp_t> make_change_hp(const unit_group_t* group, const battle::unit_t& target,
                                            const hp_change_t& hp, bool pop, double delay)
{
  auto order = make_order<change_hp_t>();
  join_units(*order, group, target.id, true);
  const std::uint32_t flags = target.type_word();
  order->change = hp;
  order->place = target.footprint();
  order->is_player = (flags & 0x1u) != 0;
  order->is_valet = (flags & 0x2u) != 0;
  order->pop = pop;
  order->delay = delay;
  return order;
}

std::shared_ptr<footer_t> make_footer(const unit_group_t* group, std::int32_t target, std::u16string text)
{
  auto order = make_order<footer_t>();
  join_units(*order, group, target, true);
  order->text = std::move(text);
  return order;
}

}  // namespace tobiro::battle::act

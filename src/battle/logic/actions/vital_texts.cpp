/*
 * Builds battle-log lines for a changed vital value, where the choice of text tells the direction
 * and the number is given without its sign.
 */
#include "battle/logic/actions/vital_texts.h"

#include <cmath>

#include "battle/logic/actions/use_order.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "game_data/saturate.h"

namespace tobiro::battle::logic {

void push_amount_line(act::action_t& order, std::int32_t text, const unit::unit_t& unit, double amount)
{
  bt_message_t message = bt_text_plain(static_cast<std::uint32_t>(text));
  unit::unit_message_name(message, unit);
  // The fraction is cut off: -12.7 is shown as 12.
  bt_message_put_num(message, data::saturate_trunc<std::int32_t>(std::fabs(amount), 0));
  bt_message_put_col(message, bt_colour_end);
  order.push_show_log<4>(message.body);
}

void push_hp_change_line(act::action_t& order, const act::subject_t& subject, const unit::unit_t& unit)
{
  if (!subject.hp_change) return;
  const double delta = subject.hp_change->delta;
  // A delta of zero takes the gained text.
  push_amount_line(order, delta < 0.0 ? text_hp_lost : text_hp_gained, unit, delta);
}

}  // namespace tobiro::battle::logic

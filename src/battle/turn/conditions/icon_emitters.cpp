/*
 * Builds the orders that show sensed units, removed lowers and condition icons. Three of the
 * functions append to the caller's order list and first work out the pair group of the unit and
 * the related unit, which every order they add receives. The fourth adds a sub-order to a running
 * action instead and needs no group.
 */
#include "battle/turn/conditions/icon_emitters.h"

#include <algorithm>

#include "battle/act/hud_orders.h"
#include "battle/act/screen_orders.h"
#include "battle/logic/actions/detection_actions.h"
#include "battle/logic/actions/use_order.h"
#include "battle/system/unit_seam.h"
#include "battle/turn/conditions/unit_pair_group.h"
#include "battle/turn/orders/log_orders.h"
#include "battle/turn/orders/turn_end.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "game_data/store/game_data_store.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::uint32_t text_sensed = 293;
constexpr std::uint32_t text_lower_gone = 24;

}  // namespace

void present_sense_gain(act::order_list_t& orders, unit::unit_t& unit, std::uint32_t new_bits, std::uint32_t old_bits,
                        std::int32_t marker_mode, unit::unit_t* related)
{
  const std::optional<unit_pair_group_t> group = pair_group_of(unit.id, related);
  // Only newly set bits are named: new bits 0110 with old bits 0010 leave 0100. With none left
  // there is no log line, but the marker order below is still added.
  const std::u16string names = logic::detection_names(new_bits & ~old_bits);
  if (!names.empty()) {
    bt_message_t message = bt_text_plain(text_sensed);
    bt_text_replace_tag(message, bt_tag_str, names.c_str(), nullptr);
    if (!message.body.empty())
      orders.push_back(act::make_log(group_ptr(group), unit.id, std::make_shared<const std::u16string>(message.body)));
  }
  auto marker = act::make_order<act::upd_marker_t>();
  act::join_units(*marker, group_ptr(group), unit.id, true);
  marker->set_mode = true;
  marker->marker_mode = marker_mode;
  marker->reveal = data::dungeon_section_get().floor_marker_bit();
  orders.push_back(std::move(marker));
}

void present_lowers_removed(act::order_list_t& orders, unit::unit_t& unit,
                            const std::vector<std::shared_ptr<lower_t>>& lowers, unit::unit_t* related)
{
  const std::optional<unit_pair_group_t> group = pair_group_of(unit.id, related);
  for (const std::shared_ptr<lower_t>& lower : lowers) {
    // Null entries are skipped; each other one adds its erase order first and then its log line.
    if (!lower) continue;
    auto erase = act::make_del_unit_actor(unit.id, 0.0);
    act::join_units(*erase, group_ptr(group), unit.id, true);
    // The order is joined to the unit, but the actor it erases is the one with the lower's id.
    erase->erased = lower->id;
    orders.push_back(std::move(erase));
    bt_message_t message = bt_text_plain(text_lower_gone);
    unit::bt_message_put_lower(message, *lower);
    orders.push_back(act::make_log(group_ptr(group), unit.id, std::make_shared<const std::u16string>(message.body)));
  }
}

void present_condition_icons(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related)
{
  const std::optional<unit_pair_group_t> group = pair_group_of(unit.id, related);
  orders.push_back(act::make_conditions_of(unit, group_ptr(group)));
}

void present_condition_icons_in_action(act::action_t& action, unit::unit_t& unit, std::int32_t mode)
{
  auto icons = std::make_unique<act::actor_condition_so>();
  icons->unit = unit.id;
  icons->passive32 = unit.sorted_passive32_values();
  // Sorted in a local list, so the sub-order carries ascending ids whatever order the unit returns
  // them in.
  std::vector<std::int32_t> conditions = unit.condition_ids();
  std::sort(conditions.begin(), conditions.end());
  icons->conditions = std::move(conditions);
  // Set for mode 2 alone; other modes differ in nothing else here.
  icons->last = mode == 2;
  action.push_suborder(std::move(icons));
}

}  // namespace tobiro::battle::turn

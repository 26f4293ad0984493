/*
 * Copies a unit's state into the orders that show it. Each order maker takes a fresh order, joins
 * it to the group or the single target, and then fills in the values, with a lone target waiting
 * for running commands. Place and side are read from the unit during the call, while HP figures,
 * levels and texts come from the caller, who must have them ready for the same moment. The logged
 * level change builds on the plain one and adds the log fields.
 */
#include "battle/turn/orders/status_orders.h"

#include "battle/logic/actions/action.h"
#include "battle/system/unit_seam.h"

namespace tobiro::battle::act {

std::shared_ptr<change_hp_t> make_change_hp(const unit_group_t* group, const battle::unit_t& target,
                                            const hp_change_t& hp, bool pop, double delay)
{
  auto order = make_order<change_hp_t>();
  join_units(*order, group, target.id, true);
  // The type word is read once and its low bits give the side: 0x1 sets only `is_player`, 0x2 only
  // `is_valet`, and a word with neither bit leaves both false.
  const std::uint32_t flags = target.type_word();
  order->change = hp;
  // The footprint is stored in the order, so the gauge's place does not depend on where the unit
  // stands when the order plays.
  order->place = target.footprint();
  order->is_player = (flags & 0x1u) != 0;
  order->is_valet = (flags & 0x2u) != 0;
  order->pop = pop;
  order->delay = delay;
  return order;
}

// The target is only an id here, so nothing can be read from the unit and the caller brings the
// finished text.
std::shared_ptr<footer_t> make_footer(const unit_group_t* group, std::int32_t target, std::u16string text)
{
  auto order = make_order<footer_t>();
  join_units(*order, group, target, true);
  order->text = std::move(text);
  return order;
}

}  // namespace tobiro::battle::act

namespace tobiro::battle::act {

std::shared_ptr<pop_hp_t> make_pop_hp(const unit_group_t* group, const battle::unit_t& target, const hp_change_t& hp,
                                      std::uint8_t style, double delay)
{
  auto order = make_order<pop_hp_t>();
  join_units(*order, group, target.id, true);
  order->change = hp;
  order->place = target.footprint();
  // Style 0 leaves the flag false; 1, 2 and every other value set it alike, so the style's size is
  // lost here.
  order->negative = style != 0;
  order->delay = delay;
  return order;
}

std::shared_ptr<change_lv_t> make_change_lv(const unit_group_t* group, const battle::unit_t& target, std::int32_t value,
                                            double level_a, double level_b, std::int32_t kind, bool with_sound,
                                            std::int32_t amount)
{
  auto order = make_order<change_lv_t>();
  join_units(*order, group, target.id, true);
  const std::uint32_t flags = target.type_word();
  order->level = value;
  order->hp = level_a;
  order->hp_max = level_b;
  order->gained = amount;
  order->area = target.footprint();
  order->hp_style = kind;
  order->is_player = (flags & 0x1u) != 0;
  order->is_valet = (flags & 0x2u) != 0;
  order->pop_flag = with_sound;
  // With a group, join_units sets the order's own unit to 0, so the target's id is kept here as
  // well; without this a group's order would not tell whose level changed.
  order->regard_unit = target.id;
  return order;
}

std::shared_ptr<change_lv_t> make_change_lv_logged(const battle::unit_t& target, std::int32_t value, double level_a,
                                                   double level_b, std::int32_t kind, bool with_sound,
                                                   std::int32_t extra, std::shared_ptr<const std::u16string> text,
                                                   std::shared_ptr<const void> keep, std::int32_t amount)
{
  // The null group makes the order wait for all running commands, which also holds for the log
  // line it carries.
  auto order = make_change_lv(nullptr, target, value, level_a, level_b, kind, with_sound, amount);
  order->focus_unit = extra;
  // The serial is read now, not when the order plays, so advancing it before this call would file
  // the line under the next action.
  order->log_serial = logic::action_serial;
  order->log_text = std::move(text);
  order->keep = std::move(keep);
  return order;
}

// Both the lines and the sound are moved into the order, so the caller must not count on the
// contents of its `lines` afterwards.
std::shared_ptr<se_speak_t> make_se_speak(const unit_group_t* group, std::int32_t target,
                                          std::vector<Interface::voice_candidate_t>&& lines, std::u16string sound)
{
  auto order = make_order<se_speak_t>();
  join_units(*order, group, target, true);
  order->sound = std::move(sound);
  order->voices = std::move(lines);
  return order;
}

// The three values are passed on as they are, with no clamping or check.
std::shared_ptr<change_valet_turn_t> make_change_valet_turn(const unit_group_t* group, std::int32_t unit,
                                                            std::int32_t value_a, std::int32_t value_b,
                                                            std::int32_t value_c)
{
  auto order = make_order<change_valet_turn_t>();
  join_units(*order, group, unit, true);
  order->value_a = value_a;
  order->value_b = value_b;
  order->value_c = value_c;
  return order;
}

// Only the id is filled in; the caller sets whatever was consumed before handing the object on.
std::unique_ptr<show_consumed_t> make_show_consumed(std::int32_t id)
{
  auto consumed = std::make_unique<show_consumed_t>();
  consumed->id = id;
  return consumed;
}

}  // namespace tobiro::battle::act

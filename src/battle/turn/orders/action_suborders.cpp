/*
 * Builds sub-orders and either appends them to an action or hands them back. The push functions
 * give ownership to the action and return a raw pointer, valid only while the sub-order exists;
 * the make functions return the owner and leave attaching it to the caller.
 */
#include "battle/turn/orders/action_suborders.h"

#include "battle/logic/actions/action.h"
#include "battle/system/unit_seam.h"

namespace tobiro::battle::act {

// Only the side and id are read from the unit; the HP figures are the caller's and may differ from
// the unit's current ones.
show_hp_t* push_show_hp(action_t& action, const battle::unit_t& unit, double hp, double max_hp, std::int32_t pinched,
                        std::uint8_t flag)
{
  auto gauge = std::make_unique<show_hp_t>();
  gauge->side = unit.type_word();
  gauge->unit = unit.id;
  gauge->hp_value = hp;
  gauge->hp_max = max_hp;
  gauge->footer_kind = pinched;
  gauge->flag = flag;
  // The cast relies on push_suborder returning the object it was just given.
  return static_cast<show_hp_t*>(action.push_suborder(std::move(gauge)));
}

shows_so* push_shows(action_t& action, std::vector<shows_so::entry_t>&& entries, bool flag_a, bool flag_b,
                     std::int32_t value)
{
  auto shows = std::make_unique<shows_so>();
  shows->time_point = 3;
  shows->entries = std::move(entries);
  shows->flag_a = flag_a;
  shows->flag_b = flag_b;
  shows->value = value;
  return static_cast<shows_so*>(action.push_suborder(std::move(shows)));
}

std::unique_ptr<show_log_t> make_show_log6(const std::u16string& text)
{
  auto line = std::make_unique<show_log_t>(6, text);
  // The serial is taken when the line is made, not when it is attached.
  line->serial = logic::action_serial;
  return line;
}

std::unique_ptr<erase_actors_t> make_erase_actors(std::vector<std::int32_t>&& units)
{
  auto erase = std::make_unique<erase_actors_t>();
  erase->units = std::move(units);
  return erase;
}

erase_actors_t* push_erase_actors(action_t& action, std::vector<std::int32_t>&& units)
{
  return static_cast<erase_actors_t*>(action.push_suborder(make_erase_actors(std::move(units))));
}

// The reference is weak, so passing it here does not extend the object's life.
std::unique_ptr<hide_marker_t> make_hide_marker(std::int32_t unit, const std::weak_ptr<void>& keep)
{
  auto marker = std::make_unique<hide_marker_t>();
  marker->unit = unit;
  marker->token = keep;
  return marker;
}

}  // namespace tobiro::battle::act

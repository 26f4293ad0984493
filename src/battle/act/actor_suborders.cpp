/*
 * Builds the records of added actors and gives the sub-orders their one-line descriptions. An
 * added actor's place is copied at construction, and its run later puts the unit back there while
 * the entry is laid out. The descriptions only read the records and leave out tokens and most
 * flags.
 */
#include "battle/act/actor_suborders.h"

#include "battle/system/unit_seam.h"

namespace tobiro::battle::act {

namespace {

// Each id brings its own leading space, so callers append the result directly and an empty list
// adds nothing: 4 and 7 give " 4 7".
std::string ids_text(const std::vector<std::int32_t>& ids)
{
  std::string text;
  for (const std::int32_t id : ids) text += " " + std::to_string(id);
  return text;
}

}  // namespace

// Copies the footprint's left and top corner and the facing, so later moves of the unit don't
// change the record. The reference is weak and does not keep the unit alive.
base_add_unit_actor_t::base_add_unit_actor_t(const std::shared_ptr<battle::unit_t>& unit) : owner_unit(unit)
{
  if (!unit) return;
  const h_rect_t<int> area = unit->footprint();
  x = area.left;
  y = area.top;
  dir = unit->dir;
}

// The base and the id read unit_ before keep_unit moves it away; members initialise in declaration
// order, so keep_unit must stay declared after unit.
add_actor_t::add_actor_t(std::shared_ptr<battle::unit_t> unit_, double hp_value_, double hp_max_,
                         std::vector<std::int32_t>&& conditions_,
                         std::vector<Interface::aura_spec_t>&& condition_entries_, std::int32_t entry_kind_, bool flag_,
                         std::shared_ptr<void> object)
    : base_add_unit_actor_t(unit_),
      unit(unit_ ? unit_->id : 0),
      hp_value(hp_value_),
      hp_max(hp_max_),
      conditions(std::move(conditions_)),
      condition_entries(std::move(condition_entries_)),
      entry_kind(entry_kind_),
      flag(flag_),
      keep_unit(std::move(unit_))
{
  // A null object still adds an entry. The run hands the list to the entry's callback and clears
  // it.
  keep_alive.push_back(std::move(object));
}

std::string add_actor_t::describe() const
{
  return "add actor " + std::to_string(unit) + " at " + std::to_string(x) + "," + std::to_string(y) + " kind " +
         std::to_string(entry_kind);
}

std::string hide_marker_t::describe() const { return "hide marker " + std::to_string(unit); }

// The time point is joined to the word: point 3 with units 12 and 15 reads "shows3 12 15".
std::string shows_so::describe() const
{
  std::string text = "shows" + std::to_string(time_point);
  for (const entry_t& entry : entries) text += " " + std::to_string(entry.first);
  return text;
}

std::string hides_so::describe() const
{
  std::string text = "hides" + std::to_string(time_point);
  for (const entry_t& entry : entries) text += " " + std::to_string(std::get<0>(entry));
  return text;
}

std::string set_pasive_so::describe() const
{
  return "passive " + std::to_string(unit) + " " + std::to_string(passive) + (on ? " on" : " off");
}

std::string change_aura_so::describe() const
{
  return "aura " + std::to_string(unit) + " " + std::to_string(aura.kind) + (on ? " on" : " off");
}

std::string end_hug_so::describe() const
{
  return "end hug " + std::to_string(unit_id) + " at " + std::to_string(x) + "," + std::to_string(y);
}

// Prints the id alone, whether or not the consumed values are set.
std::string show_consumed_t::describe() const { return "consumed " + std::to_string(id); }

std::string scope_so::describe() const { return "scope " + std::to_string(scoped_unit) + (on ? " on" : " off"); }

std::string touch_ladar_so::describe() const { return "touch radar" + ids_text(cells); }

// Names only the unit, not its partner.
std::string combine_t::describe() const { return "combine " + std::to_string(unit); }

}  // namespace tobiro::battle::act

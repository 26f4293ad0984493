/*
 * Turns each field-wide sub-order into one line of text, with the parts in a fixed order and
 * separated by spaces. The methods only read their own members, so a line can be made at any time
 * and as often as needed. The on/off states share one helper, while the marker and combine orders
 * add optional or repeated parts that depend on their values.
 */
#include "battle/logic/actions/field_suborders.h"

#include <cmath>
#include <cstdio>

namespace tobiro::battle::act {

namespace {

std::string on_text(bool on) { return on ? " on" : " off"; }

}  // namespace

std::string show_dark_so::describe() const
{
  char text[48];
  std::snprintf(text, sizeof text, "dark %.3f %d", static_cast<double>(dark_level), dark_value);
  return text;
}

std::string the_world_so::describe() const { return "the world"; }

std::string show_loss_so::describe() const { return "loss" + on_text(switch_on); }

std::string show_alert_so::describe() const { return "alert" + on_text(switch_on); }

std::string show_anacoustic_so::describe() const { return "anacoustic" + on_text(switch_on); }

std::string refresh_anacoustic_so::describe() const { return "anacoustic refresh" + on_text(on); }

std::string update_detect_so::describe() const { return "detect " + std::to_string(marker_mode); }

std::string reset_marker_t::describe() const
{
  std::string line = "reset markers " + std::to_string(set_mode) + " " + std::to_string(marker_mode);
  // A std::set walks in ascending order, so ids inserted as 7 then 3 read "reset markers 1 0 3 7"
  // with the default modes.
  for (const std::int32_t id : units) line += " " + std::to_string(id);
  return line;
}

std::string update_marker_t::describe() const
{
  // NaN means unset and compares unequal even to itself, hence the isnan test. The defaults give
  // "update markers 0 0 unset".
  return "update markers " + std::to_string(set_mode) + (keep_radar ? " 1" : " 0") +
         (std::isnan(delay) ? std::string(" unset") : " " + std::to_string(delay));
}

std::string combine_so::describe() const
{
  std::string line = "combine " + std::to_string(partner_id) + " dir " + std::to_string(partner_to_target) + " with " +
                     std::to_string(target_id) + " value " + std::to_string(value);
  // A null gather record means a merge, so the suffix also tells the two cases apart.
  if (gather)
    line += " gather " + std::to_string(gather->partner_x) + "," + std::to_string(gather->partner_y) + " dir " +
            std::to_string(gather->partner_dir);
  return line;
}

}  // namespace tobiro::battle::act

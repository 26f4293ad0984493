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
  std::snprintf(text, sizeof text, "dark %.3f %d", static_cast<double>(level), flag);
  return text;
}

std::string the_world_so::describe() const { return "the world"; }

std::string show_loss_so::describe() const { return "loss" + on_text(on); }

std::string show_alert_so::describe() const { return "alert" + on_text(on); }

std::string show_anacoustic_so::describe() const { return "anacoustic" + on_text(on); }

std::string refresh_anacoustic_so::describe() const { return "anacoustic refresh" + on_text(on); }

std::string update_detect_so::describe() const { return "detect " + std::to_string(map_flags); }

std::string reset_marker_t::describe() const
{
  std::string line = "reset markers " + std::to_string(byte) + " " + std::to_string(map_flags);
  for (const std::int32_t id : object_ids) line += " " + std::to_string(id);
  return line;
}

std::string update_marker_t::describe() const
{
  return "update markers " + std::to_string(byte) + (marker_bit ? " 1" : " 0") +
         (std::isnan(time) ? std::string(" unset") : " " + std::to_string(time));
}

std::string combine_so::describe() const
{
  std::string line = "combine " + std::to_string(partner_id) + " dir " + std::to_string(partner_to_target) + " with " +
                     std::to_string(target_id) + " value " + std::to_string(value);
  if (gather)
    line += " gather " + std::to_string(gather->partner_x) + "," + std::to_string(gather->partner_y) + " dir " +
            std::to_string(gather->partner_dir);
  return line;
}

}  // namespace tobiro::battle::act

/*
 * Resolves a selector to a time of the action's timing record and gives the sub-orders their
 * one-line text descriptions.
 */
#include "battle/logic/actions/timed_suborders.h"

#include "foundation/utf_text.h"

namespace tobiro::battle::act {

double time_point(const timing_record_t& timing, std::int32_t selector)
{
  switch (selector) {
    case 1:
      return timing.t0;
    case 2:
      return timing.t5;
    case 3:
      return timing.t1;
    case 4:
      return timing.t6;
    case 5:
      return timing.t2;
    case 6:
      return timing.t3;
    case 7:
      return timing.t8;
    case 8:
      // One frame at 30 frames per second after t8.
      return timing.t8 + 1.0 / 30.0;
    default:
      return 0.0;
  }
}

std::string shake_so::describe() const
{
  // std::to_string prints six decimals, as in "shake 2.000000 for 0.500000 late"; the lead is left
  // out of the text.
  return "shake " + std::to_string(strength) + " for " + std::to_string(duration) + (late ? " late" : "");
}

std::string sound_so::describe() const { return "sound " + u16_to_utf8(sound) + (late ? " late" : ""); }

std::string footer_so::describe() const { return "footer " + std::to_string(unit) + " " + u16_to_utf8(text); }

std::string dead_to_hide_like_so::describe() const
{
  // kind_id does not appear in this text.
  return "dead " + std::to_string(unit) + (animate ? " animated" : "") + (instant ? " instant" : "");
}

}  // namespace tobiro::battle::act

// Sub-orders that place one stage command at a time point of their action:
// a screen shake, a unit's flash, a sound, a footer text and a death. The
// rules append them to an action; the action's presentation runs them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/logic/actions/use_order.h"

namespace tobiro::battle::act {

// A time point of the action by its selector: 1 t0, 2 the saved
// start, 3 t1, 4 t6, 5 t2, 6 end, 7 last, 8 a frame after
// last; 0 for any other selector.
double time_point(const timing_record_t& timing, std::int32_t selector);
inline constexpr std::int32_t kImpactPoint = 3;
inline constexpr std::int32_t kLatePoint = 4;
inline constexpr std::int32_t kLastPoint = 7;

// Starts `lead` × `duration` before the impact, or before t6 when
// `late`.
struct shake_so final : suborder_t {
  shake_so(double strength_, double duration_, bool late_, double lead_)
      : strength(strength_), duration(duration_), late(late_), lead(lead_)
  {
  }
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  double strength = 0.0;
  double duration = 0.0;
  bool late = false;
  double lead = 0.0;
};

// The flash of a unit: one-shot effect 25 on the unit, at the impact.
struct flash_unit_so final : singly_so {
  flash_unit_so(std::int32_t unit, const h_rect_t<int>& unit_area)
  {
    object_id = unit;
    area = unit_area;
    singly = 25;
  }
};

// At the impact, or at t6 when `late`.
struct sound_so final : suborder_t {
  sound_so(std::u16string sound_, float volume_, bool late_) : sound(std::move(sound_)), volume(volume_), late(late_) {}
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  std::u16string sound;
  float volume = 1.0f;
  bool late = false;
};

// Always at the action's last point.
struct footer_so final : suborder_t {
  footer_so(std::int32_t unit_, std::u16string text_) : unit(unit_), text(std::move(text_)) {}
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  std::int32_t unit = 0;
  std::u16string text;
};

// The unit turns dead at the action's last point, after its death motion
// when `animate`.
struct dead_to_hide_like_so final : suborder_t {
  dead_to_hide_like_so(std::int32_t unit_, std::int32_t kind_id_, bool animate_, bool instant_)
      : unit(unit_), kind_id(kind_id_), animate(animate_), instant(instant_)
  {
  }
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  std::int32_t unit = 0;
  std::int32_t kind_id = 0;
  bool animate = true;
  bool instant = false;
};

}  // namespace tobiro::battle::act

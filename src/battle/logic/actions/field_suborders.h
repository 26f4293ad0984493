// Sub-orders of the uses that change the whole floor or move units about:
// field-wide states switched on and off, the map's markers refreshed, units
// shoved into each other and units brought together.
#pragma once

#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>

#include "battle/logic/actions/use_order.h"

namespace tobiro::battle {
class system_t;
}

namespace tobiro::battle::act {

// The floor darkens to the level (the stronger of both sides').
struct show_dark_so final : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  float dark_level = 0.0f;
  std::int32_t dark_value = 1;
};

// Time stands still on the floor.
struct the_world_so final : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  system_t* system = nullptr;
};

// The banner of a field-wide state, shown (switch_on) or taken away.
struct show_loss_so final : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  bool switch_on = true;
};
struct show_alert_so final : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  bool switch_on = true;
};
struct show_anacoustic_so final : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  bool switch_on = true;
};
// The anacoustic presentation follows the floor's state as it is now.
struct refresh_anacoustic_so final : suborder_t {
  std::string describe() const override;
  bool on = false;
};

// The detection display after the map knowledge changed.
struct update_detect_so final : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  std::uint32_t marker_mode = 0;
};
// The map's markers start over: only the objects of the ids stay marked.
struct reset_marker_t final : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  std::uint8_t set_mode = 1;
  std::uint32_t marker_mode = 0;
  std::set<std::int32_t> units;
};
// The map's markers are drawn again; the delay is NaN when unset. With
// `set_mode` the marker mode is set first; `keep_radar` keeps the radar's
// marked cells when the mode stops marking.
struct update_marker_t final : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  std::uint8_t set_mode = 0;
  bool keep_radar = false;
  float delay = std::numeric_limits<float>::quiet_NaN();
  std::int32_t marker_mode = 0;
};

// Where a partner of a gathering went: its new cell and facing (INT_MIN,
// INT_MIN, -1 while it stayed) and the target's cell and facing.
struct gather_record_t {
  std::int32_t partner_x = INT_MIN;
  std::int32_t partner_y = INT_MIN;
  std::int32_t partner_dir = -1;
  std::int32_t target_x = 0;
  std::int32_t target_y = 0;
  std::int32_t target_dir = 0;
};

// A partner comes together with the target: gathered next to it, or (no
// gather record) merged with it into a new unit.
struct combine_so final : suborder_t {
  std::string describe() const override;
  std::int32_t partner_id = 0;
  std::int32_t partner_persistent_id = 0;
  std::int32_t partner_to_target = -1;
  std::int32_t target_dir = -1;
  std::int32_t target_id = 0;
  std::int32_t target_persistent_id = 0;
  std::int32_t value = 0;
  std::shared_ptr<int> holder;
  std::unique_ptr<gather_record_t> gather;
};

}  // namespace tobiro::battle::act

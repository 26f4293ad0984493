// Sub-orders of the uses that change the floor: traps shown, items burnt,
// units hidden, dashed or taken off the field, and tokens released at a
// time point of the presentation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/actions/use_order.h"

namespace tobiro::battle::act {

// A hidden trap comes into view; `with_sound` marks the first of one use,
// whose reveal is heard.
struct ignite_actor_t final : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  std::int32_t unit = 0;
  bool ignite = true;
  bool with_sound = false;
};

// An item burns at the unit; the variant is the time point.
struct burn_item_so final : suborder_t {
  std::string describe() const override;
  std::int32_t variant = 6;
  std::int32_t unit_id = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t item_id = 0;
};

struct hide_actor_so final : suborder_t {
  std::string describe() const override;
  std::int32_t unit_id = 0;
  bool first_flag = true;
  bool second_flag = true;
};

// A unit's actor dashes to (x, y).
struct dash_actor_t final : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  // Stored as `unit`; the run does not read it.
  std::int32_t turn_unit = 0;
  std::int32_t direction = 0;
  std::int32_t cell_x = 0;
  std::int32_t cell_y = 0;
  // The camera regards the destination first (a unit of the player's side).
  bool with_regard = false;
  std::int32_t unit = 0;
};

// The actors of the units or floor objects leave the stage.
struct del_unit_actor_so final : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  std::vector<std::int32_t> unit_ids;
};

// Holds the object until the variant's time point has played.
struct discard_object_so final : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  std::int32_t variant = 7;
  std::shared_ptr<void> object;
};

}  // namespace tobiro::battle::act

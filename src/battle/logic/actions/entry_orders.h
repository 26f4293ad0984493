// The presentation records of units that come onto the field during a use
// or between turns: the token that holds back a new unit's appearance, the
// cockpit panel of a new valet and the stage actor of a called unit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/logic/actions/use_order.h"

namespace tobiro::battle::act {

// Releasing the token lets the unit tied to it appear.
struct release_token_so final : suborder_t {
  explicit release_token_so(std::shared_ptr<int> t) : token(std::move(t)) {}
  std::string describe() const override;
  std::shared_ptr<int> token;
};

struct add_valet_cockpit_so final : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  std::int32_t record_id = 0;
  std::int32_t level = 0;
  double hp = 0.0;
  double max_hp = 0.0;
  std::int32_t unit_id = 0;
  std::uint32_t roster_key = 0;
  bool entry_flag = false;
};

// A stage actor for a unit that came during the use; it keeps the token
// alive, and a visibility object when the visibility update made one.
struct add_actor_so final : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  std::int32_t unit_id = 0;
  double hp = 0.0;
  double max_hp = 0.0;
  std::int32_t appearance = 0;
  std::int32_t flag = 0;
  std::shared_ptr<int> token;
  // The actor stays hidden while the unit's hiding lives.
  std::weak_ptr<void> hidden_while;
};

// A one-shot stage effect on a unit's cells.
struct unit_effect_so final : suborder_t {
  std::string describe() const override;
  std::int32_t unit_id = 0;
  h_rect_t<int> area{};
  std::int32_t effect = 0;
};

}  // namespace tobiro::battle::act

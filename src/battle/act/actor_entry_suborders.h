// Sub-orders that take an actor off the stage, keep it transparent or
// change its form and footer at a moment of their action.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battle/logic/actions/use_order.h"
#include "battle/stage/actor_records.h"

namespace tobiro::battle::act {

// Removes the actor at the hit, or when the effect reaches the targets
// when `late`; with a fade time it fades out first and goes that many
// seconds after the moment.
struct erase_actor_t final : played_suborder_t {
  std::string describe() const override;
  std::shared_ptr<driver::has_push_t> run(Interface::interface_t& iface, action_waits_t& tracks,
                                          timing_record_t& timing) override;
  std::int32_t unit = 0;
  double fade_time = 0.0;
  bool late = false;
};

// Keeps the actor transparent from the hit on while somebody holds
// `hide_token`; with `renew` a fresh token is made and the actor itself
// keeps it.
struct hide_actor_t final : played_suborder_t {
  std::string describe() const override;
  std::shared_ptr<driver::has_push_t> run(Interface::interface_t& iface, action_waits_t& tracks,
                                          timing_record_t& timing) override;
  std::int32_t unit = 0;
  std::shared_ptr<int> hide_token;
  bool instant = false;
  bool option = false;
  bool renew = false;
};

// The actor's emotion mark and then its footer (the text when there is
// one, else the HP gauge), at the action's start when `at_start`, else at
// the hit.
struct modify_actor_s final : played_suborder_t {
  std::string describe() const override;
  std::shared_ptr<driver::has_push_t> run(Interface::interface_t& iface, action_waits_t& tracks,
                                          timing_record_t& timing) override;
  std::int32_t unit = 0;
  h_rect_t<int> area{};
  std::int32_t shape = 0;
  float large_scale = 1.0f;
  float small_scale = 1.0f;
  bool large_aura = false;
  bool quiet = false;
  std::int32_t marker = 0;
  std::optional<std::u16string> footer_text;
  double hp_value = 0.0;
  double hp_max = 0.0;
  std::int32_t footer_kind = 0;
  bool at_start = false;
};

}  // namespace tobiro::battle::act

// Sub-orders that move the cockpit's gauges at a moment of their action:
// the DP and TP gauges at the action's end, the valet panel's turn mark,
// and the pop-ups of the entries a use warns with.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/actions/use_order.h"
#include "foundation/service_slot.h"

namespace tobiro::battle {
struct action_entry_t;
}

namespace tobiro::battle::act {

// The DP gauge at the action's end.
struct show_dp_t final : played_suborder_t {
  std::string describe() const override;
  std::shared_ptr<driver::has_push_t> run(Interface::interface_t& iface, action_waits_t& tracks,
                                          timing_record_t& timing) override;
  std::int32_t dp_value = 0;
};

// The unit's TP gauge at the action's end.
struct show_tp_t final : played_suborder_t {
  std::string describe() const override;
  std::shared_ptr<driver::has_push_t> run(Interface::interface_t& iface, action_waits_t& tracks,
                                          timing_record_t& timing) override;
  std::int32_t unit = 0;
  std::int32_t tp_value = 0;
  std::int32_t tp_max = 0;
  bool tp_flag = false;
};

// Carried in an action for the valet turn it stands for; it shows nothing.
struct show_valet_turn_t final : suborder_t {
  std::string describe() const override;
};

// Where the action entries a use warns with show (the payer's entries when
// its TP ran low). The null object shows none; the game speaks them
// (entry_voices.h).
class entry_popups_t {
 public:
  virtual ~entry_popups_t() = default;
  virtual void show(Interface::interface_t& stage, const std::vector<action_entry_t>& entries) = 0;
};

class null_entry_popups_t : public entry_popups_t {
 public:
  void show(Interface::interface_t&, const std::vector<action_entry_t>&) override {}
};
service_slot<entry_popups_t>& entry_popups();

}  // namespace tobiro::battle::act

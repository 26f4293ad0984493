// The battle-log order: one line for the log, sent with the action serial
// it was made under, optionally after a wait.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/turn/orders/unit_group.h"
#include "foundation/string_t.h"

namespace tobiro::battle::act {

using text_t = basic_string_t<char16_t>;

class log_t : public toppable_t {
 public:
  // Copies the action serial of this moment and shares the text.
  log_t(std::int32_t unit, std::vector<std::int32_t> units, bool after_all, text_t text, std::weak_ptr<void> owner,
        double delay);
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  std::uint64_t serial = 0;
  text_t text;
  std::weak_ptr<void> owner;
  double delay = 0.0;
};

// With a group the line names its units and does not wait; without one it
// names the unit (0 for none) and waits for every running command.
std::shared_ptr<log_t> make_log(const unit_group_t* group, std::int32_t unit, text_t text);
// The same with a wait of `delay` seconds before the line.
std::shared_ptr<log_t> make_log_delayed(const unit_group_t* group, std::int32_t unit, text_t text, double delay);

}  // namespace tobiro::battle::act

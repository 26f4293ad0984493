// The log history view: a menu listing every line of the battle's log in
// serial order under a title with their count. It lives in the battle core
// until it is cancelled, and then tells its close callback.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/suicider.h"

namespace tobiro::core {
class core_t;
}

namespace tobiro::widget::menu {
class menu_t;
}

namespace tobiro::Interface {

struct log_entry_t;

class stable_log_t : public suicider::node_t, public suicider::has_on_suicide {
 public:
  static constexpr std::int32_t kPriority = 0x7fff800f;
  static constexpr std::int32_t kTitleText = 19;

  stable_log_t(const std::shared_ptr<stable_log_t>& self, core::core_t& core, std::int32_t cursor,
               std::function<void()> on_close, const std::vector<log_entry_t>& history);
  ~stable_log_t() override;

  // Calls the close callback when the view closed by itself.
  void on_suicide(bool all) override;

  std::shared_ptr<widget::menu::menu_t> menu;
  std::function<void()> on_close;
};

std::shared_ptr<stable_log_t> make_stable_log(core::core_t& core, std::int32_t cursor, std::function<void()> on_close,
                                              const std::vector<log_entry_t>& history);

// The history's title: the battle text 19 formatted with the number of lines.
std::u16string log_history_title(std::size_t count);

}  // namespace tobiro::Interface

// What the controller needs of the battle's dialogs and presentation that
// other parts of the battle provide. The null object makes nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "battle/system/command_queues.h"
#include "foundation/service_slot.h"

namespace tobiro::info {
struct passiveinf_t;
}

namespace tobiro::battle {

class system_t;
namespace unit {
class unit_t;
}

class controller_services_t {
 public:
  virtual ~controller_services_t() = default;
  // The two-answer box of a lost battle; `on_answer` runs when the player
  // answers it. Expired when none was made.
  virtual std::weak_ptr<void> lose_dialog(system_t& system, const std::u16string& message, const std::u16string& answer,
                                          const std::function<void()>& on_answer) = 0;
  // The battle rules' word on a trap-guard entry that lets a partner warn
  // the player of a hidden trap; without the rules no partner warns.
  virtual bool trap_warning_applies(const unit::unit_t& player, const info::passiveinf_t& entry) = 0;
};

// No lose dialog is made and no partner warns of a trap.
class null_controller_services_t : public controller_services_t {
 public:
  std::weak_ptr<void> lose_dialog(system_t&, const std::u16string&, const std::u16string&,
                                  const std::function<void()>&) override
  {
    return {};
  }
  bool trap_warning_applies(const unit::unit_t&, const info::passiveinf_t&) override { return false; }
};
service_slot<controller_services_t>& controller_services();

// The game's services: the lose dialog is a yes/no message box, and a
// trap guard warns as the battle rules roll its entry.
class msgbox_controller_services_t : public controller_services_t {
 public:
  std::weak_ptr<void> lose_dialog(system_t& system, const std::u16string& message, const std::u16string& answer,
                                  const std::function<void()>& on_answer) override;
  bool trap_warning_applies(const unit::unit_t& player, const info::passiveinf_t& entry) override;
};

// The running battle's queues take the uses the skill actions hand over.
class battle_command_queues_t : public command_queues_t {
 public:
  void push_follow_up(const info::skillinf_t& record) override;
  void push_command(const info::skillinf_t& record, std::int32_t priority) override;
};

}  // namespace tobiro::battle

// What the controller keeps of the developer console, and the slot through
// which it reaches the console itself, which stands above the controller's
// parts. The game installs the battle's console; the null object types
// nothing and lets no battle be abandoned.
#pragma once

#include "foundation/service_slot.h"
#include "runtime/inputter.h"

namespace tobiro::battle {

class main_t;

// The console's marks on one controller.
class console_marks_t {
 public:
  void arm_level_words() { level_words_armed_ = true; }
  bool level_words_armed() const { return level_words_armed_; }
  // The player may leave this battle with the cancel input.
  void set_abandonable(bool abandonable) { abandonable_ = abandonable; }
  bool abandonable() const { return abandonable_; }

 private:
  bool level_words_armed_ = false;
  bool abandonable_ = false;
};

class console_runner_t {
 public:
  virtual ~console_runner_t() = default;
  // One frame of the console over the controller; true when the
  // controller removed itself.
  virtual bool run(main_t& hub, inputter::state_t& state) = 0;
};

// No console: nothing runs over the controller.
class null_console_runner_t : public console_runner_t {
 public:
  bool run(main_t&, inputter::state_t&) override { return false; }
};
service_slot<console_runner_t>& console_runner();

}  // namespace tobiro::battle

// What holds the player's input back: the modal objects open over the
// battle (message boxes, menus, the lose dialog), newest last, and a time
// before which no input is taken.
#pragma once

#include <memory>
#include <vector>

namespace tobiro::battle {

class input_holds_t {
 public:
  // Input is taken once the clock is past `not_before`.
  explicit input_holds_t(double not_before = 0.0) : not_before_(not_before) {}

  // The modal object holds the input while it lives.
  void add_blocker(std::weak_ptr<void> modal);
  // Drops the expired objects from the back; true while the newest of the
  // rest lives.
  bool blocked();
  const std::vector<std::weak_ptr<void>>& blockers() const { return blockers_; }

  // Input waits at least this many seconds from now; NaN changes nothing.
  void hold_input(double seconds);
  // The clock is not past the held time yet.
  bool held() const;
  double not_before() const { return not_before_; }

 private:
  std::vector<std::weak_ptr<void>> blockers_;
  double not_before_;
};

}  // namespace tobiro::battle

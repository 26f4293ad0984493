// What a camp menu does when the controlled player changes; the camp system
// tells every menu that has opened.
#pragma once

namespace tobiro::camp {

class on_switch_player_t {
 public:
  virtual ~on_switch_player_t() = default;
  virtual void on_switch_player() = 0;
  virtual bool switchable() { return true; }
};

}  // namespace tobiro::camp

// The camp's registration with the system menu, held while the camp runs:
// when the system menu closes, the camp comes back right below it and every
// open camp menu shows its cursor row again.
#pragma once

#include <cstdint>

namespace tobiro::camp {

class sysmenu_care_t {
 public:
  sysmenu_care_t();
  ~sysmenu_care_t();

  // Acts on an ordinary close only (not on opening, nor when the game's
  // state was replaced): "Camp" comes back to the top, the camp focus stack
  // is emptied from the top, each menu announcing its cursor, and the system
  // menu stays above the camp while it is still there.
  static void on_system_menu(bool opening, bool changed);

  bool registered = false;

 private:
  static void notify(bool opening, bool changed, void* user, std::int32_t reserved);
};

}  // namespace tobiro::camp

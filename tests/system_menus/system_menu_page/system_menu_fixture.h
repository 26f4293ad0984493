#pragma once
// The system menu around a running script engine at a save point, installed
// as the shell's system-menu service: sounds and open-period notices
// recorded, the input object's keys under the test's hand, and the messages
// the menu posts collected.
#include "backends/input/di_application.h"
#include "system_menus/save/save_game_fixture.h"
#include "shell/shell_services.h"
#include "system_menus/system_menu_page/system_menu_install.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class system_menu_test : public save_game_test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One frame of the menu process (when one stands on the stack); its
  // result, or -1 without a process.
  int frame();
  // A key pressed for a frame, then released for a frame.
  void tap(int vk);
  // The private and window messages posted since the last call.
  static std::vector<std::pair<uint32_t, uintptr_t>> posted();
  // Sound effects played since the last call, joined by spaces.
  static std::string sounds();

  // Opening (true) and closing notices with their changed flag since the
  // last call.
  static std::vector<std::pair<bool, bool>> notices();

  DIApplication input_;
  scoped_install<system_menu_service> menu_installed_{shell_system_menu(), GameSystemMenu()};
};

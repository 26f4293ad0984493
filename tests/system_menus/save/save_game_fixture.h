#pragma once
// A save test with a running script engine standing at a save point of
// the script "savepoint", stepped clocks, the save files' script
// function installed and the save points joined to the save image as the
// game joins them.
#include <string>

#include "foundation/service_slot.h"
#include "save_fixture.h"
#include "script/script_services.h"
#include "system_menus/save/save_point_link.h"
#include "system_menus/save/scenario_link.h"

class save_game_test : public save_test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs Lua text in the engine's state; false when it raised an error.
  bool Lua(const std::string& text);
  // A global of the engine's state as text ("" when nil).
  std::string Global(const char* name);
  // Moves the stepped clocks on.
  static void Advance(double seconds);

  std::string last_error_;
  static double precise_;
  const scoped_install<save_data_service> save_data_{scenario_save_data(), SavePointSaveData()};
  const scoped_install<scenario_save_link> scenario_link_{scenario_link(), SavePointScenarioLink()};
  static uint64_t system_;
};

#pragma once
// A save test with a running script engine standing at a save point of
// the script "savepoint", stepped clocks, and the save files' script
// function installed.
#include <string>

#include "save_fixture.h"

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
  static uint64_t system_;
};

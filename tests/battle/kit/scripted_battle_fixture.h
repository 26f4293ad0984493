// A battle test that also runs Lua: a fresh script state for every test; the
// suite provides the script functions it calls.
#pragma once

#include <memory>
#include <string>

#include "battle/kit/battle_fixture.h"
#include "script/lua_test_state.h"

namespace battle_kit {

class ScriptedBattleFixture : public BattleFixture {
 protected:
  void SetUp() override
  {
    BattleFixture::SetUp();
    lua_ = std::make_unique<LuaTestState>();
  }
  void TearDown() override
  {
    lua_.reset();
    BattleFixture::TearDown();
  }
  std::string run(const std::string& code) { return lua_->Run(code); }
  std::unique_ptr<LuaTestState> lua_;
};

}  // namespace battle_kit

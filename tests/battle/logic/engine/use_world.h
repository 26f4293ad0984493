// A room with the player at (5, 5), MP up to 99 and TP up to 100, for the
// tests of whole uses and their costs.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

#include "battle/logic/actions/summon_world.h"
#include "battle/kit/tuned_config.h"
#include "game_data/store/value_tables.h"

namespace use_world {

class UseWorld : public battle_kit::SummonFixture {
 protected:
  void SetUp() override
  {
    SummonFixture::SetUp();
    config.emplace(std::initializer_list<std::pair<int, fixture::tv>>{{3, fixture::tv(100)},
                                                                      {4, fixture::tv(100)},
                                                                      {34, fixture::tv()},
                                                                      {35, fixture::tv()},
                                                                      {36, fixture::tv()},
                                                                      {37, fixture::tv()}});
    tobiro::data::set_integer_value(14, 99);
    system = &room();
    player = place_player(*system, {5, 5});
  }

  std::optional<battle_kit::tuned_config_t> config;
  tobiro::battle::system_t* system = nullptr;
  std::shared_ptr<battle_kit::test_unit_t> player;
};

}  // namespace use_world

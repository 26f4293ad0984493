// What the tests of valet entry, summons, calls and bombs find: an open
// room with a player, valet and item races, a turn code whose free-cell
// searches answer the nearest open cell, and a runner for one use.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/logic/actions/outcome_kit.h"
#include "battle/kit/nearest_cell_turn_code.h"
#include "battle/kit/skill_engine_driver.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/step_board.h"
#include "battle/system/battle_system.h"
#include "game_data/bt_param.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/valet_roster.h"
#include "game_data/tdx_fixture.h"

namespace battle_kit {

// Races.
inline constexpr int race_imp = 440;  // carries the roster flag
inline constexpr int race_elf = 441;
inline constexpr int race_gnome = 442;
inline constexpr int race_sylph = 443;  // grouped with race_sylphid
inline constexpr int race_sylphid = 444;
inline constexpr int race_bomb = 445;  // an object
inline constexpr int race_hornet = 446;
// Items: two that an item may turn into, and one it may not.
inline constexpr int item_candy = 720;
inline constexpr int item_toffee = 721;
inline constexpr int item_apple = 722;

inline constexpr int condition_joined_id = 0x2400002B;

class SummonFixture : public range_kit::StepBoard {
 protected:
  void TearDown() override
  {
    tobiro::data::bt_param_reset();
    StepBoard::TearDown();
  }

  // An open room of the size, walls around, the turn code answering open
  // cells.
  tobiro::battle::system_t& room(int width = 14, int height = 10)
  {
    std::vector<std::string> rows(std::size_t(height), std::string(std::size_t(width), '0'));
    for (std::string& row : rows) row.front() = row.back() = '#';
    rows.front() = rows.back() = std::string(std::size_t(width), '#');
    tobiro::battle::system_t& system = board(rows);
    system.parts.turn_code = std::make_shared<nearest_cell_turn_code_t>(system);
    // The units the system makes take ids apart from the test's own.
    system.registry.id_counter() = 1000;
    return system;
  }

  std::shared_ptr<test_unit_t> place_player(tobiro::battle::system_t& system, tobiro::horizontal_t<int> at)
  {
    auto player = put(system, at, tobiro::battle::type_word_player, race_fighter);
    player->flags[0] |= 1;
    system.registry.keep_player(player);
    return player;
  }

  static void params(const fixture::tv_object& root) { tobiro::data::bt_param_reset(fixture::document(root)); }

  static tobiro::info::skillinf_t effect(int kind, int p32, int p36 = 0, int p40 = 0, int p44 = 0, int p48 = 0,
                                         float p52 = 0.0f, float p56 = 0.0f)
  {
    tobiro::info::skillinf_t r = tobiro::info::make_program_skill_record(kind);
    r.first_param = p32;
    r.int_params[0] = p36;
    r.int_params[1] = p40;
    r.int_params[2] = p44;
    r.int_params[3] = p48;
    r.real_params[0] = p52;
    r.real_params[1] = p56;
    return r;
  }

  // One use of the record by the user on the targets (all hit); the use's
  // value and item words as given.
  std::unique_ptr<use_run_t> use_of(const tobiro::info::skillinf_t& record,
                                    const std::shared_ptr<tobiro::battle::unit::unit_t>& user,
                                    const std::vector<std::shared_ptr<tobiro::battle::unit::unit_t>>& targets = {},
                                    int value = 0, int word_c = 0, int word_d = 0)
  {
    tobiro::battle::logic::skill_use_t use(&record, value, {}, false);
    use.word_c = word_c;
    use.word_d = word_d;
    return run_skill_use(use, user, targets);
  }

  static std::uint32_t stream_state(std::size_t n)
  {
    return tobiro::data::dungeon_section_for_change().stream(n).state;
  }
};

}  // namespace battle_kit

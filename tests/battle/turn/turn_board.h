// A battle on a small open floor for the turn procedure's tests: the
// player, computer-controlled units of each class, and scripted unit turns
// that report every call and add an order when their unit acts.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/actions/pending_reactions.h"
#include "battle/kit/turn_services.h"
#include "battle/logic/step_board.h"
#include "battle/turn/orders/log_orders.h"
#include "battle/turn/ai/unit_turns.h"
#include "battle/unit/unit_world.h"
#include "foundation/service_slot.h"

namespace turn_kit {

namespace battle = tobiro::battle;

// The unit id in the order lets a test tell whose turn added it.
inline std::shared_ptr<battle::act::log_t> marker_order(std::int32_t unit_id)
{
  return battle::act::make_log(nullptr, unit_id, std::make_shared<const std::u16string>(u"acted"));
}

// Answers each unit's turn from its script (0 once the script runs out)
// and notes "<id> p<phase> m<mode>" with "-" when it may not act; a
// positive answer adds an order.
struct scripted_turns_t : battle::turn::unit_turns_t {
  // Enemies and valets share one answer, so calls keeps the order in which they were asked across
  // both classes.
  std::int32_t enemy_turn(const battle::turn::npc_turn_args_t& args) override { return answer(args); }
  std::int32_t valet_turn(const battle::turn::npc_turn_args_t& args) override { return answer(args); }
  // The start and end hooks write to starts and not to calls, so each list can be checked alone,
  // but not how the two interleave.
  void valet_turn_end(battle::act::order_list_t&, battle::unit::unit_t& valet, battle::unit::unit_t*,
                      std::int32_t cycle, bool full) override
  {
    starts.push_back("end " + std::to_string(valet.id) + " c" + std::to_string(cycle) + (full ? " full" : ""));
  }
  void enemy_turn_start(battle::act::order_list_t&, battle::unit::unit_t& enemy, battle::unit::unit_t*,
                        std::int32_t cycle) override
  {
    starts.push_back("start " + std::to_string(enemy.id) + " c" + std::to_string(cycle));
  }
  void slowed_turn_end_hp(battle::act::order_list_t&, battle::unit::unit_t& unit, battle::unit::unit_t*,
                          bool skip) override
  {
    starts.push_back("slowed " + std::to_string(unit.id) + (skip ? " held" : ""));
  }

  std::int32_t answer(const battle::turn::npc_turn_args_t& args)
  {
    const std::int32_t id = args.unit.id;
    // Noted before the script is read, so a turn answered with 0 is still listed. Unit 5 in phase
    // 1 and mode 2 that may not act gives "5 p1 m2 -".
    calls.push_back(std::to_string(id) + " p" + std::to_string(args.phase) + " m" + std::to_string(args.mode) +
                    (args.may_act ? "" : " -"));
    std::int32_t result = 0;
    // Each call uses up one value from the front of the unit's script.
    if (auto script = scripts.find(id); script != scripts.end() && !script->second.empty()) {
      result = script->second.front();
      script->second.pop_front();
    }
    // With always_order set, even an answer of 0 or less adds an order, so a test can separate the
    // result from the order list.
    if (result > 0 || always_order) args.orders.push_back(marker_order(id));
    // The entry stays in the map, so the hp is set again at each later turn of the unit, after its
    // order was added.
    if (auto hp = hp_after.find(id); hp != hp_after.end()) args.unit.set_hp(hp->second, false);
    return result;
  }

  std::map<std::int32_t, std::deque<std::int32_t>> scripts;
  std::map<std::int32_t, double> hp_after;
  bool always_order = false;
  std::vector<std::string> calls;
  std::vector<std::string> starts;
};

class TurnBoard : public range_kit::StepBoard {
 protected:
  void SetUp() override
  {
    StepBoard::SetUp();
    system = &board({"############", "#0000000000#", "#0000000000#", "#0000000000#", "#0000000000#", "#0000000000#",
                     "############"});
    player = put(*system, {2, 2}, battle::type_word_player);
    player->flags[0] = 0x01;
    system->registry.keep_player(player);
    // Both outlive a single test, so they are emptied here and again in TearDown to keep one
    // test's reactions and attacker out of the next.
    tobiro::battle::logic::pending_reactions().clear();
    tobiro::battle::logic::last_attacker().reset();
  }

  void TearDown() override
  {
    tobiro::battle::logic::pending_reactions().clear();
    tobiro::battle::logic::last_attacker().reset();
    StepBoard::TearDown();
  }

  std::shared_ptr<range_kit::step_npc_t> enemy(tobiro::horizontal_t<int> at)
  {
    auto unit = put_npc(*system, at, battle::type_word_enemy);
    // Enemies are marked in the second flag entry, while the player and valets use different bits
    // of the first.
    unit->flags[1] = 0x01;
    return unit;
  }
  std::shared_ptr<range_kit::step_npc_t> valet(tobiro::horizontal_t<int> at)
  {
    auto unit = put_npc(*system, at, battle::type_word_valet);
    unit->flags[0] = 0x02;
    return unit;
  }

  battle::system_t* system = nullptr;
  std::shared_ptr<battle_kit::test_unit_t> player;
  battle_kit::turn_services_t turn_services;
  scripted_turns_t turns;
  // Stays below turns so that it is destroyed first and the slot does not outlast the script
  // object.
  scoped_install<battle::turn::unit_turns_t> installed_turns{battle::turn::unit_turns(), turns};
};

}  // namespace turn_kit

/*
 * Adapts the free turn functions to two abstract interfaces: each override passes its arguments on
 * unchanged, and no state is kept between calls. Callers get the implementations only as
 * base-class references, through the two accessors at the end.
 */
#include "battle/turn/procedure/rules_unit_turns.h"

#include "battle/turn/ai/enemy_turn.h"
#include "battle/turn/procedure/enemy_turn_start.h"
#include "battle/turn/ai/valet_turn.h"
#include "battle/turn/procedure/unit_turn_end.h"
#include "battle/turn/procedure/turn_opening.h"
#include "battle/turn/ai/unit_turns.h"

namespace tobiro::battle::turn {
namespace {

class rules_unit_turns_impl_t final : public unit_turns_t {
 public:
  // The turn:: qualifier is needed: inside the class the member's name hides the free function, so
  // an unqualified call would find this override again and recurse without end.
  std::int32_t enemy_turn(const npc_turn_args_t& args) override { return turn::enemy_turn(args); }
  std::int32_t valet_turn(const npc_turn_args_t& args) override { return turn::valet_turn(args); }
  void valet_turn_end(act::order_list_t& orders, unit::unit_t& valet, unit::unit_t* related, std::int32_t cycle,
                      bool full) override
  {
    turn::valet_turn_end(orders, valet, related, cycle, full);
  }
  void enemy_turn_start(act::order_list_t& orders, unit::unit_t& enemy, unit::unit_t* related,
                        std::int32_t cycle) override
  {
    turn::enemy_turn_start(orders, enemy, related, cycle);
  }
  void slowed_turn_end_hp(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related, bool skip) override
  {
    turn::slowed_turn_end_hp(orders, unit, related, skip);
  }
};

class rules_player_turn_end_impl_t final : public player_turn_end_t {
 public:
  void end_turn(act::order_list_t& orders, unit::unit_t& player, unit::unit_t* related) override
  {
    end_player_turn(orders, player, related);
  }
};

}  // namespace

unit_turns_t& rules_unit_turns()
{
  // Built on the first call and kept until the program exits, so the returned reference stays
  // valid from turn to turn.
  static rules_unit_turns_impl_t turns;
  return turns;
}

player_turn_end_t& rules_player_turn_end()
{
  static rules_player_turn_end_impl_t end;
  return end;
}

}  // namespace tobiro::battle::turn

/*
 * Checks knockback_verdict, which judges a push before it is used: 1 when a valet's push would
 * carry the target out of the player's attack reach while that reach matters, 0 otherwise. Each
 * case builds a scene with player, user and target, gives the player an attack range, and arms
 * whatever makes reach matter. The second test compares the verdict with the attack's own reach
 * test at the landing cell, so the two cannot drift apart.
 */
#include "battle/logic/actions/knockback_verdict.h"

#include "battle/logic/actions/outcome_kit.h"
#include "battle/logic/actions/push_world.h"
#include "battle/logic/unit_ranges.h"
#include "battle/logic/visibility.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;
using point_t = horizontal_t<int>;

class KnockbackVerdict : public push_kit::PushBoard {
 protected:
  // The player's attack reaches along the eight lines, `cells` deep.
  void player_attack_reaches(const unit::unit_t& player, int cells)
  {
    std::vector<int> lines;
    // Offsets are stored flat, x then y, so a depth of 2 gives 2 x 8 pairs, or 32 numbers.
    for (int d = 1; d <= cells; ++d)
      for (const auto& [x, y] : {std::pair{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}) {
        lines.push_back(x * d);
        lines.push_back(y * d);
      }
    // The range is filed under the id of the player's own attack, so that a lookup for that attack
    // finds it.
    install({{std::to_string(attack_query(player).id), fixture::tv_object{{"1", range_kit::plain(0, lines)}}}});
  }

  // A living unit marked in the turn chain: the player depends on its reach.
  void arm(const std::shared_ptr<unit::unit_t>& unit)
  {
    unit->key = {1, true};
    system->registry.chain().chain[unit->key] = unit;
  }
};

TEST_F(KnockbackVerdict, AValetsPushBeyondThePlayersReachIsAvoidedOnlyWhileReachMatters)
{
  // The different things that can make the player's reach matter, along with near misses that must
  // not.
  enum class armed_by { nothing, chain, darkening_valet, darkening_enemy, players_condition, players_plain_condition };
  struct case_t {
    const char* name;
    point_t player;
    std::uint32_t user_side;
    armed_by armed;
    std::int32_t verdict;
  };
  const tobiro::info::passiveinf_t darkens = passive_entry(131);
  // The push carries the target from (4, 2) to (7, 2). A player at (1, 2) with a reach of one cell
  // cannot hit it there; one at (8, 3) is its diagonal neighbour and can.
  for (const case_t c :
       {case_t{"out of reach", {1, 2}, type_word_valet, armed_by::chain, 1},
        case_t{"reach does not matter", {1, 2}, type_word_valet, armed_by::nothing, 0},
        case_t{"a valet darkens the floor", {1, 2}, type_word_valet, armed_by::darkening_valet, 1},
        case_t{"only a valet's darkness counts", {1, 2}, type_word_valet, armed_by::darkening_enemy, 0},
        case_t{"the player's condition asks for reach", {1, 2}, type_word_valet, armed_by::players_condition, 1},
        case_t{"a condition that does not ask for it", {1, 2}, type_word_valet, armed_by::players_plain_condition, 0},
        case_t{"the player at the landing cell", {8, 3}, type_word_valet, armed_by::chain, 0},
        case_t{"only valets are judged", {1, 2}, type_word_enemy, armed_by::chain, 0}}) {
    system->registry.units().clear();
    // The chain is kept apart from the unit map. An armed target left over from the case before
    // would make reach matter in a case that arms nothing.
    system->registry.chain().chain.clear();
    auto player = unit_at(c.player, type_word_player);
    system->registry.keep_player(player);
    player_attack_reaches(*player, 1);
    auto user = unit_at({3, 2}, c.user_side);
    auto target = unit_at({4, 2}, type_word_enemy);
    if (c.armed == armed_by::chain) arm(target);
    // The same passive goes to the valet in one case and to the enemy in the next, so only its
    // bearer differs.
    if (c.armed == armed_by::darkening_valet) give_passive_entry(*user, darkens);
    if (c.armed == armed_by::darkening_enemy) give_passive_entry(*target, darkens);
    if (c.armed == armed_by::players_condition || c.armed == armed_by::players_plain_condition) {
      const int id = c.armed == armed_by::players_condition ? condition_needs_reach : condition_stunned;
      player->condition_list.insert(0, {id, 0, nullptr, tobiro::data::find_conditioninf(id), 3.0});
    }
    EXPECT_EQ(knockback_verdict(*user, *target, record_of(21, {0, 3}), 0), c.verdict) << c.name;
    // Judging tries the push out on the real unit, so it has to be put back on its cell
    // afterwards.
    EXPECT_EQ(target->cell, (point_t{4, 2})) << c.name << ": the push is undone";
  }
}

// The player reaches a pushed unit exactly when its attack would: along
// its range's lines and in sight, not merely within so many cells.
TEST_F(KnockbackVerdict, APushedUnitStaysInReachExactlyWhenThePlayersAttackReachesIt)
{
  struct case_t {
    const char* name;
    point_t player;
    bool wall_between;
    bool reaches;
  };
  // The landing cell is (7, 2). From (5, 4) it lies two steps up the diagonal, and the wall, when
  // drawn, stands on the cell between, (6, 3). From (5, 3) the offset is (2, -1), which is on none
  // of the eight lines although it is near.
  for (const case_t c : {case_t{"diagonal neighbour", {8, 3}, false, true},
                         case_t{"diagonal neighbour across the push line", {8, 1}, false, true},
                         case_t{"two cells down a clear diagonal", {5, 4}, false, true},
                         case_t{"two cells down a diagonal through a wall", {5, 4}, true, false},
                         case_t{"two cells straight", {7, 4}, false, true},
                         case_t{"off the lines, two cells away", {5, 3}, false, false}}) {
    redraw(*system, {"##########", "#        #", "#        #", c.wall_between ? "#     #  #" : "#        #",
                     "#        #", "##########"});
    auto player = unit_at(c.player, type_word_player);
    system->registry.keep_player(player);
    player_attack_reaches(*player, 2);
    auto user = unit_at({3, 2}, type_word_valet);
    auto target = unit_at({4, 2}, type_word_enemy);
    arm(target);
    const std::int32_t verdict = knockback_verdict(*user, *target, record_of(21, {0, 3}), 0);
    // The verdict has left the target on its old cell, so the test moves it to the landing cell
    // itself before asking the attack code.
    target->set_position({7, 2});
    const bool reaches = attack_reaches(*player, *target, attack_range_cells(*player));
    // Pins the reach test to the expected value first; the verdict is then measured against it.
    EXPECT_EQ(reaches, c.reaches) << c.name;
    EXPECT_EQ(verdict, reaches ? 0 : 1) << c.name;
  }
}

}  // namespace
}  // namespace tobiro::battle::logic

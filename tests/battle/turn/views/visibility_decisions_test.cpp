// When lurking enemies and valets hide and show themselves again.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "battle/act/actor_suborders.h"
#include "battle/act/stage_orders.h"
#include "battle/logic/actions/actor_exit.h"
#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/use_order.h"
#include "battle/kit/tuned_config.h"
#include "battle/system/battle_system.h"
#include "battle/turn/views/visibility_decisions.h"
#include "battle/turn/views/visibility_orders.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/valet_unit.h"
#include "battle/unit/visibility_rule.h"
#include "game_data/record_queries.h"
#include "battle/turn/turn_board.h"

namespace {

namespace battle = tobiro::battle;
namespace turn = tobiro::battle::turn;
namespace unit = tobiro::battle::unit;

// The answers of visibility_step as plain numbers; stay means that the unit's visibility is left
// as it is.
constexpr int hide = 1;
constexpr int show = 2;
constexpr int stay = 0;

class VisibilityDecisions : public turn_kit::TurnBoard {
 protected:
  void SetUp() override
  {
    TurnBoard::SetUp();
    // The tests start past turn 1, because in the first turn the rule postpones its decision and
    // answers stay.
    system->turns.block().turn_count = 5;
  }

  // The enemy is registered as well as returned, so a test that loops must erase it before the
  // next pass.
  std::shared_ptr<unit::enemy_unit_t> lurking_enemy(tobiro::horizontal_t<int> at)
  {
    auto made = std::make_shared<unit::enemy_unit_t>(
        unit::make_unit_init(system, serial, seeds, *tobiro::data::find_unitinf(battle_kit::race_fighter), at, 4,
                             battle::type_word_enemy),
        1);
    // Without this flag the rule answers stay, even when a decision is forced.
    made->lurking = true;
    system->registry.units()[made->id] = made;
    return made;
  }

  // The counterpart of lurking_enemy for a valet, which watches for hostile units around it and
  // not for the player.
  std::shared_ptr<unit::valet_unit_t> lurking_valet(tobiro::horizontal_t<int> at)
  {
    auto made = std::make_shared<unit::valet_unit_t>(
        unit::make_unit_init(system, serial, seeds, *tobiro::data::find_unitinf(battle_kit::race_valet), at, 4,
                             battle::type_word_valet),
        0, battle::chain_key_t{});
    made->lurking = true;
    system->registry.units()[made->id] = made;
    return made;
  }

  unit::visibility_rule_t& rule = turn::rules_visibility();
};

// The player stands on (2, 2); the enemy hides while at most btConfig 83
// cells lie between them (3 without the value), never more than 5.
TEST_F(VisibilityDecisions, AnEnemyHidesWhileThePlayerIsWithinReach)
{
  // On row 2 an enemy in column 6 has columns 3, 4 and 5 between it and the player, so it hides at
  // the default reach of 3; column 7 leaves four and it shows. A value of 9 is cut to 5: column 8
  // leaves five cells and hides, column 9 leaves six and shows.
  const struct {
    std::optional<int> reach;
    int x;
    int answer;
  } cases[] = {{std::nullopt, 6, hide}, {std::nullopt, 7, show}, {9, 8, hide}, {9, 9, show}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    // Lives for one pass only, so no case sees the reach of the case before it.
    battle_kit::tuned_config_t config{{83, c.reach ? fixture::tv(*c.reach) : fixture::tv()}};
    auto enemy = lurking_enemy({c.x, 2});
    EXPECT_EQ(rule.visibility_step(*enemy, false), c.answer);
    system->registry.units().erase(enemy->id);
  }
}

TEST_F(VisibilityDecisions, AHiddenEnemyWaitsAFullTurnBeforeShowingAgain)
{
  // With the value unset the reach is 3, and the enemy on (4, 2) has a single cell between itself
  // and the player.
  battle_kit::tuned_config_t config{{83, fixture::tv()}};
  auto enemy = lurking_enemy({4, 2});
  EXPECT_EQ(rule.visibility_step(*enemy, false), hide);
  // Less than one hit point already counts as fallen. This takes away the reason to hide, so the
  // answers that follow depend on the turn count and on forcing.
  player->hp_value = 0.5;
  EXPECT_EQ(rule.visibility_step(*enemy, false), stay) << "a fallen player is no reason to hide";
  // The hiding dates from turn 5. Turn 6 is still too early for an unforced show, and turn 7 is
  // the first with a full turn in between.
  system->turns.block().turn_count = 6;
  EXPECT_EQ(rule.visibility_step(*enemy, false), stay);
  EXPECT_EQ(rule.visibility_step(*enemy, true), show) << "forced";
  system->turns.block().turn_count = 7;
  EXPECT_EQ(rule.visibility_step(*enemy, false), show);
  enemy->lurking = false;
  // The player stands again and is within reach, so the next answer does not come from a missing
  // opponent.
  player->hp_value = 100.0;
  EXPECT_EQ(rule.visibility_step(*enemy, true), stay) << "a unit that left decides nothing";
}

TEST_F(VisibilityDecisions, InTheFirstTurnTheDecisionWaitsForThePlayersTurn)
{
  system->turns.block().turn_count = 1;
  auto enemy = lurking_enemy({4, 2});
  EXPECT_EQ(rule.visibility_step(*enemy, false), stay);
  // The postponed unit is not forgotten: the staging lists it, and taking the list hands over the
  // units that still await a decision.
  const auto waiting = system->staging.take_visibility_watch();
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting.front().get(), enemy.get());
}

// A valet hides from hostile units three cells away, not from its own
// side, and keeps to the unit it hid from.
TEST_F(VisibilityDecisions, AValetHidesFromTheNearestHostileUnitItFinds)
{
  // The player on (2, 2) has three cells between itself and this valet, as many as the enemy that
  // later makes it hide, yet causes no hiding.
  auto lurker = lurking_valet({2, 6});
  valet({2, 8});
  EXPECT_EQ(rule.visibility_step(*lurker, false), show);
  // Columns 3 to 6 lie between the two, one cell too many to hide.
  enemy({7, 6});
  EXPECT_EQ(rule.visibility_step(*lurker, false), show);
  // Now only columns 3, 4 and 5 lie between, so this enemy is near enough and becomes the unit the
  // valet hid from.
  auto foe = enemy({6, 6});
  EXPECT_EQ(rule.visibility_step(*lurker, false), hide);
  // The valet refers to the other unit weakly and does not keep it alive.
  EXPECT_EQ(lurker->near_unit.lock(), foe);
  // The fallen enemy no longer threatens, but in the same turn the valet neither shows itself nor
  // forgets whom it hid from.
  foe->hp_value = 0.0;
  EXPECT_EQ(rule.visibility_step(*lurker, false), stay) << "it hid this turn";
  EXPECT_EQ(lurker->near_unit.lock(), foe);
}

// A hiding fades once per opacity; a show lets the hiding's token go at
// its place in the list, and a unit leaving the battle is shown at once.
TEST_F(VisibilityDecisions, HidingAndShowingInTheOrderList)
{
  // The first pass is a plain show, the second one a show on leaving the battle.
  for (const bool deactivating : {false, true}) {
    SCOPED_TRACE(deactivating);
    auto enemy = lurking_enemy({9, 9});
    battle::act::order_list_t orders;
    turn::visibility_list_t list(orders);
    enemy->hide(list);
    // The second call finds the unit hidden already and adds no order.
    enemy->hide(list);
    ASSERT_EQ(orders.size(), 1u);
    const auto* hide = dynamic_cast<const battle::act::hide_t*>(orders[0].get());
    ASSERT_NE(hide, nullptr);
    EXPECT_TRUE(enemy->is_hidden());
    // The order refers to the token weakly. Locking it here keeps a reference for the comparison
    // with the released object after the show.
    const std::shared_ptr<const void> token = hide->owner.lock();
    ASSERT_NE(token, nullptr);

    enemy->show(list, deactivating);
    EXPECT_FALSE(enemy->is_hidden());
    // A plain show adds the release alone, giving two orders. On leaving, the list reads hide,
    // show, wait of 0.1, release, which makes four.
    ASSERT_EQ(orders.size(), deactivating ? 4u : 2u);
    if (deactivating) {
      EXPECT_NE(dynamic_cast<const battle::act::show_t*>(orders[1].get()), nullptr);
      const auto* wait = dynamic_cast<const battle::act::waited_discard_t*>(orders[2].get());
      ASSERT_NE(wait, nullptr);
      EXPECT_DOUBLE_EQ(wait->delay, 0.1);
    }
    const auto* release = dynamic_cast<const battle::act::discard_t*>(orders.back().get());
    ASSERT_NE(release, nullptr);
    ASSERT_EQ(release->objects.size(), 1u);
    // The unit has given up its token by now, so the release order must own it; otherwise the
    // hiding would end when the list is written, not when the order runs.
    EXPECT_EQ(release->objects.front(), token) << "the order keeps the hiding until it runs";
    enemy->show(list, deactivating);
    EXPECT_EQ(orders.size(), deactivating ? 4u : 2u) << "a shown unit shows nothing";
    system->registry.units().erase(enemy->id);
  }
}

// A stage on which one unit's actor is still fading.
class fading_stage_t final : public battle::logic::null_actor_exit_t {
 public:
  // Takes the id of the one unit to report as fading; -1 stands for nobody.
  explicit fading_stage_t(std::int32_t fading) : fading_(fading) {}
  bool is_fading(std::int32_t unit_id) override { return unit_id == fading_; }

 private:
  std::int32_t fading_;
};

// With a second unit the orders belong to it: the hiding waits for every
// running command only while the hidden actor is still fading (and then
// fades it at once), and the show's release joins the second unit's chain.
// Leaving the battle ignores the second unit.
TEST_F(VisibilityDecisions, ASecondUnitOwnsTheOrdersOfTheListForm)
{
  for (const bool fading : {false, true}) {
    SCOPED_TRACE(fading);
    auto enemy = lurking_enemy({9, 9});
    fading_stage_t stage(fading ? enemy->id : -1);
    // Declared after the stage, so at the end of each pass the stage is taken out of the slot
    // before it is destroyed.
    scoped_install<battle::logic::actor_exit_t> installed(battle::logic::actor_exit(), stage);
    battle::act::order_list_t orders;
    // The second unit is passed as a bare pointer, and the fixture's player outlives the list.
    turn::visibility_list_t list(orders, player.get());
    enemy->hide(list);
    ASSERT_EQ(orders.size(), 1u);
    const auto* hide = dynamic_cast<const battle::act::hide_t*>(orders[0].get());
    ASSERT_NE(hide, nullptr);
    EXPECT_EQ(hide->unit, player->id);
    EXPECT_TRUE(hide->units.empty());
    EXPECT_FALSE(hide->chained);
    EXPECT_EQ(hide->on_driver, fading);
    // Both flags follow the stage's answer for the hidden enemy, although the order itself carries
    // the player's id.
    EXPECT_EQ(hide->instant_in, fading);
    const std::shared_ptr<const void> token = hide->owner.lock();

    enemy->show(list);
    ASSERT_EQ(orders.size(), 2u);
    const auto* release = dynamic_cast<const battle::act::discard_t*>(orders[1].get());
    ASSERT_NE(release, nullptr);
    EXPECT_EQ(release->unit, player->id);
    EXPECT_FALSE(release->on_driver);
    ASSERT_EQ(release->objects.size(), 1u);
    EXPECT_EQ(release->objects.front(), token);

    enemy->hide(list);
    enemy->show(list, true);
    // The two earlier orders are followed by a new hide at index 2, then the show at 3, the wait
    // at 4 and the release at 5.
    ASSERT_EQ(orders.size(), 6u);
    EXPECT_EQ(dynamic_cast<const battle::act::show_t*>(orders[3].get())->unit, enemy->id);
    const auto* own_release = dynamic_cast<const battle::act::discard_t*>(orders[5].get());
    ASSERT_NE(own_release, nullptr);
    EXPECT_EQ(own_release->unit, enemy->id);
    // In contrast to the release above, which joined the player's chain, this one carries the
    // enemy's id and runs on the driver.
    EXPECT_TRUE(own_release->on_driver);
    system->registry.units().erase(enemy->id);
  }
}

// A hiding settles only the hiding unit's own place in the actions already
// listed, and the first decision stays: the player's actor in the same
// action is never faded with it.
TEST_F(VisibilityDecisions, AHidingMarksOnlyItsOwnPlaceInEarlierActions)
{
  // The part a unit plays in the action; none leaves it out altogether.
  enum role_t { none, user, target };
  struct case_t {
    role_t player_role;
    role_t enemy_role;
  };
  // The pairs cover the enemy as target, as user, as one of two targets and as a bystander. The
  // player takes part each time, so a mark set on the wrong unit would be noticed.
  for (const case_t c : {case_t{user, target}, case_t{target, user}, case_t{target, target}, case_t{user, none}}) {
    SCOPED_TRACE(testing::Message() << c.player_role << " " << c.enemy_role);
    auto enemy = lurking_enemy({9, 9});
    battle::act::order_list_t orders;
    auto action = std::make_shared<battle::act::action_t>();
    // A user is named by the action itself, while a target gets a subject of its own, so two
    // targets can stand side by side.
    const auto take_part = [&](role_t role, std::int32_t id) {
      if (role == user) action->user_id = id;
      if (role == target) {
        action->subjects.push_back(std::make_unique<battle::act::subject_t>());
        action->subjects.back()->unit_id = id;
      }
    };
    take_part(c.player_role, player->id);
    take_part(c.enemy_role, enemy->id);
    // The action has to be listed before the hiding, which marks places in earlier actions only.
    orders.push_back(action);
    turn::visibility_list_t list(orders);

    enemy->hide(list);
    // The show comes after the mark was set and must not take it back.
    enemy->show(list);
    // Indexing creates an unmarked entry for a unit that has none, so a unit that was never marked
    // simply reads as false.
    EXPECT_FALSE(action->participants[player->id].marked) << "the player's actor stays";
    const battle::act::participant_t& own = action->participants[enemy->id];
    EXPECT_EQ(own.marked, c.enemy_role != none) << "the first decision wins";
    EXPECT_EQ(own.marked_fixed, c.enemy_role != none);
    system->registry.units().erase(enemy->id);
  }
}

// Inside an action the hiding fades at the action's end, a show releases
// the hiding at the hit, and a unit leaving the battle is shown at the hit
// and held a little after it. The action's participants keep their marks.
TEST_F(VisibilityDecisions, HidingAndShowingInsideAnAction)
{
  namespace act = battle::act;
  for (const bool deactivating : {false, true}) {
    SCOPED_TRACE(deactivating);
    auto enemy = lurking_enemy({9, 9});
    act::action_t action;
    action.user_id = enemy->id;
    // This sink writes sub-orders into the one action, where the list form appends whole orders.
    turn::visibility_in_action_t sink(action);
    enemy->hide(sink);
    enemy->hide(sink);
    EXPECT_TRUE(enemy->is_hidden());
    ASSERT_EQ(action.suborders.size(), 1u);
    auto* hides = dynamic_cast<act::hides_so*>(action.suborders[0].get());
    ASSERT_NE(hides, nullptr);
    // The numbers are points in the course of the action: the fade comes at 7, its end, while the
    // show and the release below use 3, the hit.
    EXPECT_EQ(hides->time_point, 7);
    EXPECT_EQ(hides->value, 2);
    EXPECT_FALSE(hides->flag_a);
    ASSERT_EQ(hides->entries.size(), 1u);
    EXPECT_EQ(std::get<0>(hides->entries[0]), enemy->id);
    // The entry holds the token weakly, so it is locked before the show hands it to the release.
    const std::shared_ptr<void> token = std::get<2>(hides->entries[0]).lock();
    ASSERT_NE(token, nullptr);

    enemy->show(sink, deactivating);
    EXPECT_FALSE(enemy->is_hidden());
    // The plain form holds the hide and the release. Leaving the battle puts a show and a hold
    // between them, so the release is the last sub-order either way.
    ASSERT_EQ(action.suborders.size(), deactivating ? 4u : 2u);
    if (deactivating) {
      auto* shows = dynamic_cast<act::shows_so*>(action.suborders[1].get());
      ASSERT_NE(shows, nullptr);
      EXPECT_EQ(shows->time_point, 3);
      EXPECT_TRUE(shows->flag_a);
      EXPECT_EQ(shows->value, 1);
      ASSERT_EQ(shows->entries.size(), 1u);
      auto* held = dynamic_cast<act::discard_object_so*>(action.suborders[2].get());
      ASSERT_NE(held, nullptr);
      EXPECT_EQ(held->variant, 6);
      // The hold owns the object and the show only refers to it, so discarding the hold at its
      // later point also ends the show.
      EXPECT_EQ(shows->entries[0].second.lock(), held->object) << "the show lasts while the hold does";
    }
    auto* release = dynamic_cast<act::discard_object_so*>(action.suborders.back().get());
    ASSERT_NE(release, nullptr);
    EXPECT_EQ(release->variant, 3);
    EXPECT_EQ(release->object, token) << "the hiding ends at the hit";
    // The enemy is this action's user, yet no mark is set, unlike the list form, which marks a
    // hiding unit's place in earlier actions.
    EXPECT_TRUE(action.participants.empty());
    enemy->show(sink, deactivating);
    EXPECT_EQ(action.suborders.size(), deactivating ? 4u : 2u) << "a shown unit shows nothing";
    system->registry.units().erase(enemy->id);
  }
}

}  // namespace

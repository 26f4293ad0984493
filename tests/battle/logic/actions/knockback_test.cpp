/*
 * Drives the knockback action on a small walled board and checks where units land, what the order
 * tree records, which lines are logged and how much HP a collision costs. Most tests place units,
 * call knock() and then read the fixture's shared order. A test that plays more than one scene
 * resets that order in between, and usually the unit registry too, because both keep what the
 * previous scene left. The one test of resolve_push goes below the action and hands it its own
 * push state.
 */
#include "battle/logic/actions/knockback_action.h"

#include "battle/logic/actions/outcome_kit.h"
#include "battle/logic/actions/push_world.h"
#include "battle/logic/actions/skill_engine_seam.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

constexpr int fixed_race = 445;  // one cell, fixed to its place

class Knockback : public push_kit::PushBoard {
 protected:
  // Knocks the targets with the record, the user first in the unit map.
  void knock(const std::shared_ptr<unit::unit_t>& user, const std::vector<std::shared_ptr<unit::unit_t>>& units,
             const info::skillinf_t& record)
  {
    auto action = action_for(user, record);
    auto targets = targets_of(units);
    // The push is worked out in the after-compute phase, for all targets together, so the action
    // is reached through that interface. A failed ASSERT here leaves only knock(), not the calling
    // test, whose checks then fail on units that never moved.
    auto* phase = dynamic_cast<has_global_after_compute_t*>(action.get());
    ASSERT_NE(phase, nullptr);
    phase->after_compute(targets, 2);
  }

  std::vector<std::string> events() const { return log_texts(order, 6); }
};

TEST_F(Knockback, AFreePushMovesTheTargetTheWholeDistanceAndTurnsItToTheUser)
{
  auto player = unit_at({1, 2}, type_word_player);
  auto enemy = unit_at({2, 2}, type_word_enemy);
  // Three cells straight away from the user: x goes from 2 to 2 + 3 = 5. Direction 6 is west, back
  // towards the user at x = 1.
  knock(player, {enemy}, record_of(21, {0, 3, 0}));
  EXPECT_EQ(enemy->cell, (horizontal_t<int>{5, 2}));
  const act::subject_t& subject = *order.find_subject(enemy->id);
  EXPECT_EQ(subject.direction, 6);
  EXPECT_EQ(subject.area_end, enemy->area());
  // Damage and pileup nodes exist only after a collision; a push that runs its full length leaves
  // both null and the HP untouched.
  EXPECT_EQ(subject.knockback_damage, nullptr);
  EXPECT_EQ(subject.pileup, nullptr);
  EXPECT_EQ(events(), std::vector<std::string>{"[ff8000][] is sent flying."});
  EXPECT_EQ(enemy->hp(), 100.0);
}

TEST_F(Knockback, AUnitBehindTakesTheRestOfThePushAndBothAreHurt)
{
  // Config value 67 is the share of maximum HP that a collision costs: 100 x 0.05 = 5 for each of
  // the two units.
  const tuned_config_t config({{67, fixture::tv(0.05)}});
  auto player = unit_at({1, 2}, type_word_player);
  auto enemy = unit_at({2, 2}, type_word_enemy);
  auto behind = unit_at({3, 2}, type_word_enemy);
  knock(player, {enemy}, record_of(21, {0, 3}));
  // The neighbour is met before any of the three cells is spent, so it takes them all, 3 + 3 = 6,
  // and the pushed unit moves up into the cell it left.
  EXPECT_EQ(behind->cell, (horizontal_t<int>{6, 2}));
  EXPECT_EQ(enemy->cell, (horizontal_t<int>{3, 2}));
  const act::subject_t& subject = *order.find_subject(enemy->id);
  ASSERT_NE(subject.pileup, nullptr);
  EXPECT_EQ(subject.pileup->pileup, nullptr) << "one node";
  EXPECT_EQ(subject.pileup->id, behind->id);
  EXPECT_EQ(subject.pileup->origin, (horizontal_t<int>{3, 2}));
  EXPECT_EQ(subject.pileup->turn_dir, 6);
  // The collision is split over two nodes: the pushed unit's damage hangs on its subject with
  // hit_first set, the struck unit's on the pileup node as second_damage with hit_first clear.
  ASSERT_NE(subject.knockback_damage, nullptr);
  EXPECT_EQ(subject.knockback_damage->unit_id, enemy->id);
  EXPECT_TRUE(subject.knockback_damage->hit_first);
  ASSERT_NE(subject.pileup->second_damage, nullptr);
  EXPECT_EQ(subject.pileup->second_damage->unit_id, behind->id);
  EXPECT_FALSE(subject.pileup->second_damage->hit_first);
  EXPECT_EQ(enemy->hp(), 95.0);
  EXPECT_EQ(behind->hp(), 95.0);
  // Both damage lines come before the line about the shove, so the order of the log is part of
  // what is checked.
  EXPECT_EQ(events(), (std::vector<std::string>{"[ff8000][] is sent flying.", "[ff8000][] is in the way.",
                                                "[ff8000][] takes 5 damage.[]", "[ff8000][] takes 5 damage.[]",
                                                "[ff8000][] is shoved along."}));
}

TEST_F(Knockback, AWallOrAFixedUnitStopsThePushAndHurtsTheLastUnit)
{
  auto player = unit_at({7, 2}, type_word_player);
  auto enemy = unit_at({8, 2}, type_word_enemy);
  // The wall begins right after x = 8, so the push cannot move the enemy at all and still hurts
  // it. The collision share is not tuned here, and the damage is 1.
  knock(player, {enemy}, record_of(21, {0, 2}));
  EXPECT_EQ(enemy->cell, (horizontal_t<int>{8, 2}));
  const act::subject_t& walled = *order.find_subject(enemy->id);
  ASSERT_NE(walled.knockback_damage, nullptr);
  EXPECT_TRUE(walled.knockback_damage->hit_first);
  EXPECT_TRUE(walled.knockback_damage->stopped);
  EXPECT_EQ(events(), (std::vector<std::string>{"[ff8000][] is sent flying.", "[ff8000]Hit the wall.[]",
                                                "[ff8000][] takes 1 damage.[]"}));

  // Units of the first scene would still stand on the board, and its lines would still be in the
  // order, if both were not emptied before the second scene.
  system->registry.units().clear();
  order = {};
  player = unit_at({1, 2}, type_word_player);
  enemy = unit_at({2, 2}, type_word_enemy);
  auto post = unit_at({4, 2}, type_word_enemy, fixed_race);
  // The enemy has three cells to go but a fixed unit stands at x = 4: it moves from 2 to 3 and
  // stops, and the fixed unit takes over none of the rest.
  knock(player, {enemy}, record_of(21, {0, 3}));
  EXPECT_EQ(enemy->cell, (horizontal_t<int>{3, 2}));
  EXPECT_EQ(post->cell, (horizontal_t<int>{4, 2}));
  const auto lines = events();
  // An ASSERT, because lines[1] is read next and must exist.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "[ff8000]Bomb[] is in the way.") << "names the fixed unit";
}

TEST_F(Knockback, ACollisionThatChangesTheUnitsConditionsShowsItsIcons)
{
  // Stands in for the skill engine: it notes each unit it is asked about, with the mode, and
  // reports a change only for the unit whose id is in `changed`. That id is filled in later, once
  // the units exist.
  struct changing_engine_t final : skill_engine_t {
    bool damage_condition_update(act::action_t&, unit::unit_t& unit, std::int32_t mode) override
    {
      updated.push_back({unit.id, mode});
      return unit.id == changed;
    }
    std::int32_t changed = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> updated;
  } engine;
  // Declared after the engine, so it is destroyed first and the installed engine never outlives
  // its object.
  scoped_install<skill_engine_t> installed(skill_engine(), engine);
  auto player = unit_at({1, 2}, type_word_player);
  auto enemy = unit_at({2, 2}, type_word_enemy);
  auto behind = unit_at({4, 2}, type_word_enemy);
  engine.changed = behind->id;
  knock(player, {enemy}, record_of(21, {0, 3}));
  // Both sides of the collision are asked, the pushed unit before the struck one, but only the one
  // that reported a change gets an icon order below.
  EXPECT_EQ(engine.updated, (std::vector<std::pair<std::int32_t, std::int32_t>>{{enemy->id, 2}, {behind->id, 2}}));
  std::vector<std::int32_t> shown;
  for (const auto& s : order.suborders)
    if (const auto* icons = dynamic_cast<const act::actor_condition_so*>(s.get())) shown.push_back(icons->unit);
  EXPECT_EQ(shown, (std::vector<std::int32_t>{behind->id}));
}

TEST_F(Knockback, AUnitThatIsDownBlocksAndIsShovedAsABodyAndStaysDown)
{
  auto player = unit_at({1, 2}, type_word_player);
  auto enemy = unit_at({2, 2}, type_word_enemy);
  auto fallen = unit_at({3, 2}, type_word_enemy);
  fallen->hp_value = 0.0;
  // The fallen unit is a target too. It is shoved from 3 to 3 + 2 = 5 by the enemy's push; a
  // second push for its own sake would carry it further.
  knock(player, {enemy, fallen}, record_of(21, {0, 2}));
  EXPECT_EQ(fallen->cell, (horizontal_t<int>{5, 2}));
  EXPECT_EQ(enemy->cell, (horizontal_t<int>{3, 2}));
  EXPECT_EQ(fallen->hp(), 0.0);
  EXPECT_EQ(order.find_subject(fallen->id)->pileup, nullptr) << "shoved once, not knocked again";
}

TEST_F(Knockback, CollisionDamageIsAtLeastOneAndRoundsHalfToEven)
{
  struct case_t {
    double max_hp;
    double ratio;
    double damage;
  };
  // 30 x 0.01 = 0.3 rounds to 0 and is lifted to 1; 9 x 0.5 = 4.5 goes down to the even 4; 11 x
  // 0.5 = 5.5 goes up to the even 6; 100 x 0.1 is exactly 10.
  for (const case_t c : {case_t{30, 0.01, 1}, case_t{9, 0.5, 4}, case_t{11, 0.5, 6}, case_t{100, 0.1, 10}}) {
    const tuned_config_t config({{67, fixture::tv(c.ratio)}});
    system->registry.units().clear();
    order = {};
    // With the enemy already against the wall, a push of one cell is enough to cause a collision.
    auto player = unit_at({7, 2}, type_word_player);
    auto enemy = unit_at({8, 2}, type_word_enemy);
    enemy->max_value = c.max_hp;
    enemy->hp_value = c.max_hp;
    knock(player, {enemy}, record_of(21, {0, 1}));
    EXPECT_EQ(enemy->hp(), c.max_hp - c.damage) << c.max_hp << " x " << c.ratio;
  }
}

TEST_F(Knockback, TheUsersFacingTheTurnRoundAndAMissedTarget)
{
  auto player = unit_at({4, 1}, type_word_player, race_fighter, 4);
  auto enemy = unit_at({2, 2}, type_word_enemy, race_fighter, 2);
  // The first parameter 1 picks the user's facing, here 4, which is down the board, so y goes from
  // 2 to 3. INT_MIN marks the distance as unset. The last parameter turns the target's own facing,
  // 2, to its opposite, 6.
  knock(player, {enemy}, record_of(21, {1, INT_MIN, 1}));
  EXPECT_EQ(enemy->cell, (horizontal_t<int>{2, 3})) << "along the user's facing, one cell when unset";
  EXPECT_EQ(enemy->dir, 6) << "its own facing turned round";
  EXPECT_EQ(order.find_subject(enemy->id)->direction, 6);

  order = {};
  const info::skillinf_t record = record_of(21, {0, 2});
  auto action = action_for(player, record);
  // The 0 marks the target as missed, which is why this part calls the phase itself instead of
  // using knock().
  auto targets = targets_of({enemy}, 0);
  dynamic_cast<has_global_after_compute_t&>(*action).after_compute(targets, 2);
  EXPECT_EQ(enemy->cell, (horizontal_t<int>{2, 3})) << "not hit: not pushed";
}

TEST_F(Knockback, TheSameSceneGivesTheSameOrderTree)
{
  const tuned_config_t config({{67, fixture::tv(0.05)}});
  std::vector<std::string> trees[2];
  for (std::vector<std::string>& tree : trees) {
    system->registry.units().clear();
    order = {};
    // Unit ids come from this counter. Without the reset the second run would get other ids and
    // its tree would differ in them alone.
    serial = 1;
    auto player = unit_at({1, 2}, type_word_player);
    auto enemy = unit_at({2, 2}, type_word_enemy);
    unit_at({3, 2}, type_word_enemy);
    unit_at({5, 2}, type_word_enemy);
    unit_at({8, 2}, type_word_enemy, fixed_race);
    knock(player, {enemy}, record_of(21, {0, 4, 0}));
    tree = act::describe_order(order);
  }
  EXPECT_EQ(trees[0], trees[1]);
  // Makes sure that the compared trees really contain a pileup; two trees without one would be
  // equal as well.
  EXPECT_NE(trees[0][1].find("pileup"), std::string::npos) << trees[0][1];
}

TEST_F(Knockback, ResolvePushMovesALineOfUnitsAlong)
{
  auto player = unit_at({1, 1}, type_word_player, race_fighter, 2);
  std::vector<std::shared_ptr<push_kit::sized_unit_t>> line;
  for (int x = 2; x <= 4; ++x) line.push_back(unit_at({x, 1}, type_word_enemy));
  push_state_t state;
  revive_set_t revive;
  bool moved = false;
  const info::skillinf_t record = record_of(21, {0, 2});
  // Each unit in the line passes the push on to the next: the last goes from 4 to 4 + 2 = 6, and
  // the two before it move up one cell each.
  EXPECT_EQ(resolve_push(*player, *line[0], record, state, revive, &moved), 2);
  EXPECT_TRUE(moved);
  EXPECT_EQ(line[0]->cell, (horizontal_t<int>{3, 1}));
  EXPECT_EQ(line[1]->cell, (horizontal_t<int>{4, 1}));
  EXPECT_EQ(line[2]->cell, (horizontal_t<int>{6, 1}));
  EXPECT_EQ(state.moved.size(), 3u);
  // The state keeps the cell where a unit stood before the push, not the one it ends on.
  EXPECT_EQ(state.origins.at(line[2].get()), (horizontal_t<int>{4, 1}));
  EXPECT_TRUE(state.stops.empty());
}

}  // namespace
}  // namespace tobiro::battle::logic

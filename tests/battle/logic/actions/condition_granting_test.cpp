/*
 * Checks the shared steps of granting a condition: whether a unit can receive it, whether it
 * lands, how long it lasts and what is then shown. The fixture pairs a user with an action whose
 * own chance is set by the test, so resistance can be judged apart from it. Results appear in the
 * unit's condition slots, the combatant's flags, the suborders of the order and a recording
 * presentation. Stream states are compared to see whether a draw happened, or copied to predict
 * its value.
 */
#include "battle/logic/actions/condition_granting.h"

#include <climits>
#include <string>
#include <vector>

#include "battle/logic/actions/action_world.h"
#include "battle/kit/recording_condition_presentation.h"
#include "battle/logic/actions/action_streams.h"
#include "battle/logic/skill_use.h"
#include "battle/unit/hug.h"
#include "foundation/utf_text.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_record.h"
#include "game_data/store/random_draws.h"

namespace {

using namespace tobiro::battle::logic;
using battle_kit::ActionFixture;
using tobiro::info::conditioninf_t;

// A granting action whose own chance the test sets.
class granter_t : public base_add_condition_t {
 public:
  using base_add_condition_t::base_add_condition_t;
  // 1 stands for a certain chance, 0 for a roll that succeeded and -1 for one that failed. With 0
  // the target's resistance can still stop the condition.
  std::int32_t chance_roll(combatant_t&, const conditioninf_t&) override { return roll; }
  std::int32_t roll = 0;
};

const conditioninf_t& condition(std::int32_t id) { return *tobiro::data::find_conditioninf(id); }

// -1 means that the unit does not have the condition, which keeps it apart from an entry with 0
// turns, a valid result in the duration test.
double turns_of(const tobiro::battle::unit::unit_t& unit, std::int32_t id)
{
  for (const auto& slot : unit.conditions()->slots)
    if (slot.entry.id == id) return slot.entry.turns;
  return -1.0;
}

class GrantingTest : public ActionFixture {
 protected:
  void SetUp() override
  {
    ActionFixture::SetUp();
    user_unit = make_unit(battle_kit::race_enemy, {0, 0});
    user = std::make_unique<combatant_t>(user_unit);
    // The action is given plain pointers to the order, the user and the record. Those members are
    // declared before it and so are destroyed after it.
    action = std::make_unique<granter_t>(&order, user.get(), nullptr, nullptr, &record, nullptr);
  }

  std::vector<std::string> log_lines() const
  {
    std::vector<std::string> out;
    for (const auto& s : order.suborders) out.push_back(s->describe());
    return out;
  }

  tobiro::info::skillinf_t record = tobiro::info::make_program_skill_record(4);
  tobiro::battle::act::action_t order;
  std::shared_ptr<battle_kit::test_unit_t> user_unit;
  std::unique_ptr<combatant_t> user;
  std::unique_ptr<granter_t> action;
  battle_kit::recording_condition_presentation_t presentation;
  // Declared after the presentation so that it is destroyed first, while the object it refers to
  // still exists.
  scoped_install<condition_presentation_t> installed{condition_presentation(), presentation};
};

TEST_F(GrantingTest, DurationsComeFromTheTableWithExtrasSideBonusesAndDoubling)
{
  using tobiro::battle::type_word_player;
  struct case_t {
    const char* what;
    std::int32_t id;
    std::uint32_t receiver_type;
    std::int32_t level;
    std::int32_t duration;
    std::int32_t extra;
    double turns;
    bool draws;
  };
  // INT_MIN asks for the duration in the table, and another value replaces it. The side_bonus rows
  // fit a table length of 4, with 2 turns added on the same side and 1 on the other: 4 + 2 = 6 and
  // 4 + 1 = 5. The extra is added before the bonus and that sum is held at 1 or more, so -10 gives
  // 1 + 2 = 3, and an explicit 2 with extra 3 gives 2 + 3 + 2 = 7.
  const case_t cases[] = {
      {"equal bounds", battle_kit::stun, 0x100, 0, INT_MIN, 0, 3.0, false},
      {"level 1", battle_kit::stun, 0x100, 1, INT_MIN, 0, 6.0, false},
      {"a range", battle_kit::poison, 0x100, 0, INT_MIN, 0, -2.0, true},
      {"doubled on an enemy", battle_kit::sleep, 0x100, 0, INT_MIN, 0, 6.0, false},
      {"not on the player", battle_kit::sleep, type_word_player, 0, INT_MIN, 0, 3.0, false},
      {"same side", battle_kit::side_bonus, 0x100, 0, INT_MIN, 0, 6.0, false},
      {"other side", battle_kit::side_bonus, type_word_player, 0, INT_MIN, 0, 5.0, false},
      {"extra, at least 1", battle_kit::side_bonus, 0x100, 0, INT_MIN, -10, 3.0, false},
      {"extra", battle_kit::side_bonus, 0x100, 0, 2, 3, 7.0, false},
      {"zero stays", battle_kit::side_bonus, 0x100, 0, 0, 5, 0.0, false},
      {"used unchanged", battle_kit::fixed_length, 0x100, 0, INT_MIN, 5, 4.0, false},
      {"level outside the table", battle_kit::stun, 0x100, 7, INT_MIN, 0, 0.0, false},
  };
  for (const case_t& c : cases) {
    auto receiver = make_unit(battle_kit::race_enemy, {1, 0}, nullptr, c.receiver_type);
    const std::uint32_t stream_before = duration_stream().state;
    const added_condition_t added = add_to_unit(*receiver, condition(c.id), c.level, c.duration, c.extra, *user_unit);
    EXPECT_TRUE(added.inserted) << c.what;
    EXPECT_EQ(added.hold_direction, -1) << c.what;
    const double turns = turns_of(*receiver, c.id);
    // A negative expectation is no duration but marks the row whose length is drawn, so a range of
    // 2 to 5 turns is accepted there.
    if (c.turns >= 0.0)
      EXPECT_EQ(turns, c.turns) << c.what;
    else
      EXPECT_TRUE(turns >= 2.0 && turns <= 5.0) << c.what << " " << turns;
    EXPECT_EQ(duration_stream().state != stream_before, c.draws) << c.what;
  }
}

TEST_F(GrantingTest, AddingAConditionRemovesTheOnesItReplaces)
{
  auto receiver = make_unit(battle_kit::race_enemy, {1, 0});
  add_to_unit(*receiver, condition(battle_kit::poison), 0, 4, 0, *user_unit);
  const added_condition_t added = add_to_unit(*receiver, condition(battle_kit::stun), 0, INT_MIN, 0, *user_unit);
  EXPECT_EQ(added.previous_ids, std::vector<std::int32_t>{battle_kit::poison});
  EXPECT_EQ(receiver->condition_ids(), std::vector<std::int32_t>{battle_kit::stun});
}

TEST_F(GrantingTest, AResistanceOfOneForTheTargetsClassMakesItImmuneWithoutADraw)
{
  for (const std::uint32_t type : {std::uint32_t{tobiro::battle::type_word_valet}, std::uint32_t{0x100}}) {
    auto target_unit = make_unit(battle_kit::race_enemy, {1, 0}, nullptr, type);
    target_unit->add_passives(battle_kit::resists_poison);  // 1.0 for class 0, 0.2 for class 1
    combatant_t target(target_unit);
    // The action's side is certain, so the resistance alone decides. 1.0 blocks even this, 0.2
    // does not, and neither case needs the stream.
    action->roll = 1;
    const std::uint32_t before = roll_stream(type).state;
    const bool lands = lands_roll(*action, target, condition(battle_kit::poison), false);
    EXPECT_EQ(lands, type != tobiro::battle::type_word_valet) << "a certain chance lands over 0.2, not over 1.0";
    EXPECT_EQ(roll_stream(type).state, before) << type;
  }
}

TEST_F(GrantingTest, TheResistanceRollUsesTheUsersPassive100AndTheActionsOwnChance)
{
  auto target_unit = make_unit(battle_kit::race_valet, {1, 0}, nullptr, tobiro::battle::type_word_valet);
  target_unit->add_passives(battle_kit::poison_04);  // 0.4 for class 0
  combatant_t target(target_unit);
  const std::uint32_t type = target_unit->type_word();
  // The pass without the passive has to come first, since the passive is not taken off the user
  // again.
  for (const bool overcome : {false, true}) {
    if (overcome) user_unit->add_passives(battle_kit::overcomes_15);
    // The user's factor of 1.5 has an excess of 0.5, and 0.5 / 1.5 is a third, so the resistance
    // drops by a third: 0.4 - 0.133 = 0.267.
    const double resistance = overcome ? 0.4 - 0.4 * 0.5 / 1.5 : 0.4;
    for (int i = 0; i < 8; ++i) {
      tobiro::Xorshift::xorshift_t<32> copy = roll_stream(type);
      const bool expected = !(resistance > tobiro::Xorshift::xorshift32_canonical(copy));
      EXPECT_EQ(lands_roll(*action, target, condition(battle_kit::poison), false), expected) << overcome << i;
    }
  }
  // A failed own roll settles the matter with or without the resistance check. Passing true as the
  // last argument leaves the resistance out, so a roll of 0 then lands without depending on a
  // draw.
  action->roll = -1;
  EXPECT_FALSE(lands_roll(*action, target, condition(battle_kit::poison), false));
  EXPECT_FALSE(lands_roll(*action, target, condition(battle_kit::poison), true));
  action->roll = 0;
  EXPECT_TRUE(lands_roll(*action, target, condition(battle_kit::poison), true)) << "own roll only";
}

TEST_F(GrantingTest, SusceptibilityLeavesOutTheDeadObjectsAndImmuneClasses)
{
  // Each record is blank but for one flag, so a refusal comes either from that flag or from the
  // unit itself.
  conditioninf_t valets_immune{};
  valets_immune.id = 0x24000040;
  valets_immune.flags1 = 0x04;
  conditioninf_t p38_immune{};
  p38_immune.id = 0x24000041;
  p38_immune.flags3 = 0x02;
  auto enemy = make_unit(battle_kit::race_enemy, {1, 0});
  auto valet = make_unit(battle_kit::race_valet, {2, 0}, nullptr, tobiro::battle::type_word_valet);
  auto object = make_unit(battle_kit::race_object, {3, 0});
  auto dead = make_unit(battle_kit::race_enemy, {4, 0});
  // A unit with 0.9 hit points already counts as dead; the limit is not zero.
  dead->hp_value = 0.9;
  combatant_t e(enemy), v(valet), o(object), d(dead);
  EXPECT_TRUE(susceptible(*action, e, &valets_immune));
  EXPECT_FALSE(susceptible(*action, v, &valets_immune));
  EXPECT_TRUE(susceptible(*action, v, &p38_immune));
  EXPECT_FALSE(susceptible(*action, o, &p38_immune));
  EXPECT_FALSE(susceptible(*action, d, &p38_immune));
  EXPECT_FALSE(susceptible(*action, e, nullptr));
  EXPECT_FALSE(susceptible(*action, e, &condition(battle_kit::wear))) << "only the player wears items down";
}

TEST_F(GrantingTest, WearingDownShowsOneLinePerBoundItem)
{
  auto player_unit = make_unit(battle_kit::race_player, {1, 0}, nullptr, tobiro::battle::type_word_player);
  combatant_t player(player_unit);
  auto& inventory = tobiro::data::item_section_for_change(tobiro::data::game_data_store().items).items;
  // Two items belong to the player and one to the valet, so two lines are due and the middle item
  // has to keep its level.
  for (const std::int32_t owner : {battle_kit::race_player, battle_kit::race_valet, battle_kit::race_player}) {
    tobiro::data::item_t item(tobiro::data::find_unitinf(battle_kit::protection_a), 2);
    item.flags |= tobiro::data::item_flag_individual;
    item.owner_or_count = owner;
    item.level_or_rot.level = 1;  // worn down to 0 once: the world's level cap is 0
    inventory.push_back(item);
  }
  ASSERT_TRUE(susceptible(*action, player, &condition(battle_kit::wear)));
  tobiro::battle::act::subject_t subject;
  // Wearing down succeeds without adding a condition entry: its effect is the lower item level,
  // and the player's own list stays empty.
  EXPECT_TRUE(give_simple(*action, subject, player, condition(battle_kit::wear), INT_MIN, 0, 1));
  const auto lines = log_lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], lines[1]);
  EXPECT_NE(lines[0].find("wears down."), std::string::npos) << lines[0];
  EXPECT_EQ(inventory[0].level_or_rot.level, 0);
  EXPECT_EQ(inventory[1].level_or_rot.level, 1) << "bound to another unit";
  EXPECT_EQ(inventory[2].level_or_rot.level, 0);
  EXPECT_TRUE(player.affected);
  EXPECT_TRUE(player_unit->condition_ids().empty());
  EXPECT_FALSE(susceptible(*action, player, &condition(battle_kit::wear))) << "worn down to the cap";
}

TEST_F(GrantingTest, AGainAnnouncedByItsOwnLineIsNotShownAgainByThePresentation)
{
  auto target_unit = make_unit(battle_kit::race_actor, {1, 0});  // its record shows codes
  combatant_t target(target_unit);
  auto subject = make_subject(*target_unit);
  // Given directly and not through the action, so it leaves no line. The stun that follows
  // replaces it.
  add_to_unit(*target_unit, condition(battle_kit::poison), 0, 4, 0, *user_unit);

  // The first call gains stun, the second finds it present and words its line differently, and the
  // third gains a condition that has no line of its own. That last gain is therefore announced by
  // the presentation, with its id, and by a code on the subject.
  EXPECT_TRUE(give_simple(*action, *subject, target, condition(battle_kit::stun), INT_MIN, 0, 0));
  EXPECT_TRUE(give_simple(*action, *subject, target, condition(battle_kit::stun), INT_MIN, 0, 0));
  EXPECT_TRUE(give_simple(*action, *subject, target, condition(battle_kit::side_bonus), INT_MIN, 0, 0));
  const std::string id = std::to_string(target_unit->id);
  const std::string name = u16_to_utf8(target_unit->name());
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"log4 [ff8000]" + name + "[] is stunned.",
                                                   "log4 [ff8000]" + name + "[] is still stunned."}));
  EXPECT_EQ(presentation.lines,
            (std::vector<std::string>{"changes " + id, "changes " + id, "changes " + id + " +2400000b"}))
      << "neither the new condition nor the one it removed is shown twice";
  EXPECT_EQ(subject->codes, std::vector<std::int32_t>{18}) << "a code only for the new gain without a show code";
  EXPECT_TRUE(target.status_changed);
  EXPECT_TRUE(target.affected);
}

TEST_F(GrantingTest, AHoldMakesTheUserTheHeldUnitAndTurnsItTowardItsHolder)
{
  auto holder_unit = make_unit(battle_kit::race_enemy, {2, 0});
  combatant_t holder(holder_unit);
  // Filled in by hand because granting a hold writes the user's new direction and area back into
  // the order, which has to agree with the unit.
  order.user_id = user_unit->id;
  order.user_area = user_unit->area();
  order.subjects.push_back(make_subject(*holder_unit));
  ASSERT_TRUE(susceptible(*action, holder, &condition(battle_kit::hold)));
  // The roles are reversed here: the action's target becomes the holder and the user the held
  // unit. The user moves from (0, 0) onto the holder's cell at (2, 0).
  EXPECT_TRUE(give_simple(*action, *order.subjects.back(), holder, condition(battle_kit::hold), 2, 0, 0));
  EXPECT_TRUE(user->hold_granted);
  EXPECT_TRUE(tobiro::battle::unit::in_hug(*user_unit));
  EXPECT_EQ(tobiro::battle::unit::hug_holder_of(*user_unit), holder_unit);
  EXPECT_EQ(user_unit->dir, 2) << "east, toward the holder";
  EXPECT_EQ(order.user_dir, 2);
  EXPECT_TRUE(order.user_dir_set);
  EXPECT_EQ(user_unit->area(), holder_unit->area()) << "the held unit stands on its holder";
  EXPECT_EQ(order.user_area, holder_unit->area());
  EXPECT_EQ(log_lines(), std::vector<std::string>{"hug " + std::to_string(user_unit->id) + " holds " +
                                                  std::to_string(holder_unit->id)});
  EXPECT_FALSE(susceptible(*action, holder, &condition(battle_kit::hold))) << "no second hold";
}

TEST_F(GrantingTest, ShowingAUnitsStatusAppendsItsIcons)
{
  auto target_unit = make_unit(battle_kit::race_enemy, {1, 0});
  add_to_unit(*target_unit, condition(battle_kit::stun), 0, 2, 0, *user_unit);
  combatant_t target(target_unit);
  // Set by hand, since add_to_unit was given the unit and not this combatant, and so could not
  // mark it. Showing the status clears the mark.
  target.status_changed = true;
  show_unit_status(order, target);
  EXPECT_FALSE(target.status_changed);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"icons " + std::to_string(target_unit->id) + " [] [603979777]"});
}

}  // namespace

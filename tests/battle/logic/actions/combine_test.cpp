/*
 * Checks a combine skill in two forms: a merge replaces the target and a partner with one new
 * unit, while a gather pulls the partner near the target and keeps both. The fixture places
 * AI-driven units on a board, builds an action for the user and applies it to one target. Results
 * are read from the world's unit registry and from the suborders appended to the shared order, so
 * a test that runs several cases resets both between them.
 */
#include "battle/logic/actions/combine_action.h"

#include <climits>

#include "battle/logic/actions/action_world.h"
#include "battle/logic/actions/push_world.h"
#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/field_suborders.h"
#include "battle/unit/condition_edits.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;
using point_t = horizontal_t<int>;

constexpr int race_target = race_worth_10;
constexpr int race_partner = race_worth_10_halved;
constexpr int race_merged = race_fighter;

class Combine : public push_kit::PushBoard {
 protected:
  // The first int parameter selects the form: 1 merges, 0 gathers. The second and third give the
  // partner's record and the merged unit's record, and the fourth comes back as the value of the
  // combine suborder.
  static info::skillinf_t merge_record() { return record_of(22, {1, race_partner, race_merged, 9}, {0, 5, 1, 1}); }
  static info::skillinf_t gather_record()
  {
    // The real parameters fit a ramp from 0.1 to 0.6 over 5 counted turns: 0.1 + 0.5 * 1 / 5 = 0.2
    // on the first turn, the chance the last test expects.
    return record_of(22, {0, race_partner, race_merged, 9}, {0, 5, 0.1f, 0.6f});
  }

  std::shared_ptr<range_kit::step_npc_t> npc(point_t at, int race)
  {
    return put_npc(*system, at, type_word_enemy, race);
  }

  bool combine(const std::shared_ptr<unit::unit_t>& user, const std::shared_ptr<unit::unit_t>& target,
               const info::skillinf_t& record)
  {
    auto action = action_for(user, record);
    auto targets = targets_of({target});
    return action->apply(*order.find_subject(target->id), *targets.front());
  }

  // The pointers are borrowed from the order, so they dangle once it is reset or destroyed.
  template <class Suborder>
  std::vector<const Suborder*> found() const
  {
    std::vector<const Suborder*> out;
    for (const auto& s : order.suborders)
      if (const auto* one = dynamic_cast<const Suborder*>(s.get())) out.push_back(one);
    return out;
  }

  std::vector<std::int32_t> log_variants() const
  {
    std::vector<std::int32_t> out;
    for (const auto* line : found<act::show_log_t>()) out.push_back(line->variant);
    return out;
  }
};

TEST_F(Combine, AMergeSumsTheFlooredHpAndCarriesEveryConditionButTheHold)
{
  auto user = npc({1, 1}, race_target);
  auto target = npc({3, 2}, race_target);
  auto partner = npc({6, 3}, race_partner);
  // Fractions on both sides show the rounding: 12.7 and 30.2 count as 12 and 30, so the new unit
  // has 42 hit points and not 42.9.
  target->hp_value = 12.7;
  partner->hp_value = 30.2;
  unit::add_condition(*target, stun, 3);
  unit::add_condition(*target, hold, 2);
  unit::add_condition(*partner, poison, 4);
  ASSERT_TRUE(target->has_condition(hold));
  data::dungeon_section_for_change().floor_flags = 0x101u;

  ASSERT_TRUE(combine(user, target, merge_record()));
  EXPECT_FALSE(system->registry.units().contains(target->id));
  EXPECT_FALSE(system->registry.units().contains(partner->id));
  std::shared_ptr<unit::unit_t> made;
  for (const auto& [id, unit] : system->registry.units())
    if (unit->current_record && unit->current_record->id == race_merged)
      made = std::dynamic_pointer_cast<unit::unit_t>(unit);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->hp(), 42.0);
  EXPECT_EQ(made->cell, (point_t{3, 2}));
  EXPECT_TRUE(made->has_condition(stun));
  EXPECT_TRUE(made->has_condition(poison));
  EXPECT_FALSE(made->has_condition(hold));

  const auto combines = found<act::combine_so>();
  ASSERT_EQ(combines.size(), 1u);
  EXPECT_EQ(combines[0]->partner_id, partner->id);
  EXPECT_EQ(combines[0]->target_id, target->id);
  EXPECT_EQ(combines[0]->value, 9);
  EXPECT_EQ(combines[0]->gather, nullptr);
  EXPECT_EQ(found<act::show_hp_t>().size(), 1u);
  EXPECT_EQ(found<act::actor_condition_so>().size(), 1u);
  ASSERT_EQ(found<act::update_marker_t>().size(), 1u);
  EXPECT_TRUE(found<act::update_marker_t>()[0]->keep_radar) << "the floor's marker bit, as every marker refresh";
  EXPECT_EQ(log_variants(), (std::vector<std::int32_t>{0, 6}));
  EXPECT_EQ(combine_attempts(user->ai_memory()), -1) << "the user never tries again";
}

// The search settles on the first unit with the partner's record, so one that the AI does not move
// blocks the combine even when a usable npc follows it. Three answers have to agree: the partner
// search, the verdict (0 to go ahead, 2 to refuse) and the action itself.
TEST_F(Combine, APartnerIsTheFirstLivingComputerControlledUnitOfItsRecordButNeverTheTarget)
{
  struct case_t {
    const char* name;
    bool plain_first;    // a unit of the partner record that the AI does not move comes first
    bool partner_alive;  // an npc of the partner record
    bool target_is_partner_race;
    bool ok;
  };
  for (const case_t c : {case_t{"plain", false, true, false, true}, case_t{"no partner", false, false, false, false},
                         case_t{"not computer-controlled first", true, true, false, false},
                         case_t{"the target alone", false, false, true, false}}) {
    system->registry.units().clear();
    order = {};
    auto user = npc({1, 1}, race_target);
    if (c.plain_first) unit_at({1, 3}, type_word_enemy, race_partner);
    auto target = npc({3, 2}, c.target_is_partner_race ? race_partner : race_target);
    auto partner = npc({6, 3}, race_partner);
    if (!c.partner_alive) system->registry.units().erase(partner->id);
    EXPECT_EQ(find_combine_partner(*target, merge_record()).ok, c.ok) << c.name;
    EXPECT_EQ(combine_verdict(*user, *target, merge_record(), 0), c.ok ? 0 : 2) << c.name;
    EXPECT_EQ(combine(user, target, merge_record()), c.ok) << c.name;
  }
}

TEST_F(Combine, AGatherDrawsThePartnerTwoStepsFromTheTarget)
{
  auto user = npc({1, 1}, race_target);
  auto target = npc({2, 2}, race_target);
  target->dir = 3;
  auto partner = npc({5, 2}, race_partner);
  ASSERT_TRUE(combine(user, target, gather_record()));
  // The partner moves from x = 5 to x = 4, two cells east of the target at x = 2. Direction 2 is
  // east, and 6 points back west to the target.
  EXPECT_EQ(partner->cell, (point_t{4, 2}));
  EXPECT_EQ(partner->dir, 2) << "facing away from the target";
  const auto combines = found<act::combine_so>();
  ASSERT_EQ(combines.size(), 1u);
  EXPECT_EQ(combines[0]->partner_to_target, 6);
  ASSERT_NE(combines[0]->gather, nullptr);
  const act::gather_record_t& g = *combines[0]->gather;
  EXPECT_EQ((std::vector<int>{g.partner_x, g.partner_y, g.partner_dir, g.target_x, g.target_y, g.target_dir}),
            (std::vector<int>{4, 2, 2, 2, 2, 3}));
  EXPECT_TRUE(system->registry.units().contains(target->id));
  EXPECT_EQ(log_variants(), (std::vector<std::int32_t>{0, 6}));
}

TEST_F(Combine, AGatherWithNoFreeCellLeavesThePartnerAndStillTellsThePresentation)
{
  system = &redraw(*system, {"#######################", "#                     #", "#######################"});
  auto user = npc({1, 1}, race_target);
  auto target = npc({2, 1}, race_target);
  // Ten units fill x = 3 to 12 of the one-row corridor, so no cell near the target is free, though
  // cells further off are.
  for (int x = 3; x <= 12; ++x) unit_at({x, 1}, type_word_enemy, race_hollow);
  auto partner = npc({20, 1}, race_partner);
  ASSERT_TRUE(combine(user, target, gather_record()));
  EXPECT_EQ(partner->cell, (point_t{20, 1}));
  const auto combines = found<act::combine_so>();
  ASSERT_EQ(combines.size(), 1u);
  ASSERT_NE(combines[0]->gather, nullptr);
  // INT_MIN coordinates and direction -1 stand for a partner that was not placed; the action still
  // counts as applied.
  EXPECT_EQ(combines[0]->gather->partner_x, INT_MIN);
  EXPECT_EQ(combines[0]->gather->partner_y, INT_MIN);
  EXPECT_EQ(combines[0]->gather->partner_dir, -1);
}

TEST_F(Combine, TheGatherChanceRampsWithTheTurnsTheUserConsideredIt)
{
  auto user = npc({1, 1}, race_target);
  auto target = npc({3, 2}, race_target);
  npc({6, 3}, race_partner);
  system->turns.block().e4 = 1;
  // Three checks within one turn raise the count once, so the chance stays at 0.2 for all of them.
  // The copied stream reveals the next draw without consuming it, which gives the expected answer
  // before the real call.
  for (int check = 0; check < 3; ++check) {
    action_stream_t copy = combine_stream();
    const bool expected = 0.2f > Xorshift::xorshift32_canonical(copy);
    EXPECT_EQ(combine_chance(*user, *target, gather_record(), 0), expected) << check;
    EXPECT_EQ(combine_attempts(user->ai_memory()), 1) << "one count per turn";
  }
  system->turns.block().e4 = 2;
  combine_chance(*user, *target, gather_record(), 0);
  EXPECT_EQ(combine_attempts(user->ai_memory()), 2);

  // A last argument of 1 answers yes and 2 answers no, without regard to the ramp.
  EXPECT_TRUE(combine_chance(*user, *target, gather_record(), 1));
  EXPECT_FALSE(combine_chance(*user, *target, gather_record(), 2));
  // -1 is the mark the merge test finds after a success. A new turn does not count it up to 0, and
  // the verdict stays a refusal.
  combine_attempts(user->ai_memory()) = -1;
  system->turns.block().e4 = 3;
  EXPECT_EQ(combine_verdict(*user, *target, gather_record(), 0), 2);
  EXPECT_EQ(combine_attempts(user->ai_memory()), -1);
}

}  // namespace
}  // namespace tobiro::battle::logic

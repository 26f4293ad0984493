/*
 * Runs the passive trigger pick, the reaction it queues, the chance roll with its crowd factor,
 * and the rate of a single entry, each against units on small text boards. The pick hands its
 * skills to a callback; the helper fired records them there, and the pick tests read their results
 * through it. Random results are checked either against wide bands or by setting stream 1 of the
 * dungeon section to a known state first. The chance tests share two counters by pointer, so the
 * order of their calls matters.
 */
#include "battle/logic/passive_triggers.h"
#include "battle/logic/board_fixture.h"
#include "battle/logic/use_services.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/dungeon_section.h"

namespace {

using namespace tobiro::battle::logic;
using range_kit::BoardTest;

// Returns the skill ids in the order they were offered. The callback accepts once the list holds
// accept_at entries, so 2 stops after the second offer. The default -1 never equals a size, which
// declines each offer and brings the whole list back.
std::vector<int> fired(const battle_kit::test_unit_t& unit, int accept_at = -1)
{
  std::vector<int> skills;
  passive_trigger_pick(unit, battle_kit::trigger_kind,
                       [&](std::int32_t, const tobiro::info::passiveinf_t&, const tobiro::info::skillinf_t& skill,
                           const hit_support_passive_t&) {
                         skills.push_back(skill.skill_id);
                         return int(skills.size()) == accept_at;
                       });
  return skills;
}

TEST_F(BoardTest, TriggeredPassivesFireTheirSkills)
{
  auto& system = board({"####", "#  #", "####"});
  auto unit = put(system, {1, 1}, 0x01);
  EXPECT_TRUE(fired(*unit).empty()) << "without the passive";
  unit->add_passives(battle_kit::trigger_silenced);
  EXPECT_TRUE(fired(*unit).empty()) << "byte 44 bit 2 fires nothing";
  unit->add_passives(battle_kit::triggers_three);
  const std::vector<int> all = fired(*unit);
  // Compared as sets because the order of the offers differs from call to call.
  EXPECT_EQ(std::set<int>(all.begin(), all.end()),
            (std::set<int>{battle_kit::skill_slot_a, battle_kit::skill_slot_b, battle_kit::skill_slot_d}));
  EXPECT_EQ(fired(*unit, 2).size(), 2u) << "the first acceptance ends the offers";
  // Three skills can come in six orders, so twenty even shuffles that all agree are practically
  // impossible, and more than one order must show up.
  std::set<std::vector<int>> orders;
  for (int i = 0; i < 20; ++i) orders.insert(fired(*unit));
  EXPECT_GT(orders.size(), 1u) << "the entries are shuffled";
}

TEST_F(BoardTest, AFiredTriggerQueuesOneReactionOfTheUnitOnItself)
{
  // Keeps a copy of each queued request, so the test can look at it after the call has returned.
  struct recording_services_t : null_use_services_t {
    void queue_reaction(const reaction_request_t& request) override { requests.push_back(request); }
    std::vector<reaction_request_t> requests;
  } services;
  auto& system = board({"####", "#  #", "####"});
  auto unit = put(system, {1, 1}, 0x01, battle_kit::race_player);
  // Without a passive nothing is offered, so the call reports false and queues nothing. The same
  // recorder is used again below, and the count of one there relies on this call leaving it empty.
  EXPECT_FALSE(trigger_passive_reaction(*unit, battle_kit::trigger_kind, services));
  EXPECT_TRUE(services.requests.empty());
  unit->add_passives(battle_kit::triggers_three);
  EXPECT_TRUE(trigger_passive_reaction(*unit, battle_kit::trigger_kind, services));
  ASSERT_EQ(services.requests.size(), 1u) << "the first skill offered only";
  const reaction_request_t& request = services.requests[0];
  // Both links are locked and compared with the placed unit, which shows that it is the reacting
  // side and the other side at once.
  EXPECT_EQ(request.reacting.lock(), unit);
  EXPECT_EQ(request.other.lock(), unit);
  EXPECT_EQ(request.zero, 20) << "the race marker of player 10";
  ASSERT_NE(request.skill, nullptr);
  EXPECT_TRUE((std::set<int>{battle_kit::skill_slot_a, battle_kit::skill_slot_b, battle_kit::skill_slot_d})
                  .count(request.skill->skill_id));
  EXPECT_EQ(request.code, passive_reaction_announcement);
}

TEST_F(BoardTest, AWeightedPickSkipsUnsetSlotsAndFollowsTheWeights)
{
  auto& system = board({"####", "#  #", "####"});
  auto unit = put(system, {1, 1}, 0x01);
  unit->add_passives(battle_kit::triggers_weighted);
  // A fixed state makes the 4000 draws the same on each run, so the band below cannot fail by bad
  // luck.
  tobiro::data::dungeon_section_for_change().stream(1).state = 12345;
  std::map<int, int> counts;
  for (int i = 0; i < 4000; ++i) {
    const std::vector<int> skills = fired(*unit, 1);
    ASSERT_EQ(skills.size(), 1u);
    ++counts[skills[0]];
  }
  EXPECT_EQ(counts.count(battle_kit::skill_slot_b), 0u) << "weight 0 only for a draw of exactly 0";
  EXPECT_EQ(counts[battle_kit::skill_slot_a] + counts[battle_kit::skill_slot_d], 4000);
  // A split of 1 to 3 is about 1000 picks against 3000. The tolerance lets the ratio run from 2.6
  // to 3.4, which is about 1111 down to 910 picks of slot a.
  EXPECT_NEAR(double(counts[battle_kit::skill_slot_d]) / counts[battle_kit::skill_slot_a], 3.0, 0.4);

  // Setting the state back before each round of twenty must replay the picks; a draw taken from
  // anywhere else would break the match.
  tobiro::data::dungeon_section_for_change().stream(1).state = 12345;
  std::vector<int> again;
  for (int i = 0; i < 20; ++i) again.push_back(fired(*unit, 1)[0]);
  tobiro::data::dungeon_section_for_change().stream(1).state = 12345;
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(fired(*unit, 1)[0], again[std::size_t(i)]) << "the same stream, the same picks";
}

TEST_F(BoardTest, ChanceRollsOncePerKeyAndAction)
{
  auto& system = board({"#########", "#       #", "#       #", "#########"});
  auto unit = put(system, {1, 1}, 0x01);
  // The context holds pointers to these two, so what one roll writes is seen by the next.
  std::int32_t serial = 0, last = -1;
  const roll_context_t context{true, false, false, &serial, &last};
  // A chance of 1.0 takes luck out of it: a fail in the following lines can only come from the
  // rule of one roll per key.
  passive_chance_t first = passive_chance_roll(context, *unit, 77, {}, 1.0);
  EXPECT_EQ(first.outcome, chance_outcome_t::success);
  EXPECT_EQ(serial, 1) << "the first action's serial starts after -1";
  EXPECT_EQ(passive_chance_roll(context, *unit, 77, {}, 1.0).outcome, chance_outcome_t::fail)
      << "one roll per key and action";
  // Key 77 is spent in this action, but 78 has not been rolled yet and still succeeds.
  EXPECT_EQ(passive_chance_roll(context, *unit, 78, {}, 1.0).outcome, chance_outcome_t::success);
  // A serial of 0 stands for an action that has none yet. The next roll starts a new one, and key
  // 77 may roll again.
  serial = 0;
  EXPECT_EQ(passive_chance_roll(context, *unit, 77, {}, 1.0).outcome, chance_outcome_t::success) << "a new action";
  EXPECT_EQ(passive_chance_roll(context, *unit, 79, {}, 0.0).outcome, chance_outcome_t::fail);
  // Differs from the first context only in its first flag; with that off, even an unused key at
  // chance 1.0 fails.
  const roll_context_t off{false, false, false, &serial, &last};
  EXPECT_EQ(passive_chance_roll(off, *unit, 80, {}, 1.0).outcome, chance_outcome_t::fail);
}

TEST_F(BoardTest, TheCrowdFactor)
{
  auto& system = board({"#########", "#       #", "#       #", "#########"});
  auto unit = put(system, {1, 1}, 0x01);
  std::int32_t serial = 1, last = 1;
  const roll_context_t context{true, false, false, &serial, &last};
  // Reads the chance without asking for an outcome, so it can be repeated on the same key. Only
  // the middle number, the crowd percent, varies: 40 turns 0.5 into 0.5 * 0.4 = 0.2.
  const auto crowd_chance = [&](std::int32_t percent) {
    return passive_chance_t(context, *unit, {100, percent, 100}, 0.5).chance();
  };
  put(system, {2, 2}, 0x100);
  put(system, {4, 1}, 0x100);
  EXPECT_DOUBLE_EQ(crowd_chance(40), 0.5) << "two enemies are no crowd";
  // Any one of the next three would be the third enemy if it counted: an object three columns
  // away, a unit with second_form set, and a plain enemy four columns away.
  put(system, {4, 2}, 0x100, battle_kit::race_object);
  auto hidden = put(system, {3, 1}, 0x100);
  hidden->second_form = true;
  put(system, {5, 2}, 0x100);
  EXPECT_DOUBLE_EQ(crowd_chance(40), 0.5) << "objects, marked units and the far ones do not count";
  // Joins the enemies at (2, 2) and (4, 1) as the third that counts, which switches the factor on.
  put(system, {3, 2}, 0x100);
  EXPECT_DOUBLE_EQ(crowd_chance(40), 0.2) << "three enemies within three cells";
  EXPECT_DOUBLE_EQ(crowd_chance(100), 0.5) << "percent 100 is a factor 1";
  const roll_context_t crowded{true, true, false, &serial, &last};
  // From (7, 2) at most the enemies at (4, 1) and (5, 2) are near enough to count, one short of a
  // crowd, so the factor has to come from the second flag of the context.
  auto alone = put(system, {7, 2}, 0x01);
  EXPECT_DOUBLE_EQ(passive_chance_t(crowded, *alone, {100, 40, 100}, 0.5).chance(), 0.2) << "the crowd situation";
  auto leader = put(system, {7, 1}, 0x100 | 0x400);
  EXPECT_DOUBLE_EQ(passive_chance_t(context, *alone, {100, 40, 100}, 0.5).chance(), 0.2)
      << "bit 2 of the second byte crowds alone";
  (void)leader;
}

TEST_F(BoardTest, AnEntryAppliesByItsRate)
{
  auto& system = board({"###", "# #", "###"});
  auto unit = put(system, {1, 1}, 0x01);
  tobiro::info::passiveinf_t entry{};
  entry.kind = 70;
  struct case_t {
    float rate;
    int least, most;
  };
  // Rates 0 and 1 leave nothing to chance and must give exactly 0 and 200. Rate 0.5 gives 100 on
  // average with a deviation of about 7, so the band of 60 to 140 lies more than five deviations
  // wide on each side.
  for (const case_t& c : {case_t{0.0f, 0, 0}, {1.0f, 200, 200}, {0.5f, 60, 140}}) {
    entry.addend = c.rate;
    int applied = 0;
    for (int i = 0; i < 200; ++i) applied += passive_entry_applies(*unit, entry);
    EXPECT_GE(applied, c.least) << "rate " << c.rate;
    EXPECT_LE(applied, c.most) << "rate " << c.rate;
  }
}

}  // namespace

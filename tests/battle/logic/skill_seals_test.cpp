/*
 * Covers the passive entries that seal skills, and the two filters that drop what is sealed: one
 * for an AI's skill candidates, one for lists of reaction entries. A test gives a unit entries of
 * a certain kind, sets the state that kind looks at (HP, conditions, reservations or AI memory),
 * and compares what is left. Some seals hold outright, while conditional ones on an NPC wait until
 * its AI remembers the skill. The fixture owns the records, because units and candidate lists only
 * point at them.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "battle/turn/helpers/reservation_bookings.h"
#include "battle/logic/skill_seals.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit_world.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/dung2.h"
#include "game_data/store/game_data_store.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
using namespace tobiro::battle::logic;
using battle_kit::test_unit_on_t;
using battle_kit::test_unit_t;

// Type-word bit that an HP band needs before it seals; a condition seal of kind 87 works without
// it.
constexpr std::uint32_t seals_apply = 0x200;
constexpr std::int32_t skill_x = 0x22000071;
constexpr std::int32_t skill_y = 0x22000072;
constexpr std::int32_t skill_z = 0x22000073;
constexpr std::int32_t condition_a = 0x24000005;

// Used wherever a test reads or sets AI memory, which the plain test unit is not asked for.
class test_npc_t : public test_unit_on_t<battle::unit::npc_unit_t> {
 public:
  using test_unit_on_t::test_unit_on_t;
  std::int32_t visibility_step(bool) override { return 0; }
};

// A unit whose maximum HP the test fixes.
class banded_unit_t : public test_unit_t {
 public:
  using test_unit_t::test_unit_t;
  double max_hp() const override { return 200.0; }
};

class SkillSeals : public battle_kit::UnitFixture {
 protected:
  // An entry of the passive kind with fields +16 to +28 and the two reals.
  template <class Unit>
  void give(Unit& unit, std::int32_t kind, std::array<std::int32_t, 4> words, float first = 0.0f, float second = 0.0f)
  {
    // The unit's passive keeps the address of this record, so the record must stay where it is
    // while later calls add more.
    info::passiveinf_t& p = records.emplace_back();
    p.kind = kind;
    p.target1 = words[0];
    p.target2 = words[1];
    p.target3 = words[2];
    p.skill_id = words[3];
    p.addend = first;
    p.factor = second;
    unit.passives->emplace(kind, std::pair{data::passive_t{0, 0, &p}, 1u});
    // Comes after the entry is in place, so that nothing the unit had cached before it is used
    // afterwards.
    unit.drop_caches();
  }

  std::shared_ptr<test_npc_t> make_npc(std::uint32_t type_word = 0x100 | seals_apply)
  {
    return std::make_shared<test_npc_t>(battle::unit::make_unit_init(
        nullptr, serial, seeds, *data::find_unitinf(battle_kit::race_enemy), {0, 0}, 4, type_word));
  }

  // The list holds pointers into skills_kept, so it stays valid as long as the fixture, even when
  // later calls add records.
  std::vector<ai_skill_candidate_t> candidates(std::initializer_list<std::int32_t> skills)
  {
    std::vector<ai_skill_candidate_t> list;
    for (const std::int32_t id : skills) {
      info::skillinf_t& r = skills_kept.emplace_back();
      r.skill_id = id;
      list.push_back({&r, 0, 1});
    }
    return list;
  }

  static std::vector<std::int32_t> ids(const std::vector<ai_skill_candidate_t>& list)
  {
    std::vector<std::int32_t> out;
    for (const auto& c : list) out.push_back(c.record ? c.record->skill_id : 0);
    return out;
  }

  // The filter removes sealed skills from the list in place. Starting from a new list on each call
  // means that only the unit's state carries over from one call to the next.
  template <class Unit>
  std::vector<std::int32_t> usable(Unit& unit, std::initializer_list<std::int32_t> skills)
  {
    auto list = candidates(skills);
    ai_filter_sealed_skills(unit, list);
    return ids(list);
  }

  // Both containers are deques because emplace_back on a deque leaves references to existing
  // elements valid; a vector could move them and leave the stored pointers dangling.
  std::deque<info::passiveinf_t> records;
  std::deque<info::skillinf_t> skills_kept;
};

TEST_F(SkillSeals, AnHpBandSealsOutsideItsHalfOpenRangeOnlyForUnitsWithTheSealBit)
{
  struct case_t {
    double ratio;
    std::uint32_t type_word;
    bool sealed;
  };
  // The band from 0.25 to 0.5 excludes its lower end and includes its upper one: 50 of 200 HP
  // seals the skill, while 80 and 100 do not. The last case lies outside the band at 150 HP, but
  // its type word lacks the seal bit.
  for (const case_t& c :
       {case_t{0.25, seals_apply, true}, case_t{0.5, seals_apply, false}, case_t{0.4, seals_apply, false},
        case_t{0.75, seals_apply, true}, case_t{0.75, 0x100, false}}) {
    const auto unit = std::make_shared<banded_unit_t>(battle::unit::make_unit_init(
        nullptr, serial, seeds, *data::find_unitinf(battle_kit::race_enemy), {0, 0}, 4, c.type_word));
    give(*unit, 117, {skill_x, 0, 0, 0}, 0.25f, 0.5f);
    unit->hp_value = c.ratio * 200.0;
    const auto expected = c.sealed ? std::vector<std::int32_t>{skill_y} : std::vector<std::int32_t>{skill_x, skill_y};
    EXPECT_EQ(usable(*unit, {skill_x, skill_y}), expected) << c.ratio << " " << c.type_word;
  }
}

TEST_F(SkillSeals, AConditionSealAlwaysAppliesAndWaitsForAnAiToRememberTheSkill)
{
  const auto player = make_unit(battle_kit::race_player, {0, 0}, nullptr, 0x1);
  give(*player, 87, {condition_a, skill_x, 0, 0});  // conditional, while the condition is absent
  // A player has no AI memory to wait for, so the conditional seal takes hold at once.
  EXPECT_EQ(usable(*player, {skill_x, skill_y}), std::vector<std::int32_t>{skill_y});
  player->condition_list.insert(0, {.id = condition_a});
  EXPECT_EQ(usable(*player, {skill_x, skill_y}), (std::vector<std::int32_t>{skill_x, skill_y}));

  const auto npc = make_npc(0x100);
  give(*npc, 87, {condition_a, skill_x, 0, 0});
  EXPECT_EQ(usable(*npc, {skill_x, skill_y}), (std::vector<std::int32_t>{skill_x, skill_y}));
  EXPECT_TRUE(npc->ai_memory().ids_valid) << "the AI was consulted";
  // Added after the first query has made the ids valid; from here on the conditional seal applies
  // to the NPC too.
  npc->ai_memory().ids.insert(skill_x);
  EXPECT_EQ(usable(*npc, {skill_x, skill_y}), std::vector<std::int32_t>{skill_y});

  give(*npc, 87, {condition_a, skill_y, 0, 1});  // outright
  // Skill y goes although the AI does not remember it, since a 1 in the fourth word makes the seal
  // outright. Skill x is still sealed through memory, which leaves z.
  EXPECT_EQ(usable(*npc, {skill_z, skill_y, skill_x}), std::vector<std::int32_t>{skill_z});
}

TEST_F(SkillSeals, ReserveAndConditionSealsFollowTheirSense)
{
  const auto unit = make_unit(battle_kit::race_enemy, {0, 0}, nullptr, 0x100 | seals_apply);
  // For kinds 162 and 165 the third word is the sense: 0 seals while the named thing is present, 1
  // while it is absent.
  give(*unit, 162, {skill_x, 0x5151, 0, 0});       // while such a reserve exists
  give(*unit, 162, {skill_y, 0x5151, 1, 0});       // while none exists
  give(*unit, 165, {skill_z, condition_a, 1, 0});  // while the condition is absent
  EXPECT_EQ(usable(*unit, {skill_x, skill_y, skill_z}), std::vector<std::int32_t>{skill_x});

  // The fourth value matches the 0x5151 in the entries. Booking it and adding the condition turns
  // all three seals over at once.
  book_reservation(data::dung2_object().reserved, {1, 9, 0, 0x5151, 1});
  unit->condition_list.insert(0, {.id = condition_a});
  EXPECT_EQ(usable(*unit, {skill_x, skill_y, skill_z}), (std::vector<std::int32_t>{skill_y, skill_z}));
}

TEST_F(SkillSeals, AChanceSealRollsOnceAndOnlyWhenItsSwitchIsOn)
{
  const auto npc = make_npc();
  give(*npc, 122, {skill_x, 1, 0, 0}, 0.0f);
  give(*npc, 122, {skill_y, 1, 0, 0}, 1.0f);
  battle::logic::ai_t& ai = npc->ai_memory();

  EXPECT_TRUE(usable(*npc, {skill_x, skill_y}).empty()) << "with the switch off both seal, chance 0 as well";

  ai.roll_seals = 1;
  const auto before = ai.rng0;
  // With the switch on, chance 0 leaves skill x usable and chance 1 seals y. Neither needs a
  // random number, so the generator's state must not move.
  EXPECT_EQ(usable(*npc, {skill_x, skill_y}), std::vector<std::int32_t>{skill_x});
  EXPECT_EQ(ai.rng0.value(), before.value()) << "chances 0 and 1 draw nothing";
  EXPECT_FALSE(ai.seal_rolls.contains(skill_x));

  give(*npc, 122, {skill_z, 1, 0, 0}, 0.5f);
  usable(*npc, {skill_z});
  ASSERT_TRUE(ai.seal_rolls.contains(skill_z));
  // True means sealed, which is why the filtered list is empty exactly when this is true.
  const bool rolled = ai.seal_rolls[skill_z];
  EXPECT_NE(ai.rng0.value(), before.value()) << "a real chance draws";
  const auto after_roll = ai.rng0;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(usable(*npc, {skill_z}).empty(), rolled) << "the stored outcome is reused";
  EXPECT_EQ(ai.rng0.value(), after_roll.value());

  // Turning the stored outcome over by hand must turn the result over; a filter that rolled again
  // would not follow it.
  ai.seal_rolls[skill_z] = !rolled;
  EXPECT_EQ(usable(*npc, {skill_z}).empty(), !rolled);
}

TEST_F(SkillSeals, TheRollSwitchDependsOnTheFlagWordAndTheEntrysSelector)
{
  struct case_t {
    std::uint32_t type_word;
    std::int32_t selector;
    std::uint8_t roll_seals;
    std::uint8_t roll_seals_flagged;
    bool sealed;  // chance 0: sealed only without a roll
  };
  // Bit 0x2 of the type word picks the switch: without it roll_seals counts, with it
  // roll_seals_flagged. For selector 0 a value of 2 is enough to roll, while selector 1 needs
  // more: 2 does not roll and 3 does. Chance 0 makes this visible, as a roll leaves the skill
  // usable and no roll seals it.
  for (const case_t& c : {case_t{0x100 | seals_apply, 0, 2, 0, false}, case_t{0x100 | seals_apply, 1, 2, 0, true},
                          case_t{0x100 | seals_apply, 1, 3, 0, false}, case_t{0x102 | seals_apply, 0, 1, 0, true},
                          case_t{0x102 | seals_apply, 0, 0, 1, false}}) {
    const auto npc = make_npc(c.type_word);
    give(*npc, 122, {skill_x, 1, c.selector, 0}, 0.0f);
    npc->ai_memory().roll_seals = c.roll_seals;
    npc->ai_memory().roll_seals_flagged = c.roll_seals_flagged;
    EXPECT_EQ(usable(*npc, {skill_x}).empty(), c.sealed)
        << c.type_word << " " << c.selector << " " << int(c.roll_seals) << " " << int(c.roll_seals_flagged);
  }
}

TEST_F(SkillSeals, ReactionsLoseOutrightSealedSkillsWhateverTheAiRemembers)
{
  const auto npc = make_npc();
  // The band from -1 to 2 contains every HP share between 0 and 1.
  give(*npc, 117, {skill_x, 0, 0, 0}, -1.0f, 2.0f);  // never seals
  give(*npc, 165, {skill_y, condition_a, 1, 0});     // sealed outright
  give(*npc, 87, {condition_a, skill_z, 0, 0});      // conditional
  std::deque<info::passiveinf_t> entries;
  const auto entry = [&entries](std::int32_t kind, std::int32_t t1, std::int32_t t2) {
    info::passiveinf_t& p = entries.emplace_back();
    p.kind = kind;
    p.target1 = t1;
    p.target2 = t2;
    return &p;
  };
  // Which field names the skill depends on the kind: target1 for 140 and 141, target2 for 116 and
  // 130. Kind 12 has skill y in both fields and is still kept.
  std::vector<const info::passiveinf_t*> list{
      entry(140, skill_y, 0), entry(140, skill_x, 0),     nullptr, entry(116, 0, skill_y), entry(141, skill_z, 0),
      entry(130, 0, skill_z), entry(12, skill_y, skill_y)};
  // Copied before the call, because the filter edits the list in place.
  const std::vector<const info::passiveinf_t*> kept{list[1], list[2], list[4], list[5], list[6]};
  filter_sealed_reactions(*npc, list);
  EXPECT_EQ(list, kept) << "kinds 12 and null name no skill; the npc does not remember skill z";

  npc->ai_memory().ids.insert(skill_z);
  filter_sealed_reactions(*npc, list);
  // Remembering skill z removes the entries of kinds 141 and 130, at places 2 and 3 of the kept
  // list.
  EXPECT_EQ(list, (std::vector<const info::passiveinf_t*>{kept[0], kept[1], kept[4]}));
}

TEST_F(SkillSeals, MemoryTestAsksOnlyTheAiOfAnNpc)
{
  const auto npc = make_npc();
  const auto player = make_unit(battle_kit::race_player, {0, 0}, nullptr, 0x1);
  // Only the sign of the last argument matters: positive asks whether the skill is remembered,
  // negative whether it is not, and 0 passes without a question. A unit without an AI passes
  // either way.
  EXPECT_TRUE(ai_memory_test(*npc, skill_x, 0));
  EXPECT_FALSE(npc->ai_memory().ids_valid) << "sign 0 leaves the AI alone";
  EXPECT_FALSE(ai_memory_test(*npc, skill_x, 1));
  EXPECT_TRUE(npc->ai_memory().ids_valid);
  EXPECT_TRUE(ai_memory_test(*npc, skill_x, -3));
  npc->ai_memory().ids.insert(skill_x);
  EXPECT_TRUE(ai_memory_test(*npc, skill_x, 2));
  EXPECT_FALSE(ai_memory_test(*npc, skill_x, -1));
  EXPECT_TRUE(ai_memory_test(*player, skill_x, 1));
  EXPECT_TRUE(ai_memory_test(*player, skill_x, -1));
}

}  // namespace

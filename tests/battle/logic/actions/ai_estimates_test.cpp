/*
 * Checks the estimates that tell whether a skill is worth using on a candidate, for attacks,
 * conditions, cures and copies. Each test builds skill, passive and condition records by hand,
 * lays entries on units' condition lists and compares the answer: works, fails or, for attacks,
 * spare. Units differ mainly by their type word, which sets their side and the resistance class
 * that applies to them. Condition lists point at records local to the test, so those records have
 * to outlive the calls that read them.
 */
#include "battle/logic/actions/ai_estimates.h"

#include <climits>

#include "battle/unit/hug.h"
#include "battle/unit/unit_world.h"
#include "game_data/records/skill_records.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

constexpr std::int32_t charmed = 0x24000002;
constexpr std::uint32_t player_word = 0x01;
constexpr std::uint32_t valet_word = 0x02;
constexpr std::uint32_t enemy_word = 0x100;

// Clears flags84 so that an attack has no extra area unless a test sets one; the attack test turns
// on bit 0x80 itself.
info::skillinf_t record_of_kind(std::int32_t kind, std::int32_t first = 0)
{
  info::skillinf_t r = info::make_program_skill_record(kind);
  r.flags84 = 0;
  r.first_param = first;
  return r;
}

// The addend and factor fields double as the resistance values for class 0 and class 1 in passives
// of kind 3. Tests that only need some source for a condition entry use kind 50.
info::passiveinf_t passive_of(std::int32_t kind, std::int32_t value, float class0 = 0.0f, float class1 = 0.0f,
                              std::uint8_t flags = 0)
{
  info::passiveinf_t p{};
  p.kind = kind;
  p.target1 = value;
  p.addend = class0;
  p.factor = class1;
  p.flags = flags;
  return p;
}

info::conditioninf_t condition_of(std::int32_t id, std::uint8_t flags1 = 0, std::uint8_t flags2 = 0)
{
  info::conditioninf_t c{};
  c.id = id;
  c.flags1 = flags1;
  c.flags2 = flags2;
  return c;
}

// Puts an entry on the unit's condition list, keyed by its record's kind.
void lay(test_unit_t& unit, std::int32_t id, const info::passiveinf_t* passive, const info::conditioninf_t* condition)
{
  // An entry without a passive goes under key 0. The list stores the record pointers as given.
  unit.condition_list.insert(passive ? passive->kind : 0, {id, 0, passive, condition, 3.0});
  // Needed after each direct edit of the list, or the unit could answer from what it cached
  // before.
  unit.drop_caches();
}

using AiEstimates = UnitFixture;

TEST_F(AiEstimates, OnlyFlaggedRecordsOfEstimatedKindsAreWeighed)
{
  struct case_t {
    std::int32_t kind;
    std::uint8_t byte85;
    std::uint8_t byte86;
    bool weighed;
  };
  // Bit 0x10 of byte 85 asks for the estimate and bit 0x20 of byte 86 overrules it. Kind 6 carries
  // the right flag but has no estimate function, so it is not weighed either.
  for (const case_t& c :
       {case_t{4, 0x10, 0, true}, {4, 0, 0, false}, {4, 0x10, 0x20, false}, {6, 0x10, 0, false}, {63, 0x10, 0, true}}) {
    info::skillinf_t r = record_of_kind(c.kind);
    r.reserved85[0] = c.byte85;
    r.reserved85[1] = c.byte86;
    EXPECT_EQ(record_is_estimated(r), c.weighed) << "kind " << c.kind;
  }
  EXPECT_EQ(estimate_of_kind(4), &estimate_condition);
  EXPECT_EQ(estimate_of_kind(6), nullptr);
}

TEST_F(AiEstimates, AnAttackSparesCharmedUnitsForValetsAndHeldActorsOfExtraAreaAttacks)
{
  const info::passiveinf_t charm = passive_of(50, 0);
  const auto charmed_unit = make_unit(race_fighter);
  lay(*charmed_unit, charmed, &charm, nullptr);
  const auto plain = make_unit(race_fighter);

  const auto valet = make_unit(race_fighter, {0, 0}, nullptr, valet_word);
  const auto enemy = make_unit(race_fighter, {0, 0}, nullptr, enemy_word);
  info::skillinf_t attack = record_of_kind(2);
  // Only the valet spares the charmed unit; the enemy below attacks the same unit with the same
  // record.
  EXPECT_EQ(estimate_attack(*valet, *charmed_unit, attack, 0), estimate_spare);
  EXPECT_EQ(estimate_attack(*valet, *plain, attack, 0), estimate_works);
  EXPECT_EQ(estimate_attack(*enemy, *charmed_unit, attack, 0), estimate_works);
  attack.first_param = 0x080000;  // byte 34 bit 3: meant for charmed units too
  EXPECT_EQ(estimate_attack(*valet, *charmed_unit, attack, 0), estimate_works);

  const auto holder = make_unit(race_fighter, {1, 0});
  // The first argument becomes the held unit and the second its holder, as the last check of this
  // test shows.
  unit::make_hug(*enemy, *holder);
  info::skillinf_t wide = record_of_kind(2);
  EXPECT_EQ(estimate_attack(*enemy, *plain, wide, 0), estimate_works);
  // Being held does not stop a plain attack. Bit 0x80 of byte 84 or bit 0x40 of byte 80 is enough
  // to make a held actor refrain, so each is tried without the other.
  wide.flags84 = 0x80;
  EXPECT_EQ(estimate_attack(*enemy, *plain, wide, 0), estimate_spare);
  wide.flags84 = 0;
  wide.flags80 = 0x40;
  EXPECT_EQ(estimate_attack(*enemy, *plain, wide, 0), estimate_spare);
  EXPECT_EQ(estimate_attack(*holder, *plain, wide, 0), estimate_works) << "the holder is not held";
}

TEST_F(AiEstimates, AConditionWorksUnlessTheCandidateHasItOrAlliesResistItFully)
{
  constexpr std::int32_t stunned = condition_stunned;  // a record without flags
  const info::skillinf_t stun = record_of_kind(4, stunned);
  const auto enemy = make_unit(race_fighter, {0, 0}, nullptr, enemy_word);
  const auto ally = make_unit(race_fighter, {1, 0}, nullptr, enemy_word);
  const auto player = make_unit(race_fighter, {2, 0}, nullptr, player_word);
  const auto object = make_unit(race_object, {3, 0}, nullptr, enemy_word);

  EXPECT_EQ(estimate_condition(*enemy, *ally, stun, 0), estimate_works);
  // An object fails even though it is on the actor's side and has no resistance.
  EXPECT_EQ(estimate_condition(*enemy, *object, stun, 0), estimate_fails);

  // The enemy word 0x100 is bit 8, so these units are judged by the class 1 value, which
  // passive_of stores as the factor. Only 1.0 counts as full resistance; 0.5 still leaves the
  // condition worth trying.
  const info::passiveinf_t full = passive_of(3, stunned, 0.0f, 1.0f);  // class 1: units with bit 8
  const info::passiveinf_t half = passive_of(3, stunned, 0.0f, 0.5f);
  lay(*ally, 0x24000040, &half, nullptr);
  EXPECT_EQ(estimate_condition(*enemy, *ally, stun, 0), estimate_works) << "halves do not add up to immunity";
  lay(*ally, 0x24000041, &full, nullptr);
  EXPECT_EQ(estimate_condition(*enemy, *ally, stun, 0), estimate_fails);
  lay(*player, 0x24000041, &full, nullptr);
  EXPECT_EQ(estimate_condition(*enemy, *player, stun, 0), estimate_works) << "resistances are not asked across sides";

  // INT_MIN names no condition, so whether this entry applies depends on the record of the
  // condition being given. The flagless stun is not generic and still works, 0x24000031 is
  // resisted, and 0x24000077 has no record to tell.
  const info::passiveinf_t any = passive_of(3, INT_MIN, 0.0f, 1.0f);
  const auto generic_resister = make_unit(race_fighter, {4, 0}, nullptr, enemy_word);
  lay(*generic_resister, 0x24000042, &any, nullptr);
  EXPECT_EQ(estimate_condition(*enemy, *generic_resister, stun, 0), estimate_works)
      << "an entry without a condition matches only generic conditions";
  EXPECT_EQ(estimate_condition(*enemy, *generic_resister, record_of_kind(4, 0x24000031), 0), estimate_fails);
  EXPECT_EQ(estimate_condition(*enemy, *generic_resister, record_of_kind(4, 0x24000077), 0), estimate_works)
      << "a condition without a record";

  const info::passiveinf_t stun_entry = passive_of(50, 0);
  // The entry carries the stun's own id, so the player now has the condition. That check ignores
  // sides, unlike the resistance just above, which left the estimate at works for the same player.
  lay(*player, stunned, &stun_entry, nullptr);
  EXPECT_EQ(estimate_condition(*enemy, *player, stun, 0), estimate_fails) << "already there, even across sides";
}

TEST_F(AiEstimates, OnlyATargetedCureOfAUnitWithSomethingCurableWorks)
{
  // Bit 0x01 of the passive's flags marks the entry as curable.
  const info::passiveinf_t curable = passive_of(50, 0, 0.0f, 0.0f, 0x01);
  const info::passiveinf_t lasting = passive_of(50, 0);
  const auto cured = make_unit(race_fighter);
  lay(*cured, condition_stunned, &curable, nullptr);
  const auto kept = make_unit(race_fighter);
  lay(*kept, condition_ticking, &lasting, nullptr);
  lay(*kept, 0x24000043, nullptr, nullptr);
  const auto object = make_unit(race_object);
  lay(*object, condition_stunned, &curable, nullptr);

  // INT_MIN as first parameter means every curable condition, while a condition id means that one
  // alone. Both int_params at 0 make the cure a targeted one; setting the second to 1 below turns
  // it into an area cure.
  info::skillinf_t every = record_of_kind(5, INT_MIN);
  every.int_params[0] = every.int_params[1] = 0;
  info::skillinf_t ticking = every;
  ticking.first_param = condition_ticking;
  EXPECT_EQ(estimate_cure(*cured, *cured, every, 0), estimate_works);
  EXPECT_EQ(estimate_cure(*cured, *kept, every, 0), estimate_fails) << "nothing curable, nor a sourceless entry";
  EXPECT_EQ(estimate_cure(*cured, *kept, ticking, 0), estimate_works) << "a named condition needs no curable flag";
  // The object holds a curable entry, so being an object is what makes this fail.
  EXPECT_EQ(estimate_cure(*cured, *object, every, 0), estimate_fails);
  info::skillinf_t other_side = every;
  other_side.int_params[1] = 1;
  EXPECT_EQ(estimate_cure(*cured, *cured, other_side, 0), estimate_fails) << "an area cure";
}

TEST_F(AiEstimates, ACopyWorksWhenTheActorHasACopyableConditionTheCandidateLacks)
{
  const info::passiveinf_t source = passive_of(50, 0);
  // Bit 0x20 of flags2 allows copying to the same side, which is why the ally qualifies below and
  // the player does not.
  const info::conditioninf_t same_side = condition_of(0x24000050, 0, 0x20);
  const info::conditioninf_t unflagged = condition_of(0x24000051);
  const info::skillinf_t copy = record_of_kind(61);
  const auto actor = make_unit(race_fighter, {0, 0}, nullptr, enemy_word);
  const auto ally = make_unit(race_fighter, {1, 0}, nullptr, enemy_word);
  const auto player = make_unit(race_fighter, {2, 0}, nullptr, player_word);

  lay(*actor, unflagged.id, &source, &unflagged);
  // Two near misses come first: a source without the flag, then the flag without a source. Only
  // the entry laid afterwards under the same id has both.
  lay(*actor, same_side.id, nullptr, &same_side);
  EXPECT_EQ(estimate_copy(*actor, *ally, copy, 0), estimate_fails) << "no flag, or no source record";
  lay(*actor, same_side.id, &source, &same_side);
  EXPECT_EQ(estimate_copy(*actor, *ally, copy, 0), estimate_works);
  EXPECT_EQ(estimate_copy(*actor, *player, copy, 0), estimate_fails) << "copied to the same side only";
  lay(*ally, same_side.id, &source, &same_side);
  EXPECT_EQ(estimate_copy(*actor, *ally, copy, 0), estimate_fails) << "the candidate has it already";
}

}  // namespace
}  // namespace tobiro::battle::logic

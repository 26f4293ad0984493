/*
 * Ranks the facings a skill could be used in and checks the chosen facing, the unit aimed at and
 * the random numbers spent. Each option pairs a facing with the units it reaches; rank weighs them
 * by the verdicts on those units, returns a facing or -1, and notes the aimed unit per facing in
 * the aim map. The verdicts come from a hand-filled list, or in the last test from the game's own
 * source. The verdict cache and the aim map outlive a ranking, so they are cleared where older
 * entries could decide the result.
 */
#include "battle/logic/engine/facing_ranking.h"

#include <map>
#include <memory>

#include "battle/logic/engine/action_kind_verdicts.h"
#include "battle/logic/engine/ai_streams.h"
#include "battle/logic/relocation.h"
#include "battle/logic/skill_fields.h"
#include "battle/logic/step_board.h"
#include "battle/unit/condition_edits.h"
#include "game_data/records/skill_records.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::logic;

// Verdicts set per unit; units not listed are not judged.
class listed_verdicts_t : public kind_verdict_source_t {
 public:
  // Judges by the target's address alone; the user and the record play no part.
  std::int32_t verdict(battle::unit::unit_t&, battle::unit::unit_t& target, const info::skillinf_t&,
                       std::int32_t) override
  {
    const auto found = by_unit.find(&target);
    return found == by_unit.end() ? verdict_not_applicable : found->second;
  }
  std::map<const battle::unit::unit_t*, std::int32_t> by_unit;
};

// Builds a kind-2 record whose area and flag bytes the tests choose. The array starts at byte 85,
// so index 2 is byte 87. The skill id is the same for every record.
info::skillinf_t record_with(std::int32_t area, std::uint8_t byte84, std::uint8_t byte87 = 0)
{
  info::skillinf_t r{};
  r.skill_id = 0x22FFFF01;
  r.effect_kind = 2;
  r.reserved16 = area;
  r.flags84 = byte84;
  r.reserved85[0] = 0x10;
  r.reserved85[2] = byte87;
  return r;
}

class FacingRanking : public range_kit::StepBoard {
 protected:
  void SetUp() override
  {
    StepBoard::SetUp();
    system = &board({"############", "#0000000000#", "#0000000000#", "#0000000000#", "#0000000000#", "############"});
    // The user stands two cells from a and b and three from c. The tests write the options by
    // hand, so a facing number need not match where its units stand.
    user = put_npc(*system, {5, 3}, 0x100);
    a = put(*system, {5, 1}, 0x01);
    b = put(*system, {4, 1}, 0x01);
    c = put(*system, {8, 3}, 0x01);
  }

  // Makes a new ranking for each call over the fixture's shared cache and aim map, with c as the
  // foe. The options are passed by reference and may be changed, so each call gets its own list.
  std::int32_t rank(const info::skillinf_t& record, facing_options_t& options, bool nearest_only = false)
  {
    facing_ranking_t ranking({*user, *foe(), record, relocation, verdicts, false, nearest_only, {}, false});
    return ranking.rank(options, aim);
  }
  std::shared_ptr<battle::unit::unit_t> foe() const { return c; }

  battle::system_t* system = nullptr;
  std::shared_ptr<range_kit::step_npc_t> user;
  std::shared_ptr<battle_kit::test_unit_t> a, b, c;
  warpable_t relocation;
  ai_verdict_cache_t verdicts;
  aim_map_t aim;
  listed_verdicts_t listed;
  // Declared after listed, so the source is uninstalled before the object it points to is
  // destroyed.
  scoped_install<kind_verdict_source_t> installed{kind_verdict_source(), listed};
};

TEST_F(FacingRanking, OneSpoilingUnitDropsItsFacingUnlessEmptyOptionsAreKept)
{
  listed.by_unit = {{a.get(), verdict_counts}, {b.get(), verdict_spoils}, {c.get(), verdict_counts}};
  facing_options_t options{{0, 0, {a, b}}, {2, 0, {c}}};
  EXPECT_EQ(rank(record_with(0, 0), options), 2) << "two units count in facing 0, yet one spoils it";
  EXPECT_EQ(aim[2].lock(), c);

  // The next record has the same skill id, so the verdicts are judged afresh rather than taken
  // from the cache.
  verdicts.clear();
  facing_options_t kept{{0, 0, {a, b}}, {2, 0, {c}}};
  EXPECT_EQ(rank(record_with(0, 0, 0x40), kept), 0);
  EXPECT_EQ(aim[0].lock(), a) << "the spoiling unit fails the gate";
}

TEST_F(FacingRanking, TheSizeRuleSortsByTargetsExceptForTheUnitRanges)
{
  struct case_t {
    std::int32_t area;
    std::int32_t facing;
  };
  const case_t cases[] = {{0x22000310, 4}, {0, 0}, {range_units_on_cells, 0}, {range_units_near_aim, 0}};
  for (const case_t& c : cases) {
    // The facings reach 1, 2 and 2 targets. Sorting by size puts 4 first and lets it win its tie
    // with 6 by coming earlier; without the sort facing 0 stays in front.
    facing_options_t options{{0, 0, {a}}, {4, 0, {a, b}}, {6, 0, {b, this->c}}};
    EXPECT_EQ(rank(record_with(c.area, 0), options), c.facing) << std::hex << c.area;
  }
}

TEST_F(FacingRanking, AValetUsesAnOffensiveSkillOnlyWhereAFilterHolds)
{
  user->set_type_word(0x02);
  facing_options_t offensive{{0, 0, {a}}, {2, 0, {c}}};
  EXPECT_EQ(rank(record_with(0, 0x20), offensive), -1) << "no hostile unit, no boss, not supportive";

  facing_options_t plain{{0, 0, {a}}, {2, 0, {c}}};
  EXPECT_EQ(rank(record_with(0, 0), plain), 0) << "a non-offensive skill keeps the options as they were";

  c->set_type_word(0x100);
  facing_options_t hostile{{0, 0, {a}}, {2, 0, {c}}};
  EXPECT_EQ(rank(record_with(0, 0x20), hostile), 2);
  EXPECT_EQ(aim[2].lock(), c);
}

TEST_F(FacingRanking, TheNearestRuleNeverAnswersTheUser)
{
  user->set_type_word(0x02);
  const info::skillinf_t record = record_with(0, 0);
  facing_ranking_t ranking({*user, *c, record, relocation, verdicts, false, false, {}, false});
  generator_t& stream = target_pick_stream(user->ai_memory());
  const generator_t before = stream;

  // a is two cells away and c three. c is listed first, so the answer cannot come from the order
  // of the list.
  EXPECT_EQ(ranking.pick_unit(0, {c, a}, true), a) << "the nearest unit in the facing";
  EXPECT_EQ(stream.value(), before.value());

  // The user is at distance 0 from itself and so beats a.
  const auto picked = ranking.pick_unit(4, {user, a}, true);
  EXPECT_NE(stream.value(), before.value()) << "the user came out best: the pick is random";
  generator_t expected = before;
  expected.step();
  // The random pick covers the whole list, the user included: one step of the stream, then its
  // first word modulo 2, where 0 takes the user and 1 takes a.
  EXPECT_EQ(picked.get(), expected.words[0] % 2 == 0 ? static_cast<battle::unit::unit_t*>(user.get()) : a.get());
}

TEST_F(FacingRanking, AHostileUserAimingAtItsFoeKeepsTheCascadesAimUnlessNearestOnly)
{
  const info::skillinf_t record = record_with(0x22000310, 0);
  // Places the foe next to the user, nearer than a, so the nearest unit and a random pick can be
  // told apart.
  c->set_position({5, 2});
  generator_t& stream = target_pick_stream(user->ai_memory());

  // A copy, stepped ahead to foretell the single draw without touching the unit's own stream.
  generator_t once = stream;
  once.step();
  facing_options_t options{{0, 0, {a, c}}};
  EXPECT_EQ(rank(record, options), 0);
  EXPECT_EQ(stream.value(), once.value()) << "one random pick by the cascade, none after it";
  EXPECT_EQ(aim[0].lock().get(), once.words[0] % 2 == 0 ? a.get() : c.get());

  aim.clear();
  // Taken after the first ranking, so it already includes that ranking's draw.
  const generator_t before = stream;
  facing_options_t again{{0, 0, {a, c}}};
  EXPECT_EQ(rank(record, again, true), 0);
  EXPECT_EQ(aim[0].lock(), c) << "aimed again, at the nearest unit";
  EXPECT_EQ(stream.value(), before.value());
}

// With the verdicts the game installs, a condition skill is not aimed
// where the condition cannot take: the facing whose only unit already has
// it is passed over for the one whose unit has not, whichever that is.
// Without them neither unit is judged and the first facing stands.
TEST_F(FacingRanking, TheGamesVerdictsTurnAConditionSkillAwayFromAUnitItCannotTake)
{
  constexpr std::int32_t stunned = 0x24000005;
  info::skillinf_t stun = record_with(0, 0);
  stun.effect_kind = 4;
  stun.first_param = stunned;
  battle::unit::add_condition(*a, stunned, 5.0);
  ASSERT_TRUE(a->has_condition(stunned));

  facing_options_t unjudged{{0, 0, {a}}, {2, 0, {c}}};
  // The list of verdicts is empty here, so every unit is answered "not applicable".
  EXPECT_EQ(rank(stun, unjudged), 0) << "the null source judges neither unit";

  scoped_install<kind_verdict_source_t> game{kind_verdict_source(), action_kind_verdicts()};
  // The second pass swaps the stunned unit, so the answer has to follow the condition and not the
  // order of the options.
  for (const bool a_stunned : {true, false}) {
    if (!a_stunned) {
      battle::unit::add_condition(*c, stunned, 5.0);
      battle::unit::remove_condition(*a, stunned);
    }
    // The skill and the units stay the same while their conditions change, so a cached verdict
    // would be out of date.
    verdicts.clear();
    aim.clear();
    facing_options_t options{{0, 0, {a}}, {2, 0, {c}}};
    const auto& open = a_stunned ? c : a;
    EXPECT_EQ(rank(stun, options), a_stunned ? 2 : 0) << (a_stunned ? "a" : "c") << " is stunned already";
    EXPECT_EQ(aim[a_stunned ? 2 : 0].lock(), open);
  }

  // A failed estimate neither counts nor spoils, yet it is a judgement: a
  // facing in which no unit counts is not used, unless the skill keeps
  // options without targets.
  struct lone_case {
    std::uint8_t byte87;
    std::int32_t facing;
  };
  // Relies on the loop above having left c stunned, which makes the only option one without a unit
  // that counts.
  for (const lone_case& lone : {lone_case{0, -1}, lone_case{0x40, 2}}) {
    verdicts.clear();
    info::skillinf_t record = stun;
    record.reserved85[2] = lone.byte87;
    facing_options_t options{{2, 0, {c}}};
    EXPECT_EQ(rank(record, options), lone.facing) << "byte 87 " << int(lone.byte87);
  }
}

}  // namespace

/*
 * Pins down the small decisions around a skill use by calling each helper directly: how many
 * break, where a straying user turns, which area and targets are taken, what line is spoken and
 * which seed is drawn. The fixture puts the user at (5, 5) in a new room, and the target tests
 * measure distance and direction from there. Tests then add units or edit copies of a record to
 * reach a given branch.
 */
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/actions/summon_world.h"
#include "battle/kit/tuned_config.h"
#include "battle/logic/battle_rng.h"
#include "battle/logic/actions/extra_count_roll.h"
#include "battle/logic/engine/target_choice.h"
#include "battle/logic/engine/use_announcement.h"
#include "battle/logic/engine/use_prechecks.h"
#include "battle/logic/skill_use.h"
#include "game_data/record_queries.h"
#include "foundation/utf_text.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::logic;
using battle_kit::SummonFixture;

class UseSetUp : public SummonFixture {
 protected:
  void SetUp() override
  {
    // The base set-up runs before the room is made, and system must point at that room before
    // put() dereferences it.
    SummonFixture::SetUp();
    system = &room(20, 12);
    user = put(*system, {5, 5}, battle::type_word_player, battle_kit::race_fighter);
  }

  std::shared_ptr<battle_kit::test_unit_t> at(int x, int y)
  {
    return put(*system, {x, y}, 0, battle_kit::race_fighter);
  }
  static aim_t area(int x, int y, std::vector<std::shared_ptr<battle_kit::test_unit_t>> units = {})
  {
    aim_t a;
    // The rectangle ends one past the cell on both axes, so area(8, 5) spans (8, 5) to (9, 6) and
    // covers a single cell.
    a.rect = {x, y, x + 1, y + 1};
    a.cells = {{x, y}};
    for (const auto& u : units) a.units.push_back(u);
    return a;
  }

  battle::system_t* system = nullptr;
  std::shared_ptr<battle_kit::test_unit_t> user;
};

TEST_F(UseSetUp, TheBreakageRollFollowsItsChanceAndWeightsUpToTheMaximum)
{
  struct case_t {
    double chance;
    std::array<int, 3> weights;
    std::int32_t n, broken;
  };
  // Weight i stands for i + 1 broken: {0, 1, 0} gives 2 of 3, while {0, 0, 1} would give 3 but is
  // held to n = 2. With all weights zero a successful chance still breaks one; a chance of 0.0 or
  // n = 0 breaks none.
  const std::vector<case_t> cases = {{1.0, {0, 1, 0}, 3, 2}, {1.0, {0, 0, 1}, 2, 2}, {1.0, {0, 1, 0}, 1, 1},
                                     {1.0, {0, 0, 0}, 3, 1}, {0.0, {1, 1, 1}, 3, 0}, {1.0, {1, 1, 1}, 0, 0}};
  for (const case_t& c : cases) {
    const battle_kit::tuned_config_t config({{228, fixture::tv(c.chance)},
                                             {229, fixture::tv(c.weights[0])},
                                             {230, fixture::tv(c.weights[1])},
                                             {231, fixture::tv(c.weights[2])}});
    EXPECT_EQ(extra_count_roll(c.n), c.broken) << c.chance << " " << c.n;
  }
}

TEST_F(UseSetUp, AStrayingUserTakesEachOtherFacingAlike)
{
  constexpr int draws = 70000;
  for (const int facing : {2, 7}) {
    std::array<int, 8> seen{};
    for (int i = 0; i < draws; ++i) {
      // stray_turn overwrites dir, so the facing is put back before each draw; otherwise the
      // excluded direction would wander and the zero count below would mean nothing.
      user->dir = facing;
      stray_turn(*user);
      ++seen[std::size_t(user->dir)];
    }
    EXPECT_EQ(seen[std::size_t(facing)], 0) << "never the old facing";
    // Seven directions share 70000 draws, so 10000 are expected in each and the 3 percent band
    // allows 300 either way. That is a little over three standard deviations of about 93, so fewer
    // draws need a wider band.
    for (int d = 0; d < 8; ++d)
      if (d != facing) EXPECT_NEAR(seen[std::size_t(d)], draws / 7.0, draws / 7.0 * 0.03) << facing << " to " << d;
  }
}

TEST_F(UseSetUp, AnAimedUnitChoosesItsAreaTheEarliestOnTies)
{
  auto aimed = at(8, 5);
  auto other = at(8, 6);
  auto far = at(12, 5);
  // Two areas over the aimed unit with one unit each: the earlier wins.
  std::vector<aim_t> areas = {area(2, 2, {other}), area(8, 5, {aimed}), area(8, 5, {aimed})};
  // The last two areas share a rectangle, so their cells are made different to show which one was
  // picked.
  areas[2].cells = {{9, 9}};
  target_choice_t choice = choose_target_area(areas, user->area(), aimed.get(), false);
  EXPECT_EQ(choice.cells, areas[1].cells);
  // None over it: the areas in its direction, the one with more units.
  areas = {area(7, 5, {other}), area(12, 5, {far, other}), area(5, 8, {other, far, aimed})};
  // The aimed unit lies along +x from the user, as do the first two areas, and the second wins
  // with two units to one. The third lists three, the aimed unit among them, but lies along +y.
  choice = choose_target_area(areas, user->area(), aimed.get(), false);
  EXPECT_EQ(choice.rect, areas[1].rect);
}

TEST_F(UseSetUp, WithoutAnAimTheNearestAreaWinsAndTheAiPassesOverEmptyOnes)
{
  auto near = at(6, 5);
  auto far = at(12, 5);
  EXPECT_EQ(choose_target_area({}, user->area(), nullptr, false).rect, user->area());
  const target_choice_t empty = choose_target_area({area(9, 9)}, user->area(), nullptr, false);
  EXPECT_EQ(empty.rect, area(9, 9).rect);
  EXPECT_TRUE(empty.units.empty());

  const std::vector<aim_t> areas = {area(12, 5, {far}), area(6, 6), area(6, 4, {near})};
  // (6, 6) and (6, 4) are equally near, so list order decides and the empty (6, 6) wins. With the
  // last argument true it is passed over for (6, 4).
  EXPECT_EQ(choose_target_area(areas, user->area(), nullptr, false).rect, areas[1].rect) << "the earliest nearest";
  EXPECT_EQ(choose_target_area(areas, user->area(), nullptr, true).rect, areas[2].rect);
  // At zero hp the unit stops counting although the area still lists it, so (6, 4) is now empty
  // too and just (12, 5) is left.
  near->hp_value = 0.0;
  EXPECT_EQ(choose_target_area(areas, user->area(), nullptr, true).rect, areas[0].rect) << "a fallen unit is absent";
}

TEST_F(UseSetUp, TargetsAreTakenNearestFirstOrFarthestFirst)
{
  auto a = at(9, 5);
  auto b = at(6, 5);
  auto c = at(7, 7);
  unit_list_t units = {a, b, c};
  order_targets(units, user->area(), false);
  EXPECT_EQ(units, (unit_list_t{b, c, a}));
  order_targets(units, user->area(), true);
  EXPECT_EQ(units, (unit_list_t{a, c, b}));
}

TEST_F(UseSetUp, TheAnnouncementFollowsTheKeyAndTheRecord)
{
  const info::skillinf_t& named = *data::find_skillinf(battle_kit::skill_lone_cut);
  info::skillinf_t attack = named;
  attack.flags84 = 0x80;
  info::skillinf_t silent = named;
  // The top bit of byte 87 silences a skill. It is set on a copy, so the record in the data tables
  // keeps its value.
  reinterpret_cast<unsigned char*>(&silent)[87] = 0x80;
  info::skillinf_t unnamed = named;
  unnamed.skill_id = 0x22000799;
  struct case_t {
    std::int32_t key;
    bool plain;
    const info::skillinf_t* record;
    const char* line;  // null: none
    bool silent;
  };
  // Key -1 asks for no line, key 0 lets the record decide, and 147 picks a line of its own. The
  // unnamed record also yields no line but is not reported silent, so the two results are checked
  // apart.
  const std::vector<case_t> cases = {{-1, true, &named, nullptr, false},
                                     {0, false, &named, "uses", false},
                                     {0, true, &named, "acts.", false},
                                     {0, false, &attack, "attacks.", false},
                                     {0, false, &silent, nullptr, true},
                                     {0, false, &unnamed, nullptr, false},
                                     {147, false, &named, "stays on guard.", false}};
  for (const case_t& c : cases) {
    skill_use_t use(c.record, 0, {}, true);
    use.announcement = c.key;
    use.plain_announcement = c.plain;
    const announcement_t said = announce_use(use, *c.record, *user);
    ASSERT_EQ(said.line.has_value(), c.line != nullptr) << c.key;
    if (c.line) EXPECT_NE(u16_to_utf8(*said.line).find(c.line), std::string::npos) << u16_to_utf8(*said.line);
    EXPECT_EQ(said.silent, c.silent) << c.key;
  }
}

TEST_F(UseSetUp, DrawnSkillsSeedEachUseFromTheUsersOwnStream)
{
  auto a = at(8, 5);
  auto b = at(9, 5);
  auto twin = at(10, 5);
  a->stream.set(0x123456789);
  twin->stream.set(0x123456789);
  b->stream.set(0x987654321);

  const battle_rng_t first = battle_rng_t::for_skill(battle_rng_t::drawn_skill_a, *a);
  EXPECT_EQ(first.state.value(), 0x0b8ac63d91fc807eull);
  // This second call on the same unit takes the next draw from the generator the first call made,
  // so swapping the two calls would change both pinned states.
  EXPECT_EQ(battle_rng_t::for_skill(battle_rng_t::drawn_skill_b, *a).state.value(), 0x5fa0f3486c09fcf2ull)
      << "the next use draws on from the same generator";
  EXPECT_EQ(a->stream.value(), 0x123456789u) << "the unit's own stream is only copied";
  EXPECT_EQ(battle_rng_t::for_skill(battle_rng_t::drawn_skill_a, *twin).state.value(), first.state.value())
      << "the same seed repeats";
  const battle_rng_t other = battle_rng_t::for_skill(battle_rng_t::drawn_skill_a, *b);
  EXPECT_NE(other.state.value(), first.state.value());
  EXPECT_NE(other.state.value(), 0u);

  // An id outside the drawn pair gets the fixed seed and id 0 a zero state; neither makes a
  // generator, which the null log confirms.
  EXPECT_EQ(battle_rng_t::for_skill(0x22000010, *user).state.value(), battle_rng_t::fixed_seed);
  EXPECT_EQ(battle_rng_t::for_skill(0, *user).state.value(), 0u);
  EXPECT_EQ(user->log, nullptr) << "only the drawn skills make the action generator";
}

}  // namespace

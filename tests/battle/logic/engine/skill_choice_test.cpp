#include "battle/logic/engine/skill_choice.h"

#include <memory>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/logic/engine/ai_streams.h"
#include "battle/logic/engine/choice_services.h"
#include "battle/logic/relocation.h"
#include "battle/logic/step_board.h"
#include "dungeon/grid.h"
#include "foundation/random.h"
#include "game_data/store/dung2.h"
#include "game_data/store/random_draws.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::logic;

constexpr std::int32_t chooser_range = 0x22000390;

class SkillChoice : public range_kit::StepBoard {
 protected:
  void SetUp() override
  {
    StepBoard::SetUp();
    install({{std::to_string(chooser_range), fixture::tv_object{{"1", range_kit::plain(0, {0, -1})}}}});
    system = &board({"############", "#0000000000#", "#0000000000#", "#0000000000#", "#0000000000#", "############"});
    user = put_npc(*system, {5, 3}, 0x100, battle_kit::race_chooser);
    foe = put(*system, {5, 1}, 0x02);
    system->register_unit(user);
  }

  std::int32_t choose(ai_choice_t choice = {})
  {
    used.reset();
    return ai_use_skill(orders, used, user, *foe, relocation, choice);
  }
  std::int32_t used_skill() const { return used ? used->skill.skill_id : 0; }

  // The user becomes a unit of the same record with the type word and the
  // passives of the owner.
  void replace_user(std::uint32_t type_word, std::int32_t owner)
  {
    system->registry.units().erase(user->id);
    user = put_npc(*system, {5, 3}, type_word, battle_kit::race_chooser);
    user->add_passives(owner);
    system->register_unit(user);
  }
  ai_t& ai() { return user->ai_memory(); }

  battle::system_t* system = nullptr;
  std::shared_ptr<range_kit::step_npc_t> user;
  std::shared_ptr<battle_kit::test_unit_t> foe;
  warpable_t relocation;
  order_list_t orders;
  std::shared_ptr<battle::act::action_t> used;
};

constexpr std::uint32_t type_word_boss = 0x200;

TEST_F(SkillChoice, AnAttemptThatUsesNothingLeavesTheStreamsForTheNextOne)
{
  const std::uint64_t choice = choice_rng(ai()).value();
  const std::uint64_t roll = roll_stream(ai()).value();
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(choose(), 0) << "nobody stands in any facing's reach";
    EXPECT_EQ(choice_rng(ai()).value(), choice);
    EXPECT_EQ(roll_stream(ai()).value(), roll);
  }
  EXPECT_TRUE(orders.empty());
}

TEST_F(SkillChoice, AUseAdvancesEachStreamOneStep)
{
  foe->set_position({5, 2});
  generator_t choice = choice_rng(ai());
  generator_t roll = roll_stream(ai());
  choice.step();
  roll.step();
  EXPECT_EQ(choose(), 1);
  EXPECT_EQ(choice_rng(ai()).value(), choice.value());
  EXPECT_EQ(roll_stream(ai()).value(), roll.value());
  EXPECT_FALSE(orders.empty());
  EXPECT_EQ(last_skill(ai()), 0) << "an offensive skill of a unit that is no boss is not remembered";
}

TEST_F(SkillChoice, ARestrictedRelocationCandidateMustHoldForTheUser)
{
  foe->set_position({5, 2});
  relocation.unrestricted = 0;
  EXPECT_EQ(choose(), 0) << "its mover is not the user";
  relocation.unrestricted = 1;
  EXPECT_EQ(choose(), 1) << "an unrestricted candidate never stops the choice";
}

// The last skill used is left out only while at least as many candidates
// as the threshold remain; the order the choice tries them is its trace's.
TEST_F(SkillChoice, TheLastSkillIsLeftOutOnlyFromEnoughCandidates)
{
  foe->set_position({5, 2});
  std::vector<std::int32_t> ordered;
  choice_trace_t trace;
  trace.candidates = [&](const char* step, const std::vector<data::skill_reference_t>& candidates) {
    if (std::string(step) != "order") return;
    ordered.clear();
    for (const auto& c : candidates) ordered.push_back(c.entry->skill_id);
  };
  struct case_t {
    std::int32_t threshold;
    std::vector<std::int32_t> left;
  };
  for (const case_t& c :
       {case_t{3, {battle_kit::skill_chooser_a, battle_kit::skill_chooser_b}}, {2, {battle_kit::skill_chooser_b}}}) {
    last_skill(ai()) = battle_kit::skill_chooser_a;
    ai_choice_t choice;
    choice.repeat_threshold = c.threshold;
    choice.trace = &trace;
    EXPECT_EQ(choose(choice), 1);
    std::sort(ordered.begin(), ordered.end());
    EXPECT_EQ(ordered, c.left) << c.threshold;
  }
}

// The choice draws only from the unit's own streams: the generator the
// presentation shares gives it nothing.
TEST_F(SkillChoice, TheProcessWideGeneratorDoesNotChangeTheChoice)
{
  foe->set_position({5, 2});
  const generator_t pick = ai().rng1, order = ai().rng2, roll = ai().rng3;
  const xorshift128_state_t shared = xorshift128_global();
  std::vector<std::pair<std::int32_t, std::int32_t>> choices;
  for (const std::uint32_t seed : {1u, 0xDEADBEEFu}) {
    xorshift128_global() = {seed, seed ^ 0x1234u, 0x9E3779B9u, 0x2545F491u};
    ai().rng1 = pick;
    ai().rng2 = order;
    ai().rng3 = roll;
    user->dir = 4;
    EXPECT_EQ(choose(), 1);
    choices.emplace_back(used_skill(), user->dir);
  }
  xorshift128_global() = shared;
  EXPECT_EQ(choices[0], choices[1]);
}

// A prescribed facing that checks the remembered aim keeps it while the use
// struck its cell and forgets it otherwise.
TEST_F(SkillChoice, ACheckedAimIsForgottenWhenTheUseStruckNothingOnItsCell)
{
  foe->set_position({5, 2});
  const auto cell = [](int x, int y) { return x + y * std::int32_t(stratum::current_floor_width()); };
  struct case_t {
    const char* what;
    triple_t aim;
    bool check, clear;
    triple_t after;
  };
  const triple_t on_foe{cell(5, 2), 0, 0};
  const triple_t elsewhere{cell(1, 1), 0, 0};
  const triple_t off_floor{std::int32_t(stratum::current_floor_cells()), 0, 0};
  for (const case_t& c : {case_t{"struck", on_foe, true, false, on_foe},
                          {"missed", elsewhere, true, false, {}},
                          {"off the floor", off_floor, true, false, {}},
                          {"not checked", elsewhere, false, false, elsewhere},
                          {"cleared after the use", on_foe, true, true, {}}}) {
    SCOPED_TRACE(c.what);
    aim_record(ai()) = c.aim;
    ai_choice_t choice;
    choice.request = {0, false, c.clear, c.check};
    EXPECT_EQ(choose(choice), 1);
    EXPECT_EQ(aim_record(ai()), c.after);
  }
}

// A fixed relocation goes with the use; one toward a party unit marks the
// skill-use count it was made at, so it does not hold again until the
// party has used a skill.
TEST_F(SkillChoice, AUseWithARelocationTowardThePartyNotesTheUseCount)
{
  auto enemy = put(*system, {8, 4}, 0x100);
  data::dung2_object().fresh_use_counter = 7;
  struct case_t {
    const char* what;
    std::shared_ptr<battle_kit::test_unit_t> toward;
    std::int32_t noted;
  };
  for (const case_t& c : {case_t{"a valet", foe, 7}, {"an enemy", enemy, 0}}) {
    SCOPED_TRACE(c.what);
    foe->set_position({5, 2});
    ai().uses_a = 0;
    relocation = {};
    relocation.fixed = 1;
    relocation.mover = user;
    relocation.link = c.toward;
    relocation.destination = {5, 3, 0};
    relocation.second_edge = {5, 3, 0};
    EXPECT_EQ(choose(), 1);
    EXPECT_EQ(ai().uses_a, c.noted);
  }
}

// Passive 123 takes skills away and brings others in while its selector
// holds: here the second entry holds only while a unit of the chooser's
// record is about (the user is one), so the skill left differs.
TEST_F(SkillChoice, ASubstitutionBringsItsSkillInOnlyWhileItsSelectorHolds)
{
  foe->set_position({5, 2});
  struct case_t {
    std::int32_t owner;
    std::int32_t skill;
  };
  for (const case_t c : {case_t{1123, battle_kit::skill_chooser_a}, {1124, battle_kit::skill_chooser_b}}) {
    replace_user(0x100, c.owner);
    EXPECT_EQ(choose(), 1) << c.owner;
    EXPECT_EQ(used_skill(), c.skill) << c.owner;
  }
}

// A passive-93 entry that applies sets the rate base to 0 before its
// values raise it, so an entry of zeros keeps every ordinary skill from
// ever rolling successfully.
TEST_F(SkillChoice, APassive93EntryOfZerosBlocksTheOrdinarySkills)
{
  foe->set_position({5, 2});
  replace_user(0x100, 1093);
  for (int attempt = 0; attempt < 3; ++attempt) EXPECT_EQ(choose(), 0) << attempt;
  EXPECT_TRUE(orders.empty());
}

// A boss's once-only skills (passive 141) are left out once its memory
// holds them.
TEST_F(SkillChoice, ABossLeavesOutTheOnceOnlySkillsItRemembers)
{
  foe->set_position({5, 2});
  replace_user(type_word_boss, 1141);
  struct case_t {
    std::set<std::int32_t> remembered;
    std::int32_t answer, skill;
  };
  for (const case_t& c : {case_t{{battle_kit::skill_chooser_a}, 1, battle_kit::skill_chooser_b},
                          {{battle_kit::skill_chooser_a, battle_kit::skill_chooser_b}, 0, 0}}) {
    once_only_ids(ai()) = c.remembered;
    once_only_flag(ai()) = false;
    EXPECT_EQ(choose(), c.answer);
    EXPECT_EQ(used_skill(), c.skill);
    EXPECT_TRUE(once_only_flag(ai()));
  }
}

// Passive 122 bans a boss's skill outright while its AI does not roll; while
// it rolls, the chance is drawn once from the choice stream itself and the
// decision kept for later choices.
TEST_F(SkillChoice, ABossRollsAChanceBanOnceAndKeepsTheDecision)
{
  foe->set_position({5, 2});
  replace_user(type_word_boss, 1122);
  ai().roll_seals = 0;
  EXPECT_EQ(choose(), 1);
  EXPECT_EQ(used_skill(), battle_kit::skill_chooser_b) << "not rolling: banned outright";
  EXPECT_TRUE(ai().seal_rolls.empty());

  ai().roll_seals = 1;
  generator_t stream = choice_rng(ai());
  const bool banned = Xorshift::chance(0.5, stream);
  stream.step();
  EXPECT_EQ(choose(), 1);
  ASSERT_TRUE(ai().seal_rolls.contains(battle_kit::skill_chooser_a));
  EXPECT_EQ(ai().seal_rolls[battle_kit::skill_chooser_a], banned);
  EXPECT_EQ(choice_rng(ai()).value(), stream.value()) << "one draw for the ban, one step for the use";
  if (banned) EXPECT_EQ(used_skill(), battle_kit::skill_chooser_b);

  ai().seal_rolls[battle_kit::skill_chooser_a] = true;
  stream = choice_rng(ai());
  stream.step();
  EXPECT_EQ(choose(), 1);
  EXPECT_EQ(used_skill(), battle_kit::skill_chooser_b) << "the kept decision bans";
  EXPECT_EQ(choice_rng(ai()).value(), stream.value()) << "a kept decision draws nothing";
}

// A computer-controlled unit whose sight can be set.
class sighted_npc_t : public range_kit::step_npc_t {
 public:
  using step_npc_t::step_npc_t;
  tobiro::battle::unit::sight_t sight_range() const override { return sight; }
  tobiro::battle::unit::sight_t sight;
};

// A target outside the user's room must lie within its sight: in a room the
// enemy beside the valet shares its room, in a corridor only a sight of a
// cell or more (or an unlimited one) reaches it.
TEST_F(SkillChoice, AValetStrikesAnAdjacentEnemyInACorridorWithinItsSight)
{
  struct case_t {
    const char* name;
    std::vector<std::string> rows;
    tobiro::battle::unit::sight_t sight;
    std::int32_t used;
  };
  const std::vector<std::string> room{"#####", "#000#", "#000#", "#000#", "#####"};
  const std::vector<std::string> corridor{"#####", "## ##", "## ##", "## ##", "#####"};
  for (const case_t& c : {case_t{"room, no sight", room, {}, 1},
                          {"corridor, no sight", corridor, {}, 0},
                          {"corridor, one cell", corridor, {1, false}, 1},
                          {"corridor, two cells", corridor, {2, false}, 1},
                          {"corridor, unlimited", corridor, {0, true}, 1}}) {
    SCOPED_TRACE(c.name);
    battle::system_t& floor = redraw(*system, c.rows);
    auto valet = std::make_shared<sighted_npc_t>(battle::unit::make_unit_init(
        &floor, serial, seeds, *data::find_unitinf(battle_kit::race_chooser), {2, 3}, 0, battle::type_word_valet));
    valet->flags[0] = 0x02;
    valet->sight = c.sight;
    floor.registry.units()[valet->id] = valet;
    floor.register_unit(valet);
    auto enemy = put(floor, {2, 2}, battle::type_word_enemy);
    enemy->flags[1] = 0x01;
    std::shared_ptr<battle::act::action_t> order;
    order_list_t uses;
    EXPECT_EQ(ai_use_skill(uses, order, valet, *enemy, relocation, {}), c.used);
    EXPECT_EQ(uses.empty(), c.used == 0);
  }
}

// A boss tries its priority skill before any other and never rolls it:
// the skill's usage rate of 1 % would fail nearly every roll.
TEST_F(SkillChoice, ABossTriesItsPrioritySkillFirstAndNeverRollsIt)
{
  foe->set_position({5, 2});
  replace_user(type_word_boss, 1178);
  for (int attempt = 0; attempt < 6; ++attempt) {
    // The repeat rule would leave the remembered skill out.
    last_skill(ai()) = 0;
    EXPECT_EQ(choose(), 1) << attempt;
    EXPECT_EQ(used_skill(), battle_kit::skill_chooser_priority) << attempt;
  }
  replace_user(0x100, 1178);
  last_skill(ai()) = 0;
  EXPECT_EQ(choose(), 1);
  EXPECT_NE(used_skill(), battle_kit::skill_chooser_priority) << "for any other unit it is an ordinary skill";
}

// On the first turn a passive-98 opening skill lets an enemy act although
// no unit of the chain stands in its sight (its one cell of sight reaches
// the valet beside it, which is not in the chain); it still needs a facing
// that reaches someone, and from the second turn the sight check holds
// again. The chain must hold a living unit, or no option aims at a valet.
TEST_F(SkillChoice, AnOpeningSkillSkipsTheSightCheckOnTheFirstTurnOnly)
{
  battle::system_t& corridor =
      redraw(*system, {"#####", "## ##", "## ##", "## ##", "## ##", "## ##", "## ##", "#####"});
  auto opener = std::make_shared<sighted_npc_t>(battle::unit::make_unit_init(
      &corridor, serial, seeds, *data::find_unitinf(battle_kit::race_chooser), {2, 3}, 4, 0x100));
  opener->sight = {1, false};
  opener->add_passives(1198);
  corridor.registry.units()[opener->id] = opener;
  user = opener;
  foe = put(corridor, {2, 2}, battle::type_word_valet);
  foe->flags[0] = 0x02;
  auto distant = put(corridor, {2, 6}, battle::type_word_valet);
  distant->flags[0] = 0x02;
  corridor.register_unit(distant);
  struct case_t {
    const char* name;
    std::uint32_t turn;
    horizontal_t<int> foe_at;
    std::int32_t answer;
  };
  for (const case_t& c : {case_t{"first turn", 1, {2, 2}, 1},
                          {"second turn", 2, {2, 2}, 0},
                          {"first turn, nobody in reach", 1, {2, 1}, 0}}) {
    SCOPED_TRACE(c.name);
    corridor.turns.block().e4 = c.turn;
    foe->set_position(c.foe_at);
    EXPECT_EQ(choose(), c.answer);
    EXPECT_EQ(orders.empty(), c.answer == 0);
    orders.clear();
  }
}

// Follow-up skills of the turn code that always answer the same skill, and
// strike the user down when asked for the given time.
class endless_follow_ups_t : public null_choice_services_t {
 public:
  const info::skillinf_t* follow_up_skill(const info::skillinf_t&, battle::unit::unit_t& user) override
  {
    if (++asked == fall_at) user.set_hp(0.0, true);
    return asked < 20 ? data::find_skillinf(battle_kit::skill_chooser_follow_up) : nullptr;
  }
  int asked = 0;
  int fall_at = 0;
};

// The chain of follow-ups runs while the user lives: the follow-up asked
// for when the user fell is still used, and nothing after it.
TEST_F(SkillChoice, AFollowUpChainStopsOnceTheUserFalls)
{
  foe->set_position({5, 2});
  replace_user(0x100, 1180);
  for (const int fall_at : {2, 4}) {
    SCOPED_TRACE(fall_at);
    endless_follow_ups_t follow_ups;
    follow_ups.fall_at = fall_at;
    scoped_install<choice_services_t> installed(choice_services(), follow_ups);
    user->set_hp(user->max_hp(), true);
    EXPECT_EQ(choose(), 1);
    EXPECT_EQ(used_skill(), battle_kit::skill_chooser_follow_up);
    EXPECT_EQ(follow_ups.asked, fall_at);
  }
}

// With the rules' answers installed, a skill with follow-ups is used
// itself and the alternative it names follows it; without them nothing
// follows.
TEST_F(SkillChoice, TheRulesFollowASkillWithTheAlternativeItNames)
{
  foe->set_position({5, 2});
  replace_user(0x100, battle_kit::chooser_followed);
  for (const bool rules : {true, false}) {
    SCOPED_TRACE(rules ? "the rules' answers" : "none");
    null_choice_services_t none;
    scoped_install<choice_services_t> installed(choice_services(), rules ? rules_choice_services() : none);
    orders.clear();
    EXPECT_EQ(choose(), 1);
    std::vector<std::int32_t> skills;
    for (const auto& o : orders)
      if (const auto* use = dynamic_cast<const battle::act::action_t*>(o.get())) skills.push_back(use->skill.skill_id);
    const std::vector<std::int32_t> followed{battle_kit::skill_chooser_followed, battle_kit::skill_chooser_b};
    EXPECT_EQ(skills, rules ? followed : std::vector<std::int32_t>{battle_kit::skill_chooser_followed});
  }
}

}  // namespace

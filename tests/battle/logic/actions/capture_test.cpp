/*
 * Checks how an enemy is caught and becomes a valet, both by the capture skill and by a blow that
 * defeats it. The skill tests run a whole use and read the subject's capture result, the log lines
 * and the roster. The tests of the capture on defeat first bring the target into the state a
 * deadly blow leaves, then apply the action directly. The roster and the list of noted captures
 * are shared data, so what one capture adds decides how the next one ends.
 */
#include "battle/logic/actions/capture_action.h"
#include "battle/logic/actions/make_action.h"

#include <cstdio>

#include "battle/logic/actions/theft_world.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/system/noted_captures.h"
#include "game_data/game_mode.h"
#include "game_data/store/valet_roster.h"

namespace {

using namespace tobiro::battle::logic;
using namespace battle_kit;
namespace act = tobiro::battle::act;
namespace data = tobiro::data;
using tobiro::battle::type_word_player;
using tobiro::battle::type_word_valet;

class Capture : public TheftFixture {
 protected:
  std::unique_ptr<use_run_t> capture(const std::shared_ptr<tobiro::battle::unit::unit_t>& user,
                                     const std::shared_ptr<tobiro::battle::unit::unit_t>& target)
  {
    return use_on(record, user, {target});
  }

  // Uses keep a pointer to this record, so it is a member and lives as long as the test.
  const tobiro::info::skillinf_t record = effect_record(11);
};

// Every attempt meets a new enemy, so the failures are counted by race and not by unit. Two
// attempts fail with both lines, the third succeeds and puts the valet in the roster.
TEST_F(Capture, TheThirdAttemptOnARaceSucceedsWhateverTheChance)
{
  const auto valet = make_unit(race_fighter, {0, 0}, nullptr, type_word_valet);
  for (int attempt = 1; attempt <= 2; ++attempt) {
    const auto run = capture(valet, make_enemy(race_wisp));
    EXPECT_EQ(log_texts(run->order, 4),
              (std::vector<std::string>{"[ff8000]Wisp[] got away.", "[ff8000]Wisp[] is still strong."}))
        << attempt;
    EXPECT_FALSE(data::valet_exists(race_wisp_valet));
  }
  const auto run = capture(valet, make_enemy(race_wisp));
  EXPECT_EQ(run->order.subjects.front()->capture_result, 1);
  EXPECT_EQ(log_texts(run->order, 7), std::vector<std::string>{"[ff8000]Wisp[] joined."});
  EXPECT_TRUE(data::valet_exists(race_wisp_valet));
}

// A unit that targets itself and a player are refused outright, which is a different line from a
// failed attempt.
TEST_F(Capture, TheUserItselfThePlayerAndAPinchedEscapeEachGiveTheirLines)
{
  const auto valet = make_unit(race_fighter, {0, 0}, nullptr, type_word_valet);
  const auto enemy = make_enemy(race_sprite);
  EXPECT_EQ(log_texts(capture(enemy, enemy)->order, 4), std::vector<std::string>{"[ff8000]Sprite[] cannot be caught."});
  const auto player = make_unit(race_fighter, {0, 0}, nullptr, type_word_player);
  EXPECT_EQ(log_texts(capture(valet, player)->order, 4), std::vector<std::string>{"[80ffff][] cannot be caught."});
  const auto weak = make_enemy(race_wisp);
  // At 5 HP the enemy is in a pinch, so the second line, that it is still strong, must not follow.
  weak->set_hp(5.0, false);
  EXPECT_EQ(log_texts(capture(valet, weak)->order, 4), std::vector<std::string>{"[ff8000]Wisp[] got away."})
      << "a pinched target only gets away";
}

// Three outcomes are told apart by the result: 1 for a new valet, 2 for a race the roster already
// holds, 3 for a valet that is let go. Only the second one is silent.
TEST_F(Capture, ARaceAlreadyInTheRosterJoinsSilentlyAndAValetIsReleased)
{
  data::add_valet(race_sprite_valet, 1);
  const auto valet = make_unit(race_fighter, {0, 0}, nullptr, type_word_valet);
  auto run = capture(valet, make_enemy(race_sprite));
  EXPECT_EQ(run->order.subjects.front()->capture_result, 2);
  EXPECT_TRUE(log_texts(run->order, 7).empty());

  data::add_valet(race_wisp_valet, 1);
  const auto member = make_unit(race_wisp_valet, {1, 0}, nullptr, type_word_valet);
  // Assigning the new run destroys the first one, so the subject is referred to only after this.
  run = capture(valet, member);
  const act::subject_t& subject = *run->order.subjects.front();
  EXPECT_TRUE(subject.released);
  EXPECT_EQ(subject.capture_result, 3);
  EXPECT_EQ(log_texts(run->order, 7), std::vector<std::string>{"[80ffff][] was let go."});
}

// The blow takes the target's whole maximum HP, which is what counts as overwhelming. Only the
// player's version succeeds, with result 4, which marks it off from a capture by the skill.
TEST_F(Capture, OnlyThePlayersOverwhelmingBlowCapturesOnTheDefeat)
{
  // The valet's turn comes first, while the race is not yet in the roster; after the player's
  // capture the check that no valet exists would fail.
  for (const bool by_player : {false, true}) {
    const auto user = make_unit(race_fighter, {0, 0}, nullptr, by_player ? type_word_player : type_word_valet);
    const auto enemy = make_enemy(race_wisp);
    combatant_t user_part(user);
    combatant_t target(enemy);
    // The action reads a finished blow: the amount dealt, an HP of 0 and a subject in state 2 must
    // all be set before it is applied.
    target.amount = target.max_hp;
    enemy->set_hp(0.0, false);
    act::action_t order;
    skill_use_t use(&record, 0, {}, false);
    const auto action = make_auto_capture_action(&order, &user_part, nullptr, &use, nullptr, by_player ? 1 : 0);
    act::subject_t subject;
    subject.state = 2;
    EXPECT_EQ(action->apply(subject, target), by_player);
    EXPECT_EQ(subject.capture_result, by_player ? 4 : 0);
    EXPECT_EQ(data::valet_exists(race_wisp_valet), by_player);
    EXPECT_EQ(log_texts(order, 7).size(), by_player ? 1u : 0u);
  }
}

TEST_F(Capture, ANewValetIsNotedForTheFieldAndNamesThePassivesItOpens)
{
  tobiro::battle::system_t& system = open_battle();
  // Both lists outlive a single test, so entries from earlier ones would spoil the "first valet"
  // and the exact comparison at the end.
  tobiro::battle::noted_captures().clear();
  data::valet_section_get().clear();
  const auto player = make_unit(race_fighter, {3, 2}, &system, type_word_player);
  system.registry.keep_player(player);
  // Returns only the lines about passives that the capture opens; the line about joining has
  // another variant.
  const auto capture_on_defeat = [&](int race) {
    auto enemy = std::make_shared<tobiro::battle::unit::enemy_unit_t>(
        tobiro::battle::unit::make_unit_init(&system, serial, seeds, *data::find_unitinf(race), {1, 0}, 4, 0x100), 1);
    combatant_t user_part(player);
    combatant_t target(enemy);
    target.amount = target.max_hp;
    enemy->set_hp(0.0, false);
    act::action_t order;
    skill_use_t use(&record, 0, {}, false);
    act::subject_t subject;
    subject.state = 2;
    EXPECT_TRUE(make_auto_capture_action(&order, &user_part, nullptr, &use, nullptr, 1)->apply(subject, target));
    return log_texts(order, 8);
  };
  const std::vector<std::string> first = capture_on_defeat(race_wisp);
  EXPECT_EQ(first.size(), 2u) << "the party's first valet opens both of its summons";
  for (const std::string& line : first) EXPECT_NE(line.find("answers the call."), std::string::npos) << line;
  EXPECT_TRUE(capture_on_defeat(race_sprite).empty()) << "a second valet opens nothing new";
  // The player stands at (3, 2) and the enemies at (1, 0), so the comparison shows that the
  // player's cell is noted and not the place of the capture.
  const std::uint32_t player_cell = std::uint32_t(tobiro::grid_no_of(tobiro::horizontal_t<int>{3, 2}));
  EXPECT_EQ(tobiro::battle::noted_captures(), (std::vector<tobiro::battle::noted_capture_t>{
                                                  {race_wisp_valet, player_cell}, {race_sprite_valet, player_cell}}))
      << "each new valet waits at the player's cell to be brought onto the field";
}

// Until the game data is first reset no game mode is set, and a process
// keeps the mode from then on; so the world is built by hand, without the
// fixture's reset, in a fresh process.
bool capture_without_a_game_mode()
{
  install_battle_world();
  install_unit_world();
  // If a mode is already set, the case cannot be tested in this process, and it counts as failed
  // rather than passed.
  if (data::game_mode().mode_set != 0) return false;
  std::int32_t serial = 1;
  tobiro::battle::floor_seed_t seeds{1, 2, 3, 4};
  auto make = [&](int race, std::uint32_t type_word) {
    return std::make_shared<tobiro::battle::unit::enemy_unit_t>(
        tobiro::battle::unit::make_unit_init(nullptr, serial, seeds, *data::find_unitinf(race), {1, 0}, 4, type_word),
        1);
  };
  const auto valet = make(race_fighter, type_word_valet);
  const auto enemy = make(race_sprite, 0x100);
  const tobiro::info::skillinf_t record = effect_record(11);
  skill_use_t use(&record, 0, {}, false);
  const auto run = run_skill_use(use, valet, {enemy});
  combatant_t user_part(valet);
  combatant_t target(enemy);
  act::action_t order;
  // The whole use above gives only the lines, so a second action is built to ask for the code
  // itself.
  capture_t action(&order, &user_part, nullptr, &use, &record, nullptr);
  const std::int32_t code = action.capture_test(target, capture_info(target));
  const std::vector<std::string> lines = log_texts(run->order, 4);
  // Written to stderr because the death test collects it and shows it when the exit code is wrong.
  for (const std::string& line : lines) std::fprintf(stderr, "%s; ", line.c_str());
  std::fprintf(stderr, "code %d", code);
  return code == capture_off && lines == std::vector<std::string>{"[ff8000]Sprite[] cannot be caught here."};
}

// A plain TEST is used, since the fixture would reset the game data and so set a mode.
TEST(CaptureBeforeAnyGameMode, IsTurnedOffWithItsOwnLine)
{
  // The "threadsafe" style starts the test program anew for the child, so no mode set by earlier
  // tests is carried over, as it would be with a mere fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // _Exit ends the child at once with the result as its code, without running destructors or exit
  // handlers.
  EXPECT_EXIT(std::_Exit(capture_without_a_game_mode() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace

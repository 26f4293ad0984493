/*
 * Puts curses on worn gear and lifts them again, through whole skill uses of program records 9 and
 * 79, and checks the estimate that belongs to record 9. Effects are read from the cursed flags of
 * the shared demo inventory, written as a string of digits, and from the log lines of the order.
 * That inventory is global state which the uses change in place, so a test restocks it wherever a
 * step needs the starting flags.
 */
#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "battle/logic/actions/outcome_kit.h"
#include "battle/kit/demo_inventory.h"
#include "battle/kit/skill_engine_driver.h"
#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/ai_estimates.h"
#include "battle/logic/actions/curse_actions.h"
#include "battle/logic/skill_use.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

// Chance value that selects the whole mode, in which all the target's worn items are changed. NaN
// can't clash with a real chance, but it compares unequal even to itself, so it can't be found
// with ==.
constexpr float whole = std::numeric_limits<float>::quiet_NaN();

// A curse record: P1 non-zero curses, 0 lifts; a chance makes it pick one
// item.
info::skillinf_t curse_record(std::int32_t p1, float chance = whole)
{
  info::skillinf_t r = info::make_program_skill_record(9);
  r.reserved85[0] |= 0x10;  // the hit test decides
  r.first_param = p1;
  r.real_params[0] = chance;
  return r;
}

// Record of the user's own lift: `type` limits it to one item type, and INT_MIN lifts everything
// the user wears.
info::skillinf_t decurse_record(std::int32_t type)
{
  info::skillinf_t r = info::make_program_skill_record(79);
  r.first_param = type;
  return r;
}

// A reference into the store, so a change made through it is what the next use sees.
std::vector<data::item_t>& items() { return data::item_section_get(data::game_data_store().items).items; }

// The cursed flags of the inventory in order, as a string of 0 and 1.
std::string curses()
{
  std::string s;
  for (const data::item_t& item : items()) s += item.cursed() ? '1' : '0';
  return s;
}

// Changes the one flag and leaves the item's other flags as they are.
void set_cursed(std::size_t index, bool cursed)
{
  data::item_t& item = items()[index];
  item.flags = cursed ? item.flags | data::item_flag_cursed : item.flags & ~data::item_flag_cursed;
}

// Player, valet and enemy next to each other. The first two wear items of the demo inventory and
// the enemy wears none, which makes it the neutral user or target.
class Curses : public ActionFixture {
 protected:
  void SetUp() override
  {
    ActionFixture::SetUp();
    stock_demo_inventory();
    player = make_unit(race_player, {0, 0}, nullptr, type_word_player);
    valet = make_unit(race_valet, {1, 0}, nullptr, type_word_valet);
    enemy = make_unit(race_enemy, {2, 0}, nullptr, type_word_enemy);
  }

  // One use on one target, with no item in use; the returned run holds the order whose log and
  // result are checked.
  std::unique_ptr<use_run_t> run(const info::skillinf_t& record, std::shared_ptr<test_unit_t> user,
                                 std::shared_ptr<test_unit_t> target)
  {
    skill_use_t use(&record, 0, {}, false);
    return run_skill_use(use, user, {target});
  }

  std::shared_ptr<test_unit_t> player, valet, enemy;
};

// Fixture order: sword (player, cursed), mail (player), ring (valet,
// cursed), blade (nobody, cursed), robe, blade, potions, lenses.
const std::string stocked = "10110000";

// Lifting counts as working on the player even with no curse to lift, while cursing needs a worn
// item that is still free of one. A valet fails both ways although it wears a ring, and cursing an
// enemy works although it wears nothing.
TEST_F(Curses, TheEstimateLooksAtThePlayersWornItemsOnly)
{
  EXPECT_EQ(estimate_of_kind(9), &estimate_curse);
  struct case_t {
    const char* what;
    std::int32_t p1;
    std::vector<std::size_t> uncursed;
    std::vector<std::size_t> cursed;
    std::vector<std::size_t> unworn;
    int candidate;  // 0 player, 1 valet, 2 enemy
    std::int32_t answer;
  };
  for (const case_t& c : {
           case_t{"lifting with nothing cursed", 0, {0, 2, 3}, {}, {}, 0, estimate_works},
           case_t{"cursing with an uncursed worn item", 1, {}, {}, {}, 0, estimate_works},
           case_t{"cursing with every worn item cursed", 1, {}, {worn_mail}, {}, 0, estimate_fails},
           case_t{"cursing with nothing worn", 1, {}, {}, {0, 1}, 0, estimate_fails},
           case_t{"cursing a valet", 1, {}, {}, {}, 1, estimate_fails},
           case_t{"lifting on a valet", 0, {}, {}, {}, 1, estimate_fails},
           case_t{"cursing an enemy", 1, {}, {}, {}, 2, estimate_works},
       }) {
    // The three index lists of a case are edits to a fresh stock, so nothing carries over from the
    // case before.
    stock_demo_inventory();
    for (std::size_t i : c.uncursed) set_cursed(i, false);
    for (std::size_t i : c.cursed) set_cursed(i, true);
    // For gear this field holds the owner, and 0 makes the item nobody's. With sword and mail both
    // taken off, the player wears nothing.
    for (std::size_t i : c.unworn) items()[i].owner_or_count = 0;
    const test_unit_t& candidate = c.candidate == 0 ? *player : c.candidate == 1 ? *valet : *enemy;
    EXPECT_EQ(estimate_curse(*enemy, candidate, curse_record(c.p1), 0), c.answer) << c.what;
  }
}

// Starting from 10110000, cursing the player adds the mail and lifting frees the sword. The
// valet's ring and the loose blade keep their flags, since neither is worn by the target.
TEST_F(Curses, TheWholeModeChangesTheTargetsWornItemsAndAlwaysLogs)
{
  struct case_t {
    std::int32_t p1;
    bool on_player;
    std::string flags_after;
    std::string line;
  };
  for (const case_t& c :
       {case_t{1, true, "11110000", "'s gear is cursed."}, case_t{0, true, "00110000", "'s gear is freed of curses."},
        case_t{1, false, stocked, "'s gear is cursed."}, case_t{0, false, stocked, "'s gear is freed of curses."}}) {
    stock_demo_inventory();
    const info::skillinf_t record = curse_record(c.p1);
    auto result = run(record, enemy, c.on_player ? player : enemy);
    EXPECT_EQ(curses(), c.flags_after) << c.p1 << c.on_player;
    const std::vector<std::string> lines = log_texts(result->order, 4);
    ASSERT_EQ(lines.size(), 1u);
    // The line begins with the target's name, which differs between the cases, so just the rest of
    // it is looked for.
    EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
    EXPECT_EQ(result->order.result, 2) << "a target that wears nothing still counts";
  }
}

// A non-zero cost_word in the use asks for the mark, which shows as reaction 13 on the subject.
// Both modes have to honour it.
TEST_F(Curses, ACurseMarksTheTargetWhenTheUseAsksForIt)
{
  for (const float chance : {whole, 1.0f})
    for (const std::int32_t asked : {0, 1}) {
      stock_demo_inventory();
      const info::skillinf_t record = curse_record(1, chance);
      skill_use_t use(&record, 0, {}, false);
      use.cost_word = asked;
      auto result = run_skill_use(use, player, {player});
      const std::vector<std::int32_t> expected = asked ? std::vector<std::int32_t>{13} : std::vector<std::int32_t>{};
      EXPECT_EQ(result->order.subjects.front()->reactions, expected) << chance << " " << asked;
    }
}

TEST_F(Curses, TheSingleModeFallsBackToAnyWornItem)
{
  // The enemy user wears nothing: the only uncursed worn item is the
  // player's mail.
  auto cursed = run(curse_record(1, 1.0f), enemy, enemy);
  EXPECT_EQ(curses(), "11110000");
  EXPECT_EQ(log_texts(cursed->order, 4), (std::vector<std::string>{"[ffff40]{00}[ff8080]Mail[][] is cursed."}));

  // Lifting one of the two worn curses, in inventory order the sword's
  // and the ring's, by a uniform index from the pick stream.
  stock_demo_inventory();
  // A copy of the pick stream, taken before the run so that the same draw can be foretold here.
  // Index 0 is the sword and leaves 00110000; index 1 is the ring and leaves 10010000.
  action_stream_t ahead = pick_stream();
  const std::int32_t index = draw_uniform_int(ahead, 0, 1);
  auto lifted = run(curse_record(0, 1.0f), enemy, enemy);
  EXPECT_EQ(curses(), index == 0 ? "00110000" : "10010000");
  ASSERT_EQ(log_texts(lifted->order, 4).size(), 1u);

  // The user's own worn items come first: the player lifts its own.
  stock_demo_inventory();
  // The player wears one cursed item, the sword, so there is a single candidate and the valet's
  // ring isn't considered.
  run(curse_record(0, 1.0f), player, enemy);
  EXPECT_EQ(curses(), "00110000");
}

TEST_F(Curses, ASingleModeWithNothingToPickOrNoChanceChangesNothing)
{
  // With the mail cursed as well, no worn item is left to curse, and the use changes nothing and
  // says nothing.
  set_cursed(worn_mail, true);
  auto no_candidate = run(curse_record(1, 1.0f), player, enemy);
  EXPECT_TRUE(log_texts(no_candidate->order, 4).empty());
  EXPECT_EQ(curses(), "11110000");

  stock_demo_inventory();
  auto never_cursed = run(curse_record(1, 0.0f), player, enemy);
  EXPECT_TRUE(log_texts(never_cursed->order, 4).empty()) << "a failed curse is silent";
  // A failed lift, unlike a failed curse, names the item it was tried on. The inventory isn't
  // restocked in between because neither use may change it.
  auto never_lifted = run(curse_record(0, 0.0f), player, enemy);
  EXPECT_EQ(log_texts(never_lifted->order, 4),
            (std::vector<std::string>{"The curse on [ffff40]{00}[ff8080]Sword[][] holds."}));
  EXPECT_EQ(curses(), stocked);

  // The loose blade is still cursed, but nobody wears it, so the lift reports that nothing is
  // cursed.
  for (std::size_t i : {worn_cursed_sword, valet_cursed_ring}) set_cursed(i, false);
  auto nothing_cursed = run(curse_record(0, 1.0f), player, enemy);
  EXPECT_EQ(log_texts(nothing_cursed->order, 4), (std::vector<std::string>{"Nothing is cursed."}));
}

TEST_F(Curses, AWardedTargetKeepsItsGearAsItIs)
{
  // The ward has to stop the whole and the single mode alike, without a log line.
  player->add_passives(wards_curses);
  for (const float chance : {whole, 1.0f}) {
    auto result = run(curse_record(1, chance), enemy, player);
    EXPECT_EQ(curses(), stocked);
    EXPECT_TRUE(log_texts(result->order, 4).empty());
  }
  auto lifted = run(curse_record(0), enemy, player);
  EXPECT_EQ(curses(), "00110000") << "the ward keeps curses off, not on";
}

// The enemy is passed as the target, yet the player's own gear changes: this lift works on the
// user.
TEST_F(Curses, TheUsersOwnLiftTakesTheRecordsTypeOrEverything)
{
  // With the mail cursed too, the player wears two cursed items, and type 7 must pick the sword
  // and leave the mail.
  set_cursed(worn_mail, true);
  auto weapons = run(decurse_record(7), player, enemy);
  EXPECT_EQ(curses(), "01110000") << "the worn sword only; the loose blade stays cursed";
  EXPECT_EQ(log_texts(weapons->order, 4), (std::vector<std::string>{"The curse on [ffff40]{00}Sword[] lifts."}));

  // Frees the mail, the one curse the player still wears. The ring and the loose blade stay cursed
  // because they aren't the user's worn gear.
  auto all = run(decurse_record(INT_MIN), player, enemy);
  EXPECT_EQ(curses(), "00110000");
  auto again = run(decurse_record(INT_MIN), player, enemy);
  EXPECT_EQ(log_texts(again->order, 4).size(), 1u) << "logged with nothing left to lift";
  EXPECT_EQ(again->order.result, 2);
}

}  // namespace
}  // namespace tobiro::battle::logic

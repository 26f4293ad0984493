/*
 * Tests two actions that change units for good: one moves conditions from target to user, the
 * other raises or lowers a level. Most tests build a record, wrap it in a use and send it through
 * run_skill_use, then read the units and the returned order; a few call the estimate or the level
 * function directly. Subject state 2 stands for a hit and 1 for a target that was turned away,
 * which is how the tests tell an action that found nothing to do.
 */
#include <algorithm>

#include "battle/logic/actions/outcome_kit.h"
#include "battle/kit/skill_engine_driver.h"
#include "battle/logic/actions/ai_estimates.h"
#include "battle/logic/actions/level_action.h"
#include "battle/logic/actions/oust_action.h"
#include "battle/logic/skill_use.h"
#include "game_data/store/condition_list.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

constexpr std::int32_t ember_id = 0x24000040;  // named "Ember"; passes to anyone
constexpr std::int32_t frost_id = 0x24000041;  // named "Frost"; not to valets
constexpr std::int32_t plain_id = 0x24000042;  // stays

info::conditioninf_t condition_of(std::int32_t id, std::uint8_t flags)
{
  info::conditioninf_t c{};
  c.id = id;
  c.flags1 = flags;
  return c;
}

// Bit 0x40 lets a condition pass to another unit, and 0x04 on top of it keeps valets from taking
// it. These objects live as long as the program because units store pointers to them.
const info::conditioninf_t ember = condition_of(ember_id, 0x40);
const info::conditioninf_t frost = condition_of(frost_id, 0x44);
const info::conditioninf_t plain = condition_of(plain_id, 0x00);

void carry(test_unit_t& unit, const info::conditioninf_t& c)
{
  // The entry points at the condition passed in and does not copy it, so that object must outlive
  // the unit.
  unit.condition_list.insert(0, data::condition_entry_t{c.id, 0, nullptr, &c, 3.0});
}

// A record of the kind whose hit test decides which targets it reaches.
info::skillinf_t hit_tested(std::int32_t kind)
{
  info::skillinf_t r = info::make_program_skill_record(kind);
  r.reserved85[0] |= 0x10;
  return r;
}

bool holds(const test_unit_t& unit, std::int32_t id)
{
  return std::any_of(unit.condition_list.slots.begin(), unit.condition_list.slots.end(),
                     [id](const auto& slot) { return slot.entry.id == id; });
}

using Oust = ActionFixture;

TEST_F(Oust, ATargetWithoutTransferableConditionsIsNeverHit)
{
  auto user = make_unit(race_enemy);
  auto target = make_unit(race_enemy, {1, 0});
  carry(*target, plain);
  const info::skillinf_t record = hit_tested(23);
  skill_use_t use(&record, 0, {}, false);
  auto run = run_skill_use(use, user, {target});
  EXPECT_EQ(run->order.subjects.front()->state, 1) << "a miss becomes turned away";
  EXPECT_TRUE(holds(*target, plain_id));
  EXPECT_EQ(estimate_oust(*user, *target, record, 0), estimate_fails);
  // The estimate has to be the one registered for kind 23, or the check above would test a
  // function that is not used for this kind.
  EXPECT_EQ(estimate_of_kind(23), &estimate_oust);
}

TEST_F(Oust, TheUserTakesWhatItMayAndAnnouncesOnlyWhatIsNewToIt)
{
  struct case_t {
    std::uint32_t user_word;
    bool user_had_ember;
    bool takes_frost;
    std::vector<std::string> lines;
  };
  // The valet gets only Ember. The player gets both. A player who already has Ember still strips
  // it from the target, but only Frost is announced. An enemy takes the same two as the player,
  // with other wording.
  for (const case_t& c :
       {case_t{type_word_valet, false, false, {"[ff8000]Crow[]'s Ember is taken."}},
        case_t{type_word_player, false, true, {"[ff8000]Crow[]'s Ember is taken.", "[ff8000]Crow[]'s Frost is taken."}},
        case_t{type_word_player, true, true, {"[ff8000]Crow[]'s Frost is taken."}},
        case_t{type_word_enemy,
               false,
               true,
               {"[ff8000]Crow[]'s Ember passes over.", "[ff8000]Crow[]'s Frost passes over."}}}) {
    auto user = make_unit(race_enemy, {0, 0}, nullptr, c.user_word);
    auto target = make_unit(race_enemy, {1, 0});
    if (c.user_had_ember) carry(*user, ember);
    // Plain goes along each time to show that a condition without the passing bit stays where it
    // is.
    for (const auto* each : {&ember, &frost, &plain}) carry(*target, *each);
    const info::skillinf_t record = hit_tested(23);
    skill_use_t use(&record, 0, {}, false);
    auto run = run_skill_use(use, user, {target});
    EXPECT_EQ(run->order.subjects.front()->state, 2);
    EXPECT_TRUE(holds(*user, ember_id) && !holds(*target, ember_id)) << c.user_word;
    EXPECT_EQ(holds(*user, frost_id), c.takes_frost) << c.user_word;
    // Frost is in exactly one place afterwards: a condition that is not taken must not be lost.
    EXPECT_EQ(holds(*target, frost_id), !c.takes_frost) << c.user_word;
    EXPECT_TRUE(holds(*target, plain_id));
    EXPECT_EQ(log_texts(run->order, 4), c.lines) << c.user_word;
  }
}

TEST_F(Oust, AimedAtItselfItHitsAndChangesNothing)
{
  auto user = make_unit(race_enemy);
  carry(*user, ember);
  const info::skillinf_t record = hit_tested(23);
  skill_use_t use(&record, 0, {}, false);
  auto run = run_skill_use(use, user, {user});
  // Unlike a target with nothing to give, this counts as a hit, but the condition is neither
  // doubled nor dropped and nothing is logged.
  EXPECT_EQ(run->order.subjects.front()->state, 2);
  EXPECT_EQ(user->condition_list.slots.size(), 1u);
  EXPECT_TRUE(log_texts(run->order, 4).empty());
}

// A unit whose level moves between 1 and 5 and whose maximum HP the test
// gives per level.
class levelled_unit_t : public test_unit_t {
 public:
  using test_unit_t::test_unit_t;
  std::int32_t max_level() const override { return 5; }
  // Caps the level at 5 but sets no lower limit, so the floor of 1 that the tests expect has to
  // come from the code under test. An unchanged level gives an empty result; otherwise the result
  // holds the sign of the change, the old level and the new one.
  info::level_result_t set_level(std::int32_t level) override
  {
    level = std::min(level, 5);
    if (level == level_value) return {};
    info::level_result_t r{level > level_value ? 1 : -1, level_value, level};
    level_value = level;
    return r;
  }
  // Looked up by the current level, so the maximum changes the moment set_level returns. Levels
  // start at 1, hence the filler at index 0.
  double computed_max_hp() const override { return maxima[std::size_t(level_value)]; }
  double max_hp() const override { return computed_max_hp(); }
  double maxima[6] = {0.0, 100.0, 100.0, 100.0, 100.0, 100.0};
};

class Level : public ActionFixture {
 protected:
  std::shared_ptr<levelled_unit_t> levelled(std::uint32_t type_word, std::int32_t level, int race = race_enemy)
  {
    auto unit = std::make_shared<levelled_unit_t>(
        unit::make_unit_init(nullptr, serial, seeds, *data::find_unitinf(race), {0, 0}, 4, type_word));
    unit->level_value = level;
    return unit;
  }

  // One step for each class of target; the case table below shows which type word falls into which
  // class.
  static info::skillinf_t steps(std::int32_t class0, std::int32_t class1, std::int32_t class2)
  {
    info::skillinf_t r = hit_tested(8);
    r.first_param = class0;
    r.int_params[0] = class1;
    r.int_params[1] = class2;
    return r;
  }

  // The unit's level after the use, and whether the use hit it.
  std::pair<std::int32_t, bool> use_on(const std::shared_ptr<levelled_unit_t>& unit, const info::skillinf_t& record)
  {
    skill_use_t use(&record, 0, {}, false);
    auto run = run_skill_use(use, make_unit(race_enemy, {5, 5}), {unit});
    // The level is read from the unit itself, while the hit comes from the order, so a level that
    // moved without a hit, or the reverse, shows up.
    return {unit->level_value, run->order.subjects.front()->state >= 2};
  }
};

TEST_F(Level, TheStepOfTheTargetsKindClassMovesItsLevelWithinOneAndTheMaximum)
{
  struct case_t {
    std::uint32_t type_word;
    int race;
    std::int32_t level;
    info::skillinf_t record;
    std::int32_t level_after;
    bool hit;
  };
  // Going down the table: 2 + 2 = 4; a step of 0 is a miss; 3 - 5 stops at 1; a level already at
  // its limit is a miss in either direction; 4 + 3 is capped at 5. The player and the object race
  // are never moved, although all three steps are 1.
  const case_t cases[] = {
      {0x200, race_enemy, 2, steps(0, 0, 2), 4, true},             // class 2
      {type_word_valet, race_enemy, 2, steps(0, 0, 2), 2, false},  // class 0, step 0
      {0x100, race_enemy, 2, steps(0, 0, 2), 2, false},            // class 1, step 0
      {type_word_valet, race_enemy, 3, steps(-5, 0, 0), 1, true},
      {type_word_valet, race_enemy, 1, steps(-1, 0, 0), 1, false},
      {0x100, race_enemy, 5, steps(0, 1, 0), 5, false},
      {0x100, race_enemy, 4, steps(0, 3, 0), 5, true},  // capped by the unit
      {type_word_player, race_enemy, 2, steps(1, 1, 1), 2, false},
      {0x100, race_object, 2, steps(1, 1, 1), 2, false},
  };
  for (const case_t& c : cases) {
    const auto [level, hit] = use_on(levelled(c.type_word, c.level, c.race), c.record);
    EXPECT_EQ(level, c.level_after) << c.type_word << " at " << c.level;
    EXPECT_EQ(hit, c.hit) << c.type_word << " at " << c.level;
  }
}

TEST_F(Level, ARiseAddsTheWholeGainOfTheMaximumAndAFallKeepsTheHp)
{
  struct case_t {
    double max_before, max_after;
    std::int32_t step;
    double hp_after;
  };
  // The gain is the difference of the whole parts: 120 - 100 = 20 takes 50 HP to 70, while 100.2
  // to 100.9 gives 100 - 100 = 0. On a fall the HP stays at 50, even above the new maximum of 40.
  for (const case_t c : {case_t{100.7, 120.2, 1, 70.0}, {100.2, 100.9, 1, 50.0}, {120.2, 40.0, -1, 50.0}}) {
    auto unit = levelled(0x100, 2);
    unit->maxima[2] = c.max_before;
    unit->maxima[std::size_t(2 + c.step)] = c.max_after;
    unit->hp_value = 50.0;
    const level_change_t change = change_level(*unit, c.step);
    EXPECT_TRUE(change.changed);
    // The kind is the sign of the change; it can be compared with the step only because the steps
    // here are 1 and -1.
    EXPECT_EQ(change.kind, c.step);
    EXPECT_EQ(unit->hp_value, c.hp_after) << c.max_before << " to " << c.max_after;
  }
  auto top = levelled(0x100, 5);
  EXPECT_FALSE(change_level(*top, 1).changed) << "unchanged at the maximum";
}

TEST_F(Level, TheLevelUpOrderComesBeforeTheLogLine)
{
  auto unit = levelled(0x100, 2);
  // The maximum rises from 100 to 140, so 90 HP becomes 90 + 40 = 130, as the level-up line below
  // shows.
  unit->maxima[3] = 140.0;
  unit->hp_value = 90.0;
  info::skillinf_t record = steps(0, 1, 0);
  skill_use_t use(&record, 0, {}, false);
  auto run = run_skill_use(use, make_unit(race_enemy, {5, 5}), {unit});
  const std::vector<std::string> lines = tobiro::battle::act::describe_order(run->order);
  const auto levelup =
      std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("levelup", 0) == 0; });
  ASSERT_NE(levelup, lines.end());
  EXPECT_EQ(*levelup, "levelup " + std::to_string(unit->id) + " level 3 at 0,0 hp 130 of 140");
  // The log line is looked for directly behind the level-up, so the iterator is checked before it
  // is read.
  ASSERT_NE(levelup + 1, lines.end());
  EXPECT_EQ(*(levelup + 1), "log8 [ff8000]Crow[] rose a level.");
  // Gives the levels gained by the first level-up order, or 0 if there is none, so a missing order
  // cannot pass for a rise or a fall.
  const auto gained = [](const tobiro::battle::act::action_t& order) {
    for (const auto& suborder : order.suborders)
      if (const auto* shown = dynamic_cast<const tobiro::battle::act::show_levelup_t*>(suborder.get()))
        return shown->levels_gained;
    return 0;
  };
  EXPECT_EQ(gained(run->order), 1) << "the level-up effect shows";

  auto falling = levelled(0x100, 3);
  record = steps(0, -1, 0);
  skill_use_t down(&record, 0, {}, false);
  auto fell = run_skill_use(down, make_unit(race_enemy, {5, 5}), {falling});
  EXPECT_EQ(log_texts(fell->order, 8), (std::vector<std::string>{"[ff8000]Crow[] fell a level."}));
  // The order is still there for a lost level; its negative count is what tells it from a rise.
  EXPECT_EQ(gained(fell->order), -1) << "no effect for a lost level";
}

}  // namespace
}  // namespace tobiro::battle::logic

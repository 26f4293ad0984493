/*
 * Feeds detector and jamming records through the action factory and checks what their before phase
 * leaves behind. Bits with a turn count become entries in the detection state's timed list, bits
 * without an end go to its skill source, and the floor's own flags join both in the effective
 * mask. A run also writes log lines and trap orders to the fixture's order, so a test that reads
 * them more than once clears the order in between.
 */
#include "battle/logic/actions/detection_actions.h"

#include <climits>

#include "battle/logic/actions/outcome_kit.h"
#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/make_action.h"
#include "battle/logic/actions/moved_units.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/step_board.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "foundation/utf_text.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

// With INT_MAX turns the bits hold for the floor and get no timed entry; a smaller count such as 3
// makes an entry with that many turns.
info::skillinf_t detector_record(std::uint32_t bits, std::int32_t turns = INT_MAX, std::int32_t sight = INT_MIN)
{
  info::skillinf_t r = info::make_program_skill_record(16);
  r.first_param = static_cast<std::int32_t>(bits);
  r.int_params[0] = turns;
  r.int_params[1] = sight;
  return r;
}

info::skillinf_t jamming_record(std::uint32_t bits)
{
  info::skillinf_t r = info::make_program_skill_record(67);
  r.first_param = static_cast<std::int32_t>(bits);
  return r;
}

class Detection : public range_kit::StepBoard {
 protected:
  void SetUp() override
  {
    StepBoard::SetUp();
    system = &board({"#######", "#00000#", "#00000#", "#######"});
    user = put(*system, {1, 1}, type_word_player);
  }

  // Runs the record's before phase through the factory; answers its
  // answer.
  bool run(const info::skillinf_t& record)
  {
    // The action is handed the addresses of these locals, so it has to be run and dropped before
    // this function returns.
    combatant_t participant(user);
    skill_use_t use(&record, 0, {}, false);
    targets_t targets;
    std::unique_ptr<action_t> action = make_action(&order, &participant, &appraised, &use, &record, nullptr);
    // EXPECT_NE records a failure and goes on, so the null test in the return is still needed when
    // the factory gives an action without this phase.
    auto* phase = dynamic_cast<has_global_before_compute_t*>(action.get());
    EXPECT_NE(phase, nullptr);
    return phase && phase->before_compute(targets);
  }

  detection_state_t& state() { return system->strata.detection(); }

  system_t* system = nullptr;
  std::shared_ptr<test_unit_t> user;
  act::action_t order;
  std::set<std::int32_t> appraised;
};

TEST_F(Detection, TimedBitsLastUntilJammedAndFloorBitsOutliveJamming)
{
  data::dungeon_section_for_change().floor_flags = 0x100;
  EXPECT_TRUE(run(detector_record(0x02, 3)));
  ASSERT_EQ(state().timed.size(), 1u);
  EXPECT_EQ(state().timed[0].turns, 3);
  EXPECT_EQ(state().effective_mask, 0x102u) << "the floor's own bits stay";
  EXPECT_EQ(data::dungeon_section_get().floor_flags, 0x102u) << "the saved copy follows";

  // This entry overlaps the first one in 0x02. Jamming 0x02 leaves the first with no bits, which
  // removes it, and turns 0x06 into 0x04.
  EXPECT_TRUE(run(detector_record(0x06, 2)));
  EXPECT_TRUE(run(jamming_record(0x02)));
  ASSERT_EQ(state().timed.size(), 1u) << "the emptied entry goes, the other keeps its remaining bit";
  EXPECT_EQ(state().timed[0].bits, 0x04u);
  EXPECT_EQ(state().effective_mask, 0x104u);

  EXPECT_TRUE(run(detector_record(0x20)));
  EXPECT_TRUE(state().timed.size() == 1u) << "INT_MAX turns hold for the floor, without an entry";
  EXPECT_EQ(state().source_masks[detection_state_t::skill_source], 0x20u);
  // 0x124 covers the timed 0x04, the skill source's 0x20 and the floor's 0x100 at once; only the
  // last survives.
  EXPECT_TRUE(run(jamming_record(0x124)));
  EXPECT_TRUE(state().timed.empty());
  EXPECT_EQ(state().effective_mask, 0x100u) << "jamming leaves the floor's source alone";
}

TEST_F(Detection, TheCheckWantsABitSkillsHaveNotSet)
{
  // An answer of 0 accepts the use and 2 refuses it. One new bit is enough: once 0x0C is set, 0x04
  // is refused, but 0x44 passes because 0x40 is still missing.
  EXPECT_EQ(detector_check(*user, *user, detector_record(0x0C), 0), 0);
  EXPECT_TRUE(run(detector_record(0x0C)));
  EXPECT_EQ(detector_check(*user, *user, detector_record(0x0C), 0), 2);
  EXPECT_EQ(detector_check(*user, *user, detector_record(0x04), 0), 2);
  EXPECT_EQ(detector_check(*user, *user, detector_record(0x44), 0), 0);
  EXPECT_TRUE(run(detector_record(0x40, 5)));
  EXPECT_EQ(detector_check(*user, *user, detector_record(0x40), 0), 0) << "a timed bit is no skill-source bit";
}

TEST_F(Detection, TheLineNamesTheBitsOrUsesItsOwnText)
{
  struct case_t {
    std::uint32_t bits;
    const char* line;
  };
  // 0x08 and 0x10 together are named once as traps, so the six bits of 0x7E give five names. Bit
  // 0x01 replaces the list with a text of its own, and 0x80 has no name and therefore no line.
  const case_t cases[] = {
      {0x18, "Sensed: traps."},
      {0x10, "Sensed: pitfalls."},
      {0x7E, "Sensed: the way down, items, traps, enemies, treasure."},
      {0x03, "The whole floor lies bare."},
      {0x80, nullptr},
  };
  for (const case_t& c : cases) {
    order.suborders.clear();
    EXPECT_TRUE(run(detector_record(c.bits, 1)));
    const std::vector<std::string> lines = log_texts(order, 4);
    if (c.line)
      EXPECT_EQ(lines, std::vector<std::string>{c.line}) << c.bits;
    else
      EXPECT_TRUE(lines.empty()) << c.bits;
  }
}

TEST_F(Detection, TheJoiningTextIsNoFormatAndEveryPartIsCut)
{
  EXPECT_EQ(join_detection_names(u"%s, %s", u"a", u"b"), u"a, b");
  // The first two %s slots are filled and the third stays. The inserted "%s%n" is not scanned
  // again, or the second part would land inside it.
  EXPECT_EQ(join_detection_names(u"%d%n %s & %x%s %s", u"%s%n", u"%d"), u"%d%n %s%n & %x%d %s")
      << "format signs stay as they are; slots past the second stay too";
  EXPECT_EQ(join_detection_names(u"%s", u"only", u"unused"), u"only");
  const std::u16string long_name(detection_text_limit + 10, u'x');
  // The name alone would fill the limit, so the finished text, brackets included, has to be cut as
  // well.
  EXPECT_EQ(join_detection_names(u"[%s]", long_name, u"").size(), detection_text_limit);
  EXPECT_EQ(join_detection_names(u"%s%s", long_name, long_name), std::u16string(detection_text_limit, u'x'));
}

TEST_F(Detection, TrapBitsShowHiddenTrapsAndANewSightMovesTheUser)
{
  const info::unitinf_t& trap = *data::find_unitinf(601);
  std::vector<std::shared_ptr<ltrap_t>> traps;
  for (const auto& [cell, hidden] : {std::pair{horizontal_t<int>{2, 1}, true}, {{3, 1}, false}, {{4, 2}, true}}) {
    traps.push_back(make_trap(system, system->registry.id_counter(), trap, cell, 0, hidden, trap_lasts));
    system->population.append_lower(std::int32_t(grid_no_of(cell)), traps.back());
  }
  moved_units().clear();
  // Derived from the current sight so that it surely differs; the 7 below is a marker that shows
  // whether the derived value was reset.
  const std::int32_t sight = system->strata.floor_state().sight + 3;
  data::status_section_for_change().derived_value = 7;
  EXPECT_TRUE(run(detector_record(0x08, 2, sight)));
  std::vector<std::string> ignites;
  for (const auto& s : order.suborders)
    if (dynamic_cast<const act::ignite_actor_t*>(s.get())) ignites.push_back(s->describe());
  // The trap at {3, 1} was visible from the start and gets no order. Only the first order carries
  // the word first.
  EXPECT_EQ(ignites, (std::vector<std::string>{"ignite " + std::to_string(traps[0]->id) + " 1 first",
                                               "ignite " + std::to_string(traps[2]->id) + " 1"}));
  for (const auto& t : traps) EXPECT_FALSE(t->ext);
  EXPECT_EQ(system->strata.floor_state().sight, sight);
  EXPECT_EQ(data::status_section_get().derived_value, 0) << "the player's sight is worked out again";
  ASSERT_EQ(moved_units().size(), 1u);
  EXPECT_EQ(moved_units()[0].lock(), user);

  order.suborders.clear();
  moved_units().clear();
  EXPECT_TRUE(run(detector_record(0x08, 2, sight)));
  EXPECT_TRUE(moved_units().empty()) << "the same sight moves nobody";
  // If each suborder is a log line, the second run added no trap order.
  EXPECT_EQ(log_texts(order, 4).size(), order.suborders.size()) << "no trap is left to show";
}

}  // namespace
}  // namespace tobiro::battle::logic

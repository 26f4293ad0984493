// The timeline tool prints the demo order lists: when each order reaches
// its units, and the sub-orders an action carries.
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"

namespace {

// Runs the timeline program on one list at a time and judges it only by exit status and printed
// text.
program_run_t timeline_of(const std::string& list)
{
  return run_program(std::string(GAME_BATTLE_TIMELINE) + " " + GAME_DATA_SOURCES + "/" + list + " 2>/dev/null");
}

TEST(BattleTimelineTest, TheDemoListsPrintEachOrderAndEverySubOrderOfTheShow)
{
  const program_run_t attack = timeline_of("sbAttack.tdx.json");
  ASSERT_EQ(attack.status, 0);
  // Searching backwards from position 0 can match only at the very start, so the play time that
  // follows stays unchecked.
  EXPECT_EQ(attack.out.rfind("2 orders, played in ", 0), 0u) << attack.out;
  EXPECT_NE(attack.out.find("order 1  unit 6  action of unit 6 on 7; motion +"), std::string::npos) << attack.out;
  EXPECT_NE(attack.out.find("order 2  unit 7  action of unit 7 on 6;"), std::string::npos) << attack.out;

  const program_run_t show = timeline_of("sbShow.tdx.json");
  ASSERT_EQ(show.status, 0);
  EXPECT_NE(show.out.find("order 1 carries 40 sub-orders:\n"), std::string::npos) << show.out;
  // The indent and closing newline pin the line's end, so "tp 6 12/10" would not match "tp 6
  // 12/100".
  for (const char* line : {"    modify actor 8\n", "    dp 3\n", "    tp 6 12/10\n"})
    EXPECT_NE(show.out.find(line), std::string::npos) << line << show.out;

  // An unreadable list must give exactly status 1.
  EXPECT_EQ(timeline_of("missing_list.json").status, 1);
}

}  // namespace

// The rules bench answers from the demo archive beside the game, or from
// loose files of a data folder given to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game_data/tdx_fixture.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

// The tests below tell two failures apart by status: 2 for a command line that is malformed, 1 for
// a well-formed one whose ids, units or files cannot be used.
program_run_t run(const std::string& arguments)
{
  return run_program(std::string(GAME_RULES_BENCH) + " " + arguments + " 2>/dev/null");
}

TEST(RulesBenchTest, RangesOfTheDemoData)
{
  struct range_case {
    const char* arguments;
    const char* out;
  };
  // Ids may be hexadecimal or decimal: 0x22000001 is 570425345. Cells come out row by row, as x,y
  // offsets with y growing downwards. Direction 0 is up and 3 is down and to the right, so the
  // same range gives 0,-1 and then 1,1. With 2 as the second argument the cells ring a 2 by 2
  // block, 4 * 4 - 2 * 2 = 12 of them. Direction 8 prints nothing and is still no error.
  const range_case cases[] = {
      {"range 0x22000001 1 0 0", "0,-1\n"},
      {"range 0x22000001 1 3 0", "1,1\n"},
      {"range 570425345 2 5 0", "-1,-1\n0,-1\n1,-1\n2,-1\n-1,0\n2,0\n-1,1\n2,1\n-1,2\n0,2\n1,2\n2,2\n"},
      {"range 570425345 2 5 1", "-1,-1\n0,-1\n1,-1\n-1,0\n2,0\n-1,1\n0,2\n2,2\n"},
      {"range 0x22000004 1 3 0", "1,1\n2,2\n3,3\n"},
      {"range 0x22000004 1 8 0", ""},
      {"range 0x22000020 1 0 0 --valets 1", "0,-1\n-1,0\n1,0\n0,1\n"},
      {"--valets 2 range 0x22000020 1 0 0", "-1,-1\n0,-1\n1,-1\n-1,0\n1,0\n-1,1\n0,1\n1,1\n"},
      {"range 0x22000010 1 0 0 --volume 1",
       "-2,-2\n-1,-2\n0,-2\n1,-2\n2,-2\n-2,-1\n-1,-1\n0,-1\n1,-1\n2,-1\n-2,0\n-1,0\n0,0\n1,0\n2,0\n"
       "-2,1\n-1,1\n0,1\n1,1\n2,1\n-2,2\n-1,2\n0,2\n1,2\n2,2\n"},
  };
  for (const range_case& c : cases) {
    const program_run_t r = run(c.arguments);
    EXPECT_EQ(r.out, c.out) << c.arguments;
    EXPECT_EQ(r.status, 0) << c.arguments;
  }
  const program_run_t composite = run("range 0x22000002 1 0 0");
  // The line breaks on both sides make the search match a whole line; without the first one, "1,0"
  // would also be found inside "-1,0".
  EXPECT_EQ(composite.out.find("\n0,0\n"), std::string::npos);
  EXPECT_NE(composite.out.find("\n1,0\n"), std::string::npos);
}

TEST(RulesBenchTest, LooseFilesOfTheDataFolderComeFirst)
{
  const temp_folder folder;
  // The table has the single key 570425345, which is 0x22000001, and gives it the cell 5,5. The
  // archive's answer for the same question is 0,-1, so the output tells which source was read.
  const auto bytes = fixture::document(
      fixture::tv_object{{"570425345", fixture::tv_object{{"1", fixture::tv_array{0, fixture::tv_array{5, 5}}}}}});
  // The string is built from a pair of iterators, so zero bytes in the document are kept and do
  // not cut it short.
  temp_folder::write(folder.path() / "btRange.dat", std::string(bytes.begin(), bytes.end()));
  const std::string data = " --data " + folder.path().string();
  EXPECT_EQ(run("range 0x22000001 1 0 0" + data).out, "5,5\n");
  EXPECT_EQ(run("range 0x22000004 1 0 0" + data).status, 1) << "the loose file replaces the whole table";
  // A data folder that does not exist is no error: the answer then comes from the archive.
  EXPECT_EQ(run("range 0x22000004 1 0 0 --data " + (folder.path() / "none").string()).out, "0,-3\n0,-2\n0,-1\n");
}

// The enemy beside the player has one skill at a rate of 100 and strikes
// with it; the one with a single skill at a rate of 1 rolls it and uses
// nothing; the player chooses nothing as an AI does.
TEST(RulesBenchTest, AChoiceShowsEachStepTheFacingsAndTheUseTheSameForTheSameSeed)
{
  const std::string samples = std::string(RULES_BENCH_SAMPLES) + "/";
  const std::string choose = "choose " + samples + "walk_floor.txt " + samples + "choose_units.json ";
  // Units are numbered by their place in the list, from 0 for the player. In the output they carry
  // ids that start at 536870913, so the subject looked for below is the player, struck by unit 1.
  const program_run_t first = run(choose + "1 --seed 7");
  ASSERT_EQ(first.status, 0) << first.out;
  for (const char* shown : {"after skills: [0x22000620@100]\n", "after order: [0x22000620@100]\n",
                            "skill 0x22000620 facings [", "chose 0x22000620 facing ", "subject 536870913 state 2"})
    EXPECT_NE(first.out.find(shown), std::string::npos) << shown << "\n" << first.out;
  EXPECT_EQ(run(choose + "1 --seed 7").out, first.out);
  // Choosing nothing is a valid outcome and ends with status 0, unlike asking for a unit that
  // cannot choose.
  const program_run_t rare = run(choose + "2 --seed 7 --turn 3");
  EXPECT_EQ(rare.status, 0);
  EXPECT_NE(rare.out.find("chose nothing\n"), std::string::npos) << rare.out;
  EXPECT_EQ(run(choose + "0").status, 1) << "the player is no computer-controlled unit";
  EXPECT_EQ(run(choose + "9").status, 1);
  // choose takes --turn, as used above; --turns is refused as a bad command line.
  EXPECT_EQ(run(choose + "1 --turns 2").status, 2);
}

// The demo captain chooses among its own skills and the two its passives
// bring in; the demo warlord, a boss, tries its priority skill first and
// uses it although its usage rate is 1 %.
TEST(RulesBenchTest, TheDemoCaptainAndWarlordChooseTheirSkills)
{
  const std::string samples = std::string(RULES_BENCH_SAMPLES) + "/";
  const std::string choose = "choose " + samples + "walk_floor.txt " + samples + "choice_demo_units.json ";
  const program_run_t captain = run(choose + "1 --seed 7");
  ASSERT_EQ(captain.status, 0) << captain.out;
  // The closing bracket and line break pin the two skills to the end of a list. The choice itself
  // is matched only by the first digits of its id, so the captain may pick among several skills.
  for (const char* shown : {"0x22000632@20 0x22000630@40]\n", "chose 0x220006", "state 2"})
    EXPECT_NE(captain.out.find(shown), std::string::npos) << shown << "\n" << captain.out;
  const program_run_t warlord = run(choose + "2 --seed 7");
  ASSERT_EQ(warlord.status, 0) << warlord.out;
  // The space after the id makes the match cover the complete number.
  EXPECT_NE(warlord.out.find("chose 0x22000762 "), std::string::npos) << warlord.out;
}

TEST(RulesBenchTest, DirectionsAndBadArguments)
{
  // Directions run clockwise from 0 for up, so (-3, 0) is left, 6, and (1, -1) is up and right, 1.
  // The distance does not matter, and an offset of zero has no direction and gives -1. The minus
  // sign of -3 must not be taken for the start of an option.
  EXPECT_EQ(run("dir -3 0").out, "6\n");
  EXPECT_EQ(run("dir 1 -1").out, "1\n");
  EXPECT_EQ(run("dir 0 0").out, "-1\n");
  // The last number of range is a switch that takes 0 or 1, so 2 is refused. 0x1g shows that a
  // number with trailing letters is not read up to the first bad one.
  for (const char* bad : {"", "dir 1", "dir x 0", "range 1 1 0 2", "range 1 1 0", "range 0x1g 1 0 0", "walk",
                          "range 1 1 0 0 --valets -1", "range 1 1 0 0 --colour 3"})
    EXPECT_EQ(run(bad).status, 2) << bad;
  EXPECT_EQ(run("range 0x22000099 1 0 0").status, 1);
}

}  // namespace

// This test stands outside the unnamed namespace; run can still be called, since its name is
// visible throughout the rest of the file.
TEST(RulesBenchTest, AimsOnADrawnFloor)
{
  const std::string samples = std::string(RULES_BENCH_SAMPLES) + "/";
  const program_run_t sample = run("targets " + samples + "floor.txt " + samples + "units.json 570425409");
  EXPECT_EQ(sample.out, "4,3,5,4 | 4,3 | 2\n") << "the README's example";
  EXPECT_EQ(sample.status, 0);

  const temp_folder folder;
  // Returns the path of the file it wrote, so that a case can create its file while its command
  // line is being put together. The files therefore exist before the loop over the cases starts.
  const auto write = [&](const char* name, const std::string& text) {
    temp_folder::write(folder.path() / name, text);
    return (folder.path() / name).string();
  };
  const std::string floor = write("floor.txt", "#######\n#     #\n#######\n");
  const std::string units = write("units.json", R"([{"race": 10, "x": 1, "y": 1, "side": "player", "facing": 2},
    {"race": 20, "x": 2, "y": 1}, {"race": 20, "x": 4, "y": 1}])");
  // A line holds the struck rectangle with its right and bottom edges one past the cell, then the
  // cell, then the unit's place in the list: 4,1,5,2 is the one cell 4,1, where unit 2 stands. The
  // player at 1,1 faces 2, to the right, so both units lie in its line and 570425409 reaches past
  // the first.
  EXPECT_EQ(run("targets " + floor + " " + units + " 570425409").out, "2,1,3,2 | 2,1 | 1\n4,1,5,2 | 4,1 | 2\n");
  EXPECT_EQ(run("targets " + floor + " " + units + " 570425408").out, "2,1,3,2 | 2,1 | 1\n")
      << "the attack's range stops at its first cell";

  struct bad_case {
    std::string arguments;
    int status;
  };
  // Missing, unreadable or extra arguments give 2, while bad contents give 1. The floor is 7 cells
  // wide, so x = 7 is the first column beside it. The y of 2147483647 is the largest 32-bit int,
  // which a bounds check that adds to it first would overflow. The object at x = -1 follows a
  // valid player, so objects have to be checked against the floor as well.
  const bad_case bad[] = {
      {"targets " + floor + " " + units, 2},
      {"targets " + floor + " " + units + " 1x", 2},
      {"targets " + floor + " " + units + " 570425409 --valets 1", 2},
      {"targets " + floor + " " + (folder.path() / "none.json").string() + " 570425409", 1},
      {"targets " + floor + " " + units + " 12345", 1},
      {"targets " + floor + " " + write("broken.json", "[{\"race\": 10,") + " 570425409", 1},
      {"targets " + floor + " " + write("empty.json", "[]") + " 570425409", 1},
      {"targets " + floor + " " + write("race.json", R"([{"race": 77, "x": 1, "y": 1}])") + " 570425409", 1},
      {"targets " + floor + " " + write("side.json", R"([{"race": 10, "side": "neutral"}])") + " 570425409", 1},
      {"targets " + floor + " " + write("x.json", R"([{"race": 10, "x": 1.5}])") + " 570425409", 1},
      {"targets " + floor + " " + write("beside.json", R"([{"race": 10, "x": 7, "y": 1}])") + " 570425409", 1},
      {"targets " + floor + " " + write("far.json", R"([{"race": 10, "x": 1, "y": 2147483647}])") + " 570425409", 1},
      {"targets " + floor + " " + write("above.json", R"([{"race": 10, "x": 1, "y": -1}])") + " 570425409", 1},
      {"targets " + floor + " " +
           write("object.json",
                 R"([{"race": 10, "x": 1, "y": 1}, {"race": 1015, "x": -1, "y": 1, "side": "object"}])") +
           " 570425409",
       1},
      {"targets " + write("blank.txt", "") + " " + units + " 570425409", 1},
  };
  for (const bad_case& c : bad) EXPECT_EQ(run(c.arguments).status, c.status) << c.arguments;
}

TEST(RulesBenchTest, SpiralOffsetsAndSteps)
{
  struct case_t {
    std::string arguments;
    const char* out;
  };
  const std::string samples = std::string(RULES_BENCH_SAMPLES) + "/";
  const std::string sample = "step " + samples + "floor.txt " + samples + "units.json ";
  const temp_folder folder;
  // The unit stands at 1,2 with a wall to its right at 2,2. It may go up to 1,1, but not
  // diagonally to 2,1, although that cell is open, because the step would cut the wall's corner.
  temp_folder::write(folder.path() / "corner.txt", "####\n#00#\n#0##\n####\n");
  temp_folder::write(folder.path() / "one.json", R"([{"race": 10, "x": 1, "y": 2, "side": "player"}])");
  const std::string corner =
      "step " + (folder.path() / "corner.txt").string() + " " + (folder.path() / "one.json").string() + " 0 ";
  // The first number counts cells in rings around the centre and the second is the direction in
  // which a ring starts. The rings hold 8, 16 and 24 cells, so they begin at 1, 9 and 25. Cell 9
  // in direction 4 is 0,2; cell 15 is six steps further clockwise, two to the left and four up,
  // which is -2,-2. Direction 8 starts upwards, as 0 does.
  const case_t cases[] = {
      {"spiral 9 4", "0,2\n"},  {"spiral 15 4", "-2,-2\n"}, {"spiral 9 5", "-2,2\n"},
      {"spiral 1 0", "0,-1\n"}, {"spiral 25 8", "0,-3\n"},  {sample + "0 1", "1\n"},
      {sample + "4 5", "0\n"},  {corner + "0", "1\n"},      {corner + "1", "0\n"},
  };
  for (const case_t& c : cases) {
    const program_run_t r = run(c.arguments);
    EXPECT_EQ(r.out, c.out) << c.arguments;
    EXPECT_EQ(r.status, 0) << c.arguments;
  }
  // The vector's type is spelled out because a plain braced list cannot be deduced from literals
  // mixed with std::string values. A direction of 9 is refused, while 8 is accepted above.
  for (const std::string& bad :
       std::vector<std::string>{"spiral 1", "spiral 1 9", "spiral -1 0", "spiral x 0", sample + "0", sample + "0 x"})
    EXPECT_EQ(run(bad).status, 2) << bad;
  EXPECT_EQ(run(sample + "9 0").status, 1) << "no unit 9";
}

TEST(RulesBenchTest, ADefeatOnADrawnFloor)
{
  const std::string samples = std::string(RULES_BENCH_SAMPLES) + "/";
  // The 2 is a place in the list, and ids start at 536870913, so the defeated unit is 536870915,
  // the Imp.
  const program_run_t sample = run("defeat " + samples + "floor.txt " + samples + "defeat.json 2");
  // The text is compared as a whole, so the order of the messages and orders is fixed as well. The
  // last four lines show that the amounts named in the log also reached the state: experience 15
  // and 7, money 120 and dp 1.
  EXPECT_EQ(sample.out,
            "log [80ffff]Aki[] gained 15 experience. [536870913]\n"
            "log [80ffff]Ren[] gained 7 experience. [536870914]\n"
            "log [ff8000]Imp[] dropped 120 coins. [536870915]\n"
            "order dp 1 [536870913]\n"
            "log [ff80ff]Devil's Claw[] can now be called. [536870913]\n"
            "log [ff8000]Fen[] is touched by the fallen. [536870915]\n"
            "log [ff8000]Fen[] is poisoned! [536870915]\n"
            "order icons 536870916\n"
            "order hide 536870915 record 3002 chained\n"
            "player level 1 experience 15\n"
            "valet 20 level 1 experience 7\n"
            "money 120\n"
            "dp 1\n")
      << "the README's example";
  EXPECT_EQ(sample.status, 0);

  const temp_folder folder;
  const auto write = [&](const char* name, const std::string& text) {
    temp_folder::write(folder.path() / name, text);
    return (folder.path() / name).string();
  };
  const std::string floor = write("floor.txt", "#######\n#     #\n#######\n");
  // The enemy carries 2147483647, the largest 32-bit int, so a plain int sum with money already
  // held could overflow before the cap is applied.
  const std::string rich = write("rich.json", R"([{"race": 10, "x": 1, "y": 1, "side": "player"},
    {"race": 1001, "x": 3, "y": 1, "money": 2147483647}])");
  EXPECT_NE(run("defeat " + floor + " " + rich + " 1").out.find("money 99999999\n"), std::string::npos)
      << "money stops at the cap";

  struct bad_case {
    std::string arguments;
    int status;
  };
  const std::string units = samples + "defeat.json";
  // Place 0 is the player, who cannot be the one defeated. The last list gives nobody the player's
  // side, so it is refused although its unit 1 exists.
  const bad_case bad[] = {
      {"defeat " + floor + " " + units, 2},
      {"defeat " + floor + " " + units + " 2 --seed x", 2},
      {"defeat " + floor + " " + units + " 0", 1},
      {"defeat " + floor + " " + units + " 4", 1},
      {"defeat " + floor + " " + write("enemy_first.json", R"([{"race": 1001}, {"race": 1002}])") + " 1", 1},
  };
  for (const bad_case& c : bad) EXPECT_EQ(run(c.arguments).status, c.status) << c.arguments;
}

TEST(RulesBenchTest, AUseOfTheDemoConditionSkillIsTheSameForTheSameSeed)
{
  const std::string samples = std::string(RULES_BENCH_SAMPLES) + "/";
  const std::string board = samples + "floor.txt " + samples + "units.json ";
  const program_run_t first = run("use " + board + "570425346 --seed 7");
  ASSERT_EQ(first.status, 0);
  // rfind with position 0 can match only at the very start, so this asks that the output begins
  // with "result ".
  EXPECT_EQ(first.out.rfind("result ", 0), 0u) << first.out;
  EXPECT_NE(first.out.find("unit 536870913 hp "), std::string::npos) << first.out;
  // The output is compared with that of a second process, so a random choice that does not come
  // from the seed would show up here.
  EXPECT_EQ(run("use " + board + "570425346 --seed 7").out, first.out);

  struct bad_case {
    std::string arguments;
    int status;
  };
  const bad_case bad[] = {
      {"use " + board, 2},
      {"use " + board + "570425346 --seed x", 2},
      {"use " + board + "12345", 1},
      {"use " + samples + "none.txt " + samples + "units.json 570425346", 1},
  };
  for (const bad_case& c : bad) EXPECT_EQ(run(c.arguments).status, c.status) << c.arguments;
}

TEST(RulesBenchTest, ADemoDoubleUseIsAnnouncedOnceAndPaidOnce)
{
  const std::string samples = std::string(RULES_BENCH_SAMPLES) + "/";
  const program_run_t run_of = run("use " + samples + "floor.txt " + samples + "units.json 0x22000760 --seed 2");
  ASSERT_EQ(run_of.status, 0) << run_of.out;
  // Counts the places where the text occurs, resuming one character after each find. An exact
  // count is needed because a second announcement or payment would still satisfy a plain search.
  const auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = run_of.out.find(what); at != std::string::npos; at = run_of.out.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("Twin Slash"), 1u) << run_of.out;
  EXPECT_EQ(count("consumed "), 1u) << run_of.out;
  EXPECT_NE(run_of.out.find("use result 1 "), std::string::npos) << run_of.out;
}

TEST(RulesBenchTest, ADemoFightOfSeveralUsesIsTheSameForTheSameSeed)
{
  const std::string samples = std::string(RULES_BENCH_SAMPLES) + "/";
  // The last argument of use is either a skill id or the path of a fight file that lists several
  // uses.
  const std::string fight = "use " + samples + "floor.txt " + samples + "fight_units.json " + samples + "fight.json";
  const program_run_t first = run(fight + " --seed 1");
  ASSERT_EQ(first.status, 0);
  EXPECT_EQ(first.out.rfind("use 0x22000620\n", 0), 0u) << first.out;
  EXPECT_NE(first.out.find("Brute[] takes "), std::string::npos) << first.out;
  EXPECT_EQ(run(fight + " --seed 1").out, first.out);
  // The file is one that other runs read as units, so the refusal concerns its shape and not a
  // missing file.
  EXPECT_EQ(run("use " + samples + "floor.txt " + samples + "fight_units.json " + samples + "units.json").status, 1)
      << "a list of units is no fight";
}

TEST(RulesBenchTest, AFightWithRepairsAndAWarpEndsOnAWarpPointTheSameWayForTheSameSeed)
{
  const std::string samples = std::string(RULES_BENCH_SAMPLES) + "/";
  const std::string fight =
      "use " + samples + "warp_floor.txt " + samples + "warp_units.json " + samples + "warp_fight.json --seed 3";
  const program_run_t first = run(fight);
  ASSERT_EQ(first.status, 0);
  // These searches ask only that the texts occur, not in which order. The healing adds up: 24 and
  // the 4 recovered make 28, the hp that the unit's closing line must show too.
  for (const char* shown :
       {"gained 5 TP.", "recovers 4 HP.", "hp 24 to 28 of 40", "state 2 warped", "You were whisked away."})
    EXPECT_NE(first.out.find(shown), std::string::npos) << shown << "\n" << first.out;
  // Either warp point is accepted, so the test does not depend on which one the seed picks. The
  // second run below must then pick the same one.
  const bool on_a_point = first.out.find("unit 536870913 hp 28 dir 2 conditions [] cell 14,2\n") != std::string::npos ||
                          first.out.find("unit 536870913 hp 28 dir 2 conditions [] cell 14,4\n") != std::string::npos;
  EXPECT_TRUE(on_a_point) << first.out;
  EXPECT_EQ(run(fight).out, first.out);
}

TEST(RulesBenchTest, ADemoTheftAndCaptureByTwoUsersAreTheSameForTheSameSeed)
{
  const std::string samples = std::string(RULES_BENCH_SAMPLES) + "/";
  const std::string fight =
      "use " + samples + "floor.txt " + samples + "theft_units.json " + samples + "theft_fight.json --seed 1";
  const program_run_t first = run(fight);
  ASSERT_EQ(first.status, 0);
  // The log and the closing state have to agree: the 150 coins taken appear as money 150, and the
  // stolen herb as one item in the inventory.
  for (const char* shown : {"Healing Herb[]!", "Took 150 coins!", "Sprite[] is still too strong.", "captured 1",
                            "Sprite[] joined the party!", "inventory [0x05000001 x1]\n", "money 150\n"})
    EXPECT_NE(first.out.find(shown), std::string::npos) << shown << "\n" << first.out;
  // The herb must also be gone from its old owner; finding it in the inventory alone would not
  // rule out a copy.
  EXPECT_EQ(first.out.find("carries"), std::string::npos) << "the herb left the enemy";
  EXPECT_EQ(run(fight).out, first.out);
  EXPECT_EQ(run("use " + samples + "floor.txt " + samples + "theft_units.json " + samples + "fight_units.json").status,
            1)
      << "a list of units is no fight";
}

TEST(RulesBenchTest, ADemoDetectionShowsHiddenTrapsAndADashIsTheSameForTheSameSeed)
{
  const std::string samples = std::string(RULES_BENCH_SAMPLES) + "/";
  const std::string fight =
      "use " + samples + "senses_floor.txt " + samples + "senses_units.json " + samples + "senses_fight.json --seed 1";
  const program_run_t first = run(fight);
  ASSERT_EQ(first.status, 0) << first.out;
  for (const char* shown : {"You sense the way down and the traps.", " first\n", "dash ", " to 5,2 player"})
    EXPECT_NE(first.out.find(shown), std::string::npos) << shown << "\n" << first.out;
  std::size_t ignites = 0;
  // The exact number matters here, so the lines are counted; the searches above would be content
  // with one.
  for (std::size_t at = first.out.find("ignite "); at != std::string::npos; at = first.out.find("ignite ", at + 1))
    ++ignites;
  EXPECT_EQ(ignites, 3u) << first.out;
  EXPECT_EQ(run(fight).out, first.out);
}

TEST(RulesBenchTest, ADemoSummonComesIsSentBackAndComesAgainTheSameForTheSameSeed)
{
  const std::string samples = std::string(RULES_BENCH_SAMPLES) + "/";
  const std::string fight =
      "use " + samples + "floor.txt " + samples + "summon_units.json " + samples + "summon_fight.json --seed 1";
  const program_run_t first = run(fight);
  ASSERT_EQ(first.status, 0) << first.out;
  const std::string joined = "log3 [80ffff]Imp[] joined the party.\n";
  const std::size_t come = first.out.find(joined);
  const std::size_t sent = first.out.find("log3 [80ffff]Imp[] was set free.\n");
  // Both searches must have succeeded before the places are compared: a missing "set free" line
  // gives npos, the largest value, and would pass as coming later.
  ASSERT_NE(come, std::string::npos) << first.out;
  ASSERT_NE(sent, std::string::npos) << first.out;
  EXPECT_LT(come, sent);
  // The search starts at the "set free" line, so it can find only a second joining and not the
  // first one again.
  EXPECT_NE(first.out.find(joined, sent), std::string::npos) << "summoned again\n" << first.out;
  EXPECT_NE(first.out.find("valet panel "), std::string::npos) << first.out;
  EXPECT_NE(first.out.find(" mode 3\n"), std::string::npos) << "the summon sent back leaves the stage\n" << first.out;
  EXPECT_EQ(run(fight).out, first.out);
}

TEST(RulesBenchTest, ARemovalLeavesOnlyTheKindsItMayNotTakeOnADemoFloorOfEveryObjectKind)
{
  const std::string samples = std::string(RULES_BENCH_SAMPLES) + "/";
  const std::string fight =
      "use " + samples + "field_floor.txt " + samples + "field_units.json " + samples + "field_fight.json --seed 1";
  const program_run_t first = run(fight);
  ASSERT_EQ(first.status, 0) << first.out;
  std::vector<std::string> kinds;
  // Collects the kind of each object printed, in the order of the output and with repeats, so two
  // objects of kind 3 must both be there.
  for (std::size_t at = first.out.find("object "); at != std::string::npos; at = first.out.find("object ", at + 1)) {
    // The 6 is the length of " kind " with both its spaces, which puts the start on the first
    // digit; the number then runs to the next space, so 12 is read in full.
    const std::size_t kind = first.out.find(" kind ", at) + 6;
    kinds.push_back(first.out.substr(kind, first.out.find(' ', kind) - kind));
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"3", "3", "5", "12"})) << first.out;
  EXPECT_NE(first.out.find(" to 8,3 player"), std::string::npos) << "the dash passes both valets\n" << first.out;
  EXPECT_EQ(run(fight).out, first.out);
  const temp_folder folder;
  // The list is well formed and holds an object, so what is refused is the missing player and not
  // an empty list.
  temp_folder::write(folder.path() / "units.json", "[{\"race\": 16777232, \"x\": 1, \"y\": 1, \"side\": \"object\"}]");
  EXPECT_EQ(run("use " + samples + "field_floor.txt " + (folder.path() / "units.json").string() + " " + samples +
                "field_fight.json")
                .status,
            1)
      << "a list of objects alone has no player";
}

TEST(RulesBenchTest, DemoValetsRegroupAndComeBackAndDemoEnemiesGatherThenMerge)
{
  const std::string samples = std::string(RULES_BENCH_SAMPLES) + "/";
  const std::string valets = "use " + samples + "floor.txt " + samples + "regroup_units.json ";
  // Here a single skill id takes the place of the fight file, so the cells checked are those after
  // one use. The valets are the units at places 1 and 3, with ids 536870914 and 536870916.
  const program_run_t line = run(valets + "570427212");
  ASSERT_EQ(line.status, 0) << line.out;
  for (const char* shown :
       {"unit 536870914 hp 100 dir 0 conditions [] cell 3,1\n", "unit 536870916 hp 100 dir 0 conditions [] cell 1,1\n"})
    EXPECT_NE(line.out.find(shown), std::string::npos) << shown << "\n" << line.out;
  const program_run_t back = run(valets + samples + "regroup_fight.json --seed 1");
  ASSERT_EQ(back.status, 0) << back.out;
  // After the fight file's uses the first valet has to stand at 1,4, away from the 3,1 where the
  // single use left it.
  EXPECT_NE(back.out.find("unit 536870914 hp 100 dir 4 conditions [] cell 1,4\n"), std::string::npos) << back.out;

  const std::string fight =
      "use " + samples + "floor.txt " + samples + "combine_units.json " + samples + "combine_fight.json --seed 1";
  const program_run_t first = run(fight);
  ASSERT_EQ(first.status, 0) << first.out;
  for (const char* shown :
       {"gather 5,2 dir 2", "The two stand side by side.", "hp 536870916 42 of 42", "emerges from the union!"})
    EXPECT_NE(first.out.find(shown), std::string::npos) << shown << "\n" << first.out;
  EXPECT_EQ(run(fight).out, first.out);
}

TEST(RulesBenchTest, AWalkPrintsEveryUnitsStepOfEachTurnTheSameForTheSameSeed)
{
  const std::string samples = std::string(RULES_BENCH_SAMPLES) + "/";
  const std::string walk = "walk " + samples + "walk_floor.txt " + samples + "walk_units.json --turns 4";
  const program_run_t first = run(walk + " --seed 7");
  ASSERT_EQ(first.status, 0) << first.out;
  // The enemy beside the player in its room comes next to it and stays;
  // the one in the west room walks for its doorway.
  for (const char* shown : {"turn 1 unit 1: step 1 to 3,1\n", "turn 4 unit 1: step 2 to 6,1\n",
                            "turn 1 unit 3: step 6 to 8,5\n", "turn 4 unit 3: stays at 8,5\n"})
    EXPECT_NE(first.out.find(shown), std::string::npos) << shown << "\n" << first.out;
  // One line is printed for each unit and turn, so 12 lines over 4 turns are three units a turn. A
  // unit that stays put still gets its line.
  EXPECT_EQ(std::count(first.out.begin(), first.out.end(), '\n'), 12);
  EXPECT_EQ(run(walk + " --seed 7").out, first.out);
  // Without this check a bench that ignored the seed would pass the comparison above.
  EXPECT_NE(run(walk + " --seed 8").out, first.out) << "the seed drives the units' choices";
  EXPECT_NE(run("walk " + samples + "walk_floor.txt " + samples + "walk_units.json").status, 0) << "no --turns";
}

// Every skill of the demo data is used once by the demo player on the demo
// floor: each use runs to its end and prints its order tree and result.
TEST(RulesBenchTest, EveryDemoSkillPrintsTheOrderTreeOfItsUse)
{
  std::ifstream table(std::string(GAME_DATA_SOURCES) + "/btSkill.skillinf.fld.json");
  ASSERT_TRUE(table) << "the demo skill table";
  // The extra brackets around the first iterator keep the line from being read as the declaration
  // of a function.
  const std::string text((std::istreambuf_iterator<char>(table)), std::istreambuf_iterator<char>());
  // A set runs a skill id once even if the table names it in several places.
  std::set<std::string> ids;
  // The ids are picked out of the source text by pattern, without a JSON parser, so a skill added
  // to the table is tested without a change here.
  const std::regex id_field("\"skill_id\": *([0-9]+)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), id_field); it != std::sregex_iterator(); ++it)
    ids.insert((*it)[1].str());
  // If the pattern stopped matching, the loop below would have nothing to run and the test would
  // pass; this lower bound prevents that.
  ASSERT_GT(ids.size(), 50u);
  const std::string samples = std::string(RULES_BENCH_SAMPLES) + "/";
  const std::string board = "use " + samples + "floor.txt " + samples + "units.json ";
  // Each skill gets a process of its own and so starts from the same fresh board. The EXPECTs let
  // the loop go on after a failure, so one run names all the skills that fail. What the result is
  // stays open, since a skill may find nothing to strike on this floor.
  for (const std::string& id : ids) {
    const program_run_t r = run(board + id + " --seed 3");
    EXPECT_EQ(r.status, 0) << id;
    EXPECT_NE(r.out.find("use result "), std::string::npos) << id << "\n" << r.out;
  }
}

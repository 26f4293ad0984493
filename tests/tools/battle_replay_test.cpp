// The battle replay: its command files, its order lines, and whole runs of
// the tool on the demo floor, which must repeat exactly for a seed.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/act/toppable.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/board_fixture.h"
#include "battle/unit/battle_memory.h"
#include "battle/logic/engine/step_primitives_move_order.h"
#include "battle/logic/skill_use.h"
#include "battle/turn/helpers/player_skill_engine.h"
#include "game_data/records/skill_records.h"
#include "order_lines.h"
#include "replay_commands.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

using namespace tobiro::battle;
using kind_t = replay_command_t::kind_t;

TEST(BattleReplayCommandsTest, EachLineIsOneCommandOrTheFileIsRefused)
{
  struct command_case {
    const char* text;
    std::vector<replay_command_t> commands;
    const char* error;  // null when the text reads
  };
  const command_case cases[] = {
      {"move 2\nwait\n", {{kind_t::move, 0, 2}, {kind_t::wait, 0, 0}}, nullptr},
      {"# comment\n\n  attack  \r\n", {{kind_t::attack, 0x22000001, 0}}, nullptr},
      {"skill 0x22000004 7\nskill 570425345 0",
       {{kind_t::skill, 0x22000004, 7}, {kind_t::skill, 570425345, 0}},
       nullptr},
      {"", {}, nullptr},
      {"wait\nmove 8\n", {}, "line 2 "},
      {"move -1", {}, "line 1 "},
      {"move", {}, "line 1 "},
      {"attack 2", {}, "line 1 "},
      {"skill 0x22000004", {}, "line 1 "},
      {"skill 2147483648 1", {}, "line 1 "},
      {"skill 0xZZ 1", {}, "line 1 "},
      {"wait\n\njump 2", {}, "line 3 "},
  };
  for (const command_case& c : cases) {
    std::string error;
    const auto commands = parse_commands(c.text, error);
    if (c.error) {
      EXPECT_FALSE(commands) << c.text;
      EXPECT_TRUE(error.starts_with(c.error)) << c.text << ": " << error;
      continue;
    }
    ASSERT_TRUE(commands) << c.text << ": " << error;
    ASSERT_EQ(commands->size(), c.commands.size()) << c.text;
    for (std::size_t i = 0; i < commands->size(); ++i) {
      EXPECT_EQ((*commands)[i].kind, c.commands[i].kind) << c.text << " #" << i;
      EXPECT_EQ((*commands)[i].skill, c.commands[i].skill) << c.text << " #" << i;
      EXPECT_EQ((*commands)[i].dir, c.commands[i].dir) << c.text << " #" << i;
      // A command written as a line reads back as itself.
      const std::string line = command_line((*commands)[i]);
      const auto again = parse_commands(line, error);
      ASSERT_TRUE(again && again->size() == 1) << line;
      EXPECT_EQ(again->front().kind, c.commands[i].kind) << line;
      EXPECT_EQ(again->front().skill, c.commands[i].skill) << line;
      EXPECT_EQ(again->front().dir, c.commands[i].dir) << line;
    }
  }
}

TEST(BattleReplayLinesTest, AnOrderShowsItsClassAndTheFieldsThatMatter)
{
  act::turnend_t end;
  end.pc_turn = true;
  EXPECT_EQ(order_line(end), "turnend_t reset_move=0 pc_turn=1");

  act::move_t move;
  move.unit = 5;
  move.cell_x = 3;
  move.cell_y = 4;
  move.direction = 2;
  EXPECT_EQ(order_line(move), "move_t unit=5 to=3,4 dir=2");

  act::action_t action;
  action.user_id = 7;
  action.motion_id = 0x23000001;
  action.user_dir = 6;
  action.result = 1;
  EXPECT_EQ(order_line(action), "action_t user=7 motion=587202561 dir=6 result=1 subjects=-");
  for (const std::int32_t id : {9, 8}) {
    action.subjects.push_back(std::make_unique<act::subject_t>());
    action.subjects.back()->unit_id = id;
  }
  EXPECT_EQ(order_line(action), "action_t user=7 motion=587202561 dir=6 result=1 subjects=9,8");
  action.subjects.front()->hp_change = act::hp_change_t{100.0, 91.5, 100.0, -8.5};
  EXPECT_EQ(order_line(action), "action_t user=7 motion=587202561 dir=6 result=1 subjects=9(hp 100>91),8");
}

// Notes the skill and the user's facing of each use and reports a use.
struct noting_engine_t : turn::null_player_skill_engine_t {
  bool execute_skill(unit::unit_t& user, logic::skill_use_t& use, std::uint32_t, std::int32_t, act::order_list_t&,
                     std::size_t, std::shared_ptr<act::action_t>&) override
  {
    uses.push_back({use.record ? use.record->skill_id : 0, user.dir});
    return true;
  }
  std::vector<std::pair<std::int32_t, std::int32_t>> uses;
};

class BattleReplayTurnCommandTest : public range_kit::BoardTest {};

TEST_F(BattleReplayTurnCommandTest, TheCommandsActThroughTheStepsAndTheSkillUse)
{
  system_t& system = board({"#####", "#000#", "#####"});
  // A record of one cell.
  const auto player = put(system, {1, 1}, type_word_player, battle_kit::race_fighter);
  noting_engine_t engine;
  scoped_install<turn::player_skill_engine_t> installed(turn::player_skill_engine(), engine);
  using uses_t = std::vector<std::pair<std::int32_t, std::int32_t>>;
  struct step_case {
    replay_command_t command;
    bool acted;
    tobiro::horizontal_t<int> cell;
    std::vector<std::string> orders;
    uses_t uses;  // every use so far: skill and facing
  };
  const std::string id = std::to_string(player->id);
  const step_case cases[] = {
      // A step is booked as the player's: the view follows the player.
      {{kind_t::move, 0, 2},
       true,
       {2, 1},
       {"move_t unit=" + id + " to=2,1 dir=2", "scope_t unit=0", "marker_blind_t unit=0 +" + id},
       {}},
      {{kind_t::move, 0, 0}, false, {2, 1}, {}, {}},
      {{kind_t::wait, 0, 0}, true, {2, 1}, {}, {}},
      {{kind_t::skill, 0x7FFFFFF0, 6}, false, {2, 1}, {}, {}},
      {{kind_t::skill, battle_kit::skill_a, 6}, true, {2, 1}, {}, {{battle_kit::skill_a, 6}}},
      {{kind_t::move, 0, 6}, true, {1, 1}, {"move_t unit=" + id + " to=1,1 dir=6"}, {{battle_kit::skill_a, 6}}},
  };
  for (const step_case& c : cases) {
    act::order_list_t orders;
    std::shared_ptr<act::action_t> action;
    std::int32_t flick = 0;
    const std::string what = "command " + std::to_string(int(c.command.kind)) + " " + std::to_string(c.command.dir);
    EXPECT_EQ(make_turn_command(*player, c.command)(orders, action, flick), c.acted) << what;
    EXPECT_EQ(player->cell, c.cell) << what;
    ASSERT_TRUE(player->pc && !player->pc->queue.empty()) << what << ": the first step starts the player's route";
    EXPECT_EQ(player->pc->queue.front(), std::int32_t(tobiro::grid_no_of(c.cell))) << what << ": the route ends here";
    std::vector<std::string> lines;
    for (const auto& order : orders) lines.push_back(order_line(*order));
    EXPECT_EQ(lines, c.orders) << what;
    EXPECT_EQ(engine.uses, c.uses) << what;
  }
}

// Runs of the tool on the demo floor, each with its own save file.
class BattleReplayRunTest : public ::testing::Test {
 protected:
  std::string command(const std::string& options) const
  {
    const std::string demo = std::string(BATTLE_DEMO_DIR) + "/turn_demo.";
    return std::string(GAME_BATTLE_REPLAY) + " " + options + " " + demo + "floor.txt " + demo + "units.json " + demo +
           "commands.txt";
  }
  program_run_t run(const std::string& options) const { return run_program(command(options) + " 2>/dev/null"); }
  std::string save(const std::string& name) const { return (folder.path() / name).string(); }
  static std::string bytes(const std::string& path) { return temp_folder::read(path); }

  temp_folder folder;
};

TEST_F(BattleReplayRunTest, TheSameSeedAndCommandsGiveTheSameOrdersAndSave)
{
  const program_run_t first = run("--seed 7 --turns 12 --save " + save("a"));
  const program_run_t again = run("--seed 7 --turns 12 --save " + save("b"));
  const program_run_t quiet = run("--seed 7 --turns 12 --no-present --save " + save("c"));
  ASSERT_EQ(first.status, 0);
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(quiet.status, 0);
  ASSERT_FALSE(bytes(save("a")).empty());
  EXPECT_EQ(first.out, again.out);
  EXPECT_EQ(first.out, quiet.out);
  EXPECT_EQ(bytes(save("a")), bytes(save("b")));
  EXPECT_EQ(bytes(save("a")), bytes(save("c"))) << "playing the orders changes no battle state";

  const program_run_t other = run("--seed 8 --turns 12 --no-present --save " + save("d"));
  EXPECT_EQ(other.status, 0);
  EXPECT_NE(bytes(save("a")), bytes(save("d"))) << "the seed reaches the battle's state";
}

// The order lines of each printed turn, in turn order; every turn heading
// must follow the one before.
std::vector<std::vector<std::string>> turns_of(const std::string& out)
{
  std::istringstream lines(out);
  std::vector<std::vector<std::string>> turns;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("turn ")) {
      EXPECT_EQ(line, "turn " + std::to_string(turns.size() + 1));
      turns.emplace_back();
    } else {
      EXPECT_FALSE(turns.empty()) << line;
      if (!turns.empty()) turns.back().push_back(line);
    }
  }
  return turns;
}

// Replaces each unit id (the 0x2000xxxx serials) of the lines by its rank
// among the ids the lines mention.
void ranked_unit_ids(std::vector<std::vector<std::string>>& turns)
{
  const std::regex unit_id("53687[0-9]{4}");
  std::set<long> ids;
  for (const auto& lines : turns)
    for (const std::string& line : lines)
      for (std::sregex_iterator it(line.begin(), line.end(), unit_id), end; it != end; ++it)
        ids.insert(std::stol(it->str()));
  for (auto& lines : turns)
    for (std::string& line : lines) {
      std::string ranked;
      std::size_t from = 0;
      for (std::sregex_iterator it(line.begin(), line.end(), unit_id), end; it != end; ++it) {
        ranked += line.substr(from, std::size_t(it->position()) - from);
        ranked += "#" + std::to_string(std::distance(ids.begin(), ids.find(std::stol(it->str()))));
        from = std::size_t(it->position() + it->length());
      }
      line = ranked + line.substr(from);
    }
}

// A play recorded with --record (the demo's ten commands taken round twelve
// turns) is a command file: played again from it, twice, each time in a
// process of its own and without the stage, it gives the same orders and
// the same save as the play that recorded it. A play that ends early, the
// battle decided, records only the turns it played.
TEST_F(BattleReplayRunTest, ARecordedPlayReplaysToTheSameOrdersAndSave)
{
  const program_run_t recorded = run("--seed 7 --turns 12 --record " + save("played.txt") + " --save " + save("a"));
  ASSERT_EQ(recorded.status, 0);
  const std::string record = bytes(save("played.txt"));
  EXPECT_EQ(std::count(record.begin(), record.end(), '\n'), 12) << record;
  EXPECT_TRUE(record.starts_with("move 6\nmove 6\n")) << record;
  const std::string demo = std::string(BATTLE_DEMO_DIR) + "/turn_demo.";
  const auto replay = [&](const std::string& out) {
    return run_program(std::string(GAME_BATTLE_REPLAY) + " --seed 7 --turns 12 --no-present --save " + save(out) + " " +
                       demo + "floor.txt " + demo + "units.json " + save("played.txt") + " 2>/dev/null");
  };
  for (const char* out : {"b", "c"}) {
    const program_run_t again = replay(out);
    ASSERT_EQ(again.status, 0) << out;
    EXPECT_EQ(again.out, recorded.out) << out;
    EXPECT_EQ(bytes(save(out)), bytes(save("a"))) << out;
  }

  const program_run_t fallen = run("--seed 5 --turns 100 --no-present --record " + save("fallen.txt"));
  ASSERT_EQ(fallen.status, 0);
  const std::string fallen_record = bytes(save("fallen.txt"));
  EXPECT_EQ(std::size_t(std::count(fallen_record.begin(), fallen_record.end(), '\n')), turns_of(fallen.out).size());
}

TEST_F(BattleReplayRunTest, EveryTurnPrintsOneListEndingInOneTurnEnd)
{
  const program_run_t r = run("--turns 6 --no-present");
  ASSERT_EQ(r.status, 0);
  const std::vector<std::vector<std::string>> turns = turns_of(r.out);
  ASSERT_EQ(turns.size(), 6u);
  for (const auto& orders : turns) {
    ASSERT_FALSE(orders.empty());
    EXPECT_TRUE(orders.back().starts_with("  turnend_t ")) << orders.back();
    EXPECT_EQ(
        std::count_if(orders.begin(), orders.end(), [](const std::string& l) { return l.starts_with("  turnend_t "); }),
        1);
  }
}

// Fifty turns on the demo floor with every order played on the stage: the
// floor objects strike at the turn ends, the enemies and valets fight, and
// through it all each turn ends once, no unit holds more HP than its
// maximum, and the battle saved at the end loads back into the same state.
// The party of each seed holds out for the fifty turns.
TEST_F(BattleReplayRunTest, FiftyTurnsOfFightingKeepTheBattleWhole)
{
  for (const char* seed : {"1", "2", "4"}) {
    SCOPED_TRACE(seed);
    const program_run_t r = run_program(
        command(std::string("--seed ") + seed + " --turns 50 --dump --save " + save("soak")) + " 2>" + save("log"));
    ASSERT_EQ(r.status, 0);
    const std::vector<std::vector<std::string>> turns = turns_of(r.out);
    ASSERT_EQ(turns.size(), 50u);
    std::size_t hp_changes = 0;
    for (const auto& orders : turns) {
      ASSERT_FALSE(orders.empty());
      EXPECT_TRUE(orders.back().starts_with("  turnend_t ")) << orders.back();
      EXPECT_EQ(std::count_if(orders.begin(), orders.end(),
                              [](const std::string& l) { return l.starts_with("  turnend_t "); }),
                1);
      hp_changes += std::size_t(std::count_if(orders.begin(), orders.end(),
                                              [](const std::string& l) { return l.starts_with("  change_hp_t "); }));
    }
    EXPECT_GT(hp_changes, 0u) << "turn-end HP changes were shown";
    const std::string log = bytes(save("log"));
    const std::regex hp(" HP:(-?[0-9]+)/([0-9]+)");
    std::size_t units = 0;
    for (std::sregex_iterator it(log.begin(), log.end(), hp), end; it != end; ++it, ++units)
      EXPECT_LE(std::stol((*it)[1].str()), std::stol((*it)[2].str())) << (*it)[0].str();
    EXPECT_GE(units, 4u) << log;
    // Fallen units leave gaps that a restore closes by numbering the units
    // afresh, so the state is compared by the dump, which names no ids.
    ASSERT_EQ(
        run_program(command("--turns 0 --no-present --dump --load " + save("soak")) + " 2>" + save("loaded")).status,
        0);
    const std::size_t dump = log.find("final\t");
    ASSERT_NE(dump, std::string::npos);
    EXPECT_EQ(bytes(save("loaded")), log.substr(dump));
  }
}

TEST_F(BattleReplayRunTest, TheDumpLogsTheFinalStateWithThePlayerFirst)
{
  const std::string demo = std::string(BATTLE_DEMO_DIR) + "/turn_demo.";
  const std::string files = demo + "floor.txt " + demo + "units.json " + demo + "commands.txt";
  // The log goes to standard error; the orders to standard output are dropped.
  const program_run_t r =
      run_program(std::string(GAME_BATTLE_REPLAY) + " --turns 3 --no-present --dump " + files + " 2>&1 >/dev/null");
  ASSERT_EQ(r.status, 0);
  const std::size_t state = r.out.find("final\t");
  ASSERT_NE(state, std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" turn:pc", state), std::string::npos);
  // Held items, then the units, then the floor objects, each block between rules.
  EXPECT_NE(r.out.find("-------------------------\r\n", state), std::string::npos) << r.out;
  std::istringstream dump(r.out.substr(state));
  std::vector<std::string> units;
  for (std::string line; std::getline(dump, line);)
    if (line.find(" Lv:") != std::string::npos) units.push_back(line);
  ASSERT_FALSE(units.empty());
  // The player comes first, with the party's values and money.
  EXPECT_NE(units.front().find(" MP:"), std::string::npos) << units.front();
  EXPECT_NE(units.front().find(" Money:"), std::string::npos) << units.front();
  EXPECT_EQ(std::count_if(units.begin(), units.end(), [](const std::string& l) { return l.find(" MP:") != l.npos; }),
            1);
  // Without the option nothing is dumped.
  EXPECT_EQ(run_program(std::string(GAME_BATTLE_REPLAY) + " --turns 3 --no-present " + files + " 2>&1 >/dev/null")
                .out.find("final\t"),
            std::string::npos);
}

// Presented on the window-less stage, a run builds no effects and logs
// none missing, and finds its figures' paths.
TEST_F(BattleReplayRunTest, APresentedRunLogsNoMissingEffects)
{
  const program_run_t r = run_program(command("--turns 3") + " 2>&1 >/dev/null");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.find("no effect catalogue"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("CreateFileName"), std::string::npos) << r.out;
}

// The demo's player beside one of its enemies: the plain attack runs the
// game's skill engine on the demo's own records and strikes the enemy the
// player faces, by the attack command or aimed toward it; aimed the other
// way it strikes nothing, since the attack reaches only the faced cell.
TEST_F(BattleReplayRunTest, ThePlayersAttackStrikesTheEnemyItFacesAndLowersItsHp)
{
  temp_folder::write(folder.path() / "units.json",
                     R"([{"race": 10, "x": 8, "y": 3, "side": "player", "facing": 2},
                        {"race": 3100, "x": 9, "y": 3, "side": "enemy", "facing": 6}])");
  temp_folder::write(folder.path() / "commands.txt", "attack\nskill 0x22000001 2\nskill 0x22000001 6\n");
  const program_run_t r =
      run_program(std::string(GAME_BATTLE_REPLAY) + " --turns 3 --no-present " + std::string(BATTLE_DEMO_DIR) +
                  "/turn_demo.floor.txt " + save("units.json") + " " + save("commands.txt") + " 2>/dev/null");
  ASSERT_EQ(r.status, 0);
  const std::vector<std::vector<std::string>> turns = turns_of(r.out);
  ASSERT_EQ(turns.size(), 3u);
  const std::regex strike(R"(  action_t user=(\d+) .* subjects=(\d+)\(hp (\d+)>(\d+)\))");
  long last_hp = -1;
  for (std::size_t turn = 0; turn < 2; ++turn) {
    const std::vector<std::string>& orders = turns[turn];
    ASSERT_FALSE(orders.empty());
    std::smatch m;
    ASSERT_TRUE(std::regex_match(orders.front(), m, strike)) << orders.front();
    EXPECT_NE(m[1].str(), m[2].str()) << "the player strikes the other unit";
    EXPECT_LT(std::stol(m[4].str()), std::stol(m[3].str())) << orders.front();
    if (last_hp >= 0) EXPECT_EQ(std::stol(m[3].str()), last_hp) << "the second strike starts where the first ended";
    last_hp = std::stol(m[4].str());
  }
  ASSERT_FALSE(turns[2].empty());
  EXPECT_NE(turns[2].front().find(" subjects=-"), std::string::npos) << turns[2].front();
}

// Venom Fang reaches the units around the user and carries its poison in
// an extra record: the bite lowers the enemy's HP and leaves it poisoned.
TEST_F(BattleReplayRunTest, VenomFangBitesTheEnemyBesideThePlayerAndPoisonsIt)
{
  temp_folder::write(folder.path() / "units.json",
                     R"([{"race": 10, "x": 8, "y": 3, "side": "player", "facing": 2},
                        {"race": 3100, "x": 9, "y": 3, "side": "enemy", "facing": 6}])");
  temp_folder::write(folder.path() / "commands.txt", "skill 0x22000002 2\n");
  const program_run_t r =
      run_program(std::string(GAME_BATTLE_REPLAY) + " --turns 1 --no-present --dump " + std::string(BATTLE_DEMO_DIR) +
                  "/turn_demo.floor.txt " + save("units.json") + " " + save("commands.txt") + " 2>&1");
  ASSERT_EQ(r.status, 0);
  std::smatch m;
  const std::regex bite(R"(  action_t user=(\d+) .* result=2 subjects=(\d+)\(hp (\d+)>(\d+)\))");
  ASSERT_TRUE(std::regex_search(r.out, m, bite)) << r.out;
  EXPECT_NE(m[1].str(), m[2].str()) << "the player bites the other unit";
  EXPECT_LT(std::stol(m[4].str()), std::stol(m[3].str()));
  std::string enemy;
  std::istringstream dump(r.out.substr(r.out.find("final\t")));
  for (std::string line; std::getline(dump, line);)
    if (line.find("Pos:(9,3)") != std::string::npos) enemy = line;
  EXPECT_NE(enemy.find(" condition:Poison"), std::string::npos) << r.out;
}

// A restore numbers the units afresh, so the start is one where no unit
// has fallen yet: its ids have no gap, and it saves again byte for byte.
TEST_F(BattleReplayRunTest, ALoadedSaveGoesOnTheSameWayEachTimeAndSavesAsItWasLoaded)
{
  ASSERT_EQ(run("--seed 4 --turns 4 --no-present --save " + save("start")).status, 0);
  const program_run_t first = run("--turns 5 --load " + save("start") + " --save " + save("a"));
  const program_run_t again = run("--turns 5 --no-present --load " + save("start") + " --save " + save("b"));
  ASSERT_EQ(first.status, 0);
  EXPECT_EQ(again.status, 0);
  EXPECT_NE(first.out.find("turn 5\n"), std::string::npos);
  EXPECT_EQ(first.out, again.out);
  EXPECT_EQ(bytes(save("a")), bytes(save("b")));

  ASSERT_EQ(run("--turns 0 --no-present --load " + save("start") + " --save " + save("same")).status, 0);
  EXPECT_EQ(bytes(save("same")), bytes(save("start"))) << "a battle loaded and saved again keeps its bytes";
}

TEST_F(BattleReplayRunTest, ABattleSavedHalfwayAndRestoredGoesOnAsTheStraightRun)
{
  // The demo's ten commands, so that the restored run starts the cycle
  // where the straight one stands at turn 101; the enemies strike, and
  // with this seed the party holds out past turn 200.
  const std::string commands = std::string(BATTLE_DEMO_DIR) + "/turn_demo.commands.txt";
  const std::string demo = std::string(BATTLE_DEMO_DIR) + "/turn_demo.";
  const auto replay = [&](const std::string& options) {
    return run_program(std::string(GAME_BATTLE_REPLAY) + " --no-present " + options + " " + demo + "floor.txt " + demo +
                       "units.json " + commands + " 2>/dev/null");
  };
  const program_run_t straight = replay("--seed 11 --turns 200 --save " + save("straight"));
  ASSERT_EQ(replay("--seed 11 --turns 100 --save " + save("half")).status, 0);
  const program_run_t restored = replay("--turns 100 --load " + save("half") + " --save " + save("restored"));
  ASSERT_EQ(straight.status, 0);
  ASSERT_EQ(restored.status, 0);

  const std::vector<std::vector<std::string>> whole = turns_of(straight.out);
  std::vector<std::vector<std::string>> second_half = turns_of(restored.out);
  ASSERT_EQ(whole.size(), 200u);
  ASSERT_EQ(second_half.size(), 100u);
  // A restored battle has a fresh stage, which its first view update tells
  // the markers' blind mode and the player's scope once more.
  std::erase_if(second_half[0], [](const std::string& line) {
    return line.starts_with("  marker_blind_t ") || line.starts_with("  scope_t ");
  });
  // A restore numbers the units afresh, in their saved order: once a unit
  // has left the battle the later ones move up. The halves are compared
  // with each unit named by its rank among the units they mention.
  std::vector<std::vector<std::string>> straight_half(whole.begin() + 100, whole.end());
  ranked_unit_ids(straight_half);
  ranked_unit_ids(second_half);
  for (std::size_t turn = 0; turn < 100; ++turn)
    ASSERT_EQ(second_half[turn], straight_half[turn]) << "turn " << 101 + turn;
  // The enemies are the units placed sixth to eighth.
  EXPECT_TRUE(std::regex_search(straight.out, std::regex("action_t user=5368709(18|19|20) .*result=[1-9]")))
      << "the enemies strike";
}

// Once the player falls the battle is decided: the run stops after that
// turn (the fallen player and the battle's own bogey gone from the map)
// and says so, its save holds neither, and a run loaded from it plays no
// turn.
TEST_F(BattleReplayRunTest, ThePlayersFallEndsTheRunAndItsSaveKeepsNeitherPlayerNorBogey)
{
  const auto logged = [&](const std::string& options) { return run_program(command(options) + " 2>" + save("log")); };
  const program_run_t fallen = logged("--seed 7 --turns 100 --no-present --save " + save("fallen"));
  ASSERT_EQ(fallen.status, 0);
  const std::vector<std::vector<std::string>> turns = turns_of(fallen.out);
  ASSERT_FALSE(turns.empty());
  ASSERT_LT(turns.size(), 100u) << "the player of seed 7 falls within 100 turns";
  EXPECT_TRUE(bytes(save("log"))
                  .ends_with("battle_replay: the battle is decided (result 3) before turn " +
                             std::to_string(turns.size() + 1) + "\n"))
      << bytes(save("log"));
  // The player, placed first, falls inside the strike that takes its last HP.
  const std::regex players_fall(R"(subjects=.*536870913\(hp -?[0-9]+>(0|-[0-9]+)\))");
  EXPECT_TRUE(std::any_of(turns.back().begin(), turns.back().end(), [&](const std::string& line) {
    return line.starts_with("  action_t ") && std::regex_search(line, players_fall);
  })) << "the last turn played is the one the player fell in";

  const program_run_t loaded = logged("--turns 5 --no-present --dump --load " + save("fallen"));
  ASSERT_EQ(loaded.status, 0);
  EXPECT_EQ(loaded.out, "") << "a decided battle plays no turn";
  const std::string log = bytes(save("log"));
  EXPECT_TRUE(log.starts_with("battle_replay: the battle is decided (result 3) before turn 1\n")) << log;
  EXPECT_NE(log.find("Imp Pos:"), std::string::npos) << "the dump lists the units left";
  EXPECT_EQ(log.find("Aki Pos:"), std::string::npos) << "the fallen player left the map";
  EXPECT_EQ(log.find("Ren Pos:"), std::string::npos) << "the bogey left with the player";
}

// The unit list's floor objects lie on the replayed floor: the player
// waiting on a floor object that strikes at each turn end loses HP there,
// and keeps it all without the object.
TEST_F(BattleReplayRunTest, TheListsFloorObjectsLieOnTheFloor)
{
  const std::string commands = save("wait.txt");
  temp_folder::write(commands, "wait\n");
  const auto player_line = [&](bool with_object) {
    const std::string units = save(with_object ? "on.json" : "off.json");
    temp_folder::write(units, std::string("[{\"race\": 10, \"x\": 2, \"y\": 3, \"side\": \"player\"}") +
                                  (with_object ? ", {\"race\": 1015, \"x\": 2, \"y\": 3, \"side\": \"object\"}" : "") +
                                  "]");
    const program_run_t r = run_program(std::string(GAME_BATTLE_REPLAY) + " --no-present --dump --turns 4 " +
                                        BATTLE_DEMO_DIR + "/turn_demo.floor.txt " + units + " " + commands + " 2>&1");
    EXPECT_EQ(r.status, 0);
    const std::size_t at = r.out.find(" HP:");
    return at == std::string::npos ? std::string() : r.out.substr(at, r.out.find(' ', at + 1) - at);
  };
  EXPECT_EQ(player_line(false), " HP:30/30");
  const std::string hurt = player_line(true);
  EXPECT_FALSE(hurt.empty());
  EXPECT_NE(hurt, " HP:30/30");
}

// The demo's form commands: the player turns the enemy beside it into the
// transformed body, then makes it large, small and disguised, and stops
// time. The enemy's conditions come and go with its turn ends, each change
// of body shown by one actor change; the time stop ends two turns later.
TEST_F(BattleReplayRunTest, TheFormCommandsChangeTheEnemysBodyAndTimeFlowsAgain)
{
  const std::string demo = std::string(BATTLE_DEMO_DIR) + "/turn_demo.";
  const std::string files = demo + "floor.txt " + demo + "units.json " + demo + "forms.txt";
  // The enemy on the cell east of the player, as the dump after `turns` shows it.
  const auto enemy_after = [&](int turns) {
    const program_run_t r = run_program(std::string(GAME_BATTLE_REPLAY) + " --no-present --dump --turns " +
                                        std::to_string(turns) + " " + files + " 2>&1 >/dev/null");
    EXPECT_EQ(r.status, 0);
    std::istringstream dump(r.out.substr(std::min(r.out.find("final\t"), r.out.size())));
    for (std::string line; std::getline(dump, line);)
      if (line.find(" Pos:(8,3),") != std::string::npos && line.find(" Lv:") != std::string::npos) return line;
    return std::string();
  };
  struct form_case {
    int turns;
    const char* conditions;  // null: none
    const char* hp;
  };
  const form_case cases[] = {
      {1, nullptr, " HP:100/100 "},
      {2, " condition:Transformed ", " HP:98/98 "},
      // The large form raises the maximum, and the HP by as much.
      {3, " condition:Transformed,Large ", " HP:106/108.05 "},
      {4, " condition:Large,Small ", nullptr},
      // Its end brings the HP down to the smaller maximum.
      {5, " condition:Small ", " HP:102/102 "},
      {6, " condition:Disguised ", nullptr},
      {10, nullptr, nullptr},
  };
  for (const form_case& c : cases) {
    const std::string line = enemy_after(c.turns);
    ASSERT_FALSE(line.empty()) << c.turns;
    if (c.conditions) {
      EXPECT_NE(line.find(c.conditions), std::string::npos) << line;
    } else {
      EXPECT_EQ(line.find(" condition:"), std::string::npos) << line;
    }
    if (c.hp) EXPECT_NE(line.find(c.hp), std::string::npos) << line;
  }

  const program_run_t r = run_program(std::string(GAME_BATTLE_REPLAY) + " --turns 10 " + files + " 2>/dev/null");
  ASSERT_EQ(r.status, 0);
  const std::vector<std::vector<std::string>> turns = turns_of(r.out);
  ASSERT_EQ(turns.size(), 10u);
  const auto count = [](const std::vector<std::string>& orders, const char* start) {
    return std::count_if(orders.begin(), orders.end(), [&](const std::string& l) { return l.starts_with(start); });
  };
  // The transformed body, the large form and the small form end in turns
  // 4, 5 and 6; the disguise names no other record, so its coming and going
  // leaves the actor as it is.
  for (std::size_t turn = 0; turn < turns.size(); ++turn)
    EXPECT_EQ(count(turns[turn], "  modify_actor_t "), turn >= 3 && turn <= 5 ? 1 : 0) << "turn " << turn + 1;
  for (std::size_t turn = 0; turn < turns.size(); ++turn)
    EXPECT_EQ(count(turns[turn], "  restore_the_world_t "), turn == 8 ? 1 : 0) << "turn " << turn + 1;
  const std::vector<std::string>& ninth = turns[8];
  const auto world = std::find_if(ninth.begin(), ninth.end(),
                                  [](const std::string& l) { return l.starts_with("  restore_the_world_t "); });
  ASSERT_NE(world, ninth.end());
  ASSERT_NE(world + 1, ninth.end());
  EXPECT_TRUE((world + 1)->starts_with("  log_t ")) << "the time stop's end is told in the log";
}

// The same play: while time stands still (turns 7 and 8) the enemies use
// no skill, though they strike the player in every turn before and after.
TEST_F(BattleReplayRunTest, WhileTimeStandsStillTheEnemiesUseNoSkill)
{
  const std::string demo = std::string(BATTLE_DEMO_DIR) + "/turn_demo.";
  const program_run_t r = run_program(std::string(GAME_BATTLE_REPLAY) + " --no-present --turns 10 " + demo +
                                      "floor.txt " + demo + "units.json " + demo + "forms.txt 2>/dev/null");
  ASSERT_EQ(r.status, 0);
  const std::vector<std::vector<std::string>> turns = turns_of(r.out);
  ASSERT_EQ(turns.size(), 10u);
  // The player's uses strike the enemy east of it; every other use is an
  // enemy's.
  const auto enemy_uses = [](const std::vector<std::string>& orders) {
    return std::count_if(orders.begin(), orders.end(), [](const std::string& l) {
      return l.starts_with("  action_t user=") && !l.starts_with("  action_t user=536870913 ");
    });
  };
  for (std::size_t turn = 5; turn < 9; ++turn)
    if (turn == 6 || turn == 7)
      EXPECT_EQ(enemy_uses(turns[turn]), 0) << "turn " << turn + 1;
    else
      EXPECT_GT(enemy_uses(turns[turn]), 0) << "turn " << turn + 1;
}

// The elf has the disguise in its skill list before its slash: facing the
// player, who only waits, it disguises the player now and then and strikes
// it at other times (seed 3: a disguise in the first turn, a slash in the
// third).
TEST_F(BattleReplayRunTest, TheElfChoosesItsDisguiseNowAndThenInsteadOfItsSlash)
{
  temp_folder::write(folder.path() / "units.json",
                     R"([{"race": 10, "x": 2, "y": 3, "side": "player", "facing": 2},
                        {"race": 3101, "x": 3, "y": 3, "side": "enemy", "facing": 6}])");
  temp_folder::write(folder.path() / "commands.txt", "wait\n");
  const auto play = [&](int turns, const char* redirect) {
    return run_program(std::string(GAME_BATTLE_REPLAY) + " --seed 3 --no-present --dump --turns " +
                       std::to_string(turns) + " " + std::string(BATTLE_DEMO_DIR) + "/turn_demo.floor.txt " +
                       save("units.json") + " " + save("commands.txt") + redirect);
  };
  const program_run_t first = play(1, " 2>&1 >/dev/null");
  ASSERT_EQ(first.status, 0);
  const std::string dump = first.out.substr(std::min(first.out.find("final\t"), first.out.size()));
  std::vector<std::string> disguised;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);)
    if (line.find(" condition:Disguised ") != std::string::npos) disguised.push_back(line);
  ASSERT_EQ(disguised.size(), 1u) << dump;
  EXPECT_TRUE(disguised.front().starts_with("Aki ")) << disguised.front();

  const program_run_t three = play(3, " 2>/dev/null");
  ASSERT_EQ(three.status, 0);
  const std::vector<std::vector<std::string>> turns = turns_of(three.out);
  ASSERT_EQ(turns.size(), 3u);
  const std::regex slash(R"(  action_t user=(\d+) .* subjects=(\d+)\(hp (\d+)>(\d+)\))");
  EXPECT_FALSE(std::any_of(turns[0].begin(), turns[0].end(), [&](const std::string& l) {
    return std::regex_match(l, slash);
  })) << "the disguise strikes no HP off";
  EXPECT_TRUE(std::any_of(turns[2].begin(), turns[2].end(), [&](const std::string& l) {
    return std::regex_match(l, slash);
  })) << "the third turn's choice is the slash";
}

// The player, the elf east of it and a valet east of the elf, who only wait.
class ElfBetweenPlayerAndValetTest : public BattleReplayRunTest {
 protected:
  void SetUp() override
  {
    temp_folder::write(folder.path() / "units.json",
                       R"([{"race": 10, "x": 2, "y": 3, "side": "player", "facing": 2},
                          {"race": 1002, "x": 4, "y": 3, "side": "valet", "facing": 6},
                          {"race": 3101, "x": 3, "y": 3, "side": "enemy", "facing": 6}])");
    temp_folder::write(folder.path() / "commands.txt", "wait\n");
  }
};

// The elf does not disguise the player again while the disguise holds: its
// next disguise (seed 25: turns 1 and 2) goes to the valet, though the
// player comes first in its order of preference. The valet never acts, yet
// its disguise runs down at every turn start, at the half pace of a valet:
// its two turns last until the seventh turn.
TEST_F(ElfBetweenPlayerAndValetTest, TheElfTurnsItsDisguiseFromTheDisguisedPlayerToTheValet)
{
  // The names of the units disguised after `turns`, as the dump shows them.
  const auto disguised_after = [&](int turns) {
    const program_run_t r =
        run_program(std::string(GAME_BATTLE_REPLAY) + " --seed 25 --no-present --dump --turns " +
                    std::to_string(turns) + " " + std::string(BATTLE_DEMO_DIR) + "/turn_demo.floor.txt " +
                    save("units.json") + " " + save("commands.txt") + " 2>&1 >/dev/null");
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> names;
    std::istringstream dump(r.out.substr(std::min(r.out.find("final\t"), r.out.size())));
    for (std::string line; std::getline(dump, line);)
      if (line.find(" condition:Disguised ") != std::string::npos) names.push_back(line.substr(0, line.find(' ')));
    return names;
  };
  EXPECT_EQ(disguised_after(1), std::vector<std::string>{"Aki"});
  EXPECT_EQ(disguised_after(2), (std::vector<std::string>{"Aki", "Kit"}));
  EXPECT_EQ(disguised_after(6), std::vector<std::string>{"Kit"});
  EXPECT_EQ(disguised_after(7), std::vector<std::string>{});
}

// The same play without the game's verdicts: nothing tells the elf that the
// player already passes for another, so its second disguise goes to the
// player again. Up to that choice the two runs print the same orders.
TEST_F(ElfBetweenPlayerAndValetTest, WithoutTheVerdictsTheSecondDisguiseGoesToThePlayerAgain)
{
  const auto play = [&](const char* options) {
    const program_run_t r = run_program(std::string(GAME_BATTLE_REPLAY) + " --seed 25 --no-present --turns 2 " +
                                        options + std::string(BATTLE_DEMO_DIR) + "/turn_demo.floor.txt " +
                                        save("units.json") + " " + save("commands.txt") + " 2>/dev/null");
    EXPECT_EQ(r.status, 0);
    return turns_of(r.out);
  };
  const std::vector<std::vector<std::string>> judged = play("");
  const std::vector<std::vector<std::string>> unjudged = play("--null-verdicts ");
  ASSERT_EQ(judged.size(), 2u);
  ASSERT_EQ(unjudged.size(), 2u);
  EXPECT_EQ(judged[0], unjudged[0]);
  // The elf's use of the second turn: the same orders before it, its
  // subject the valet (536870914) with the verdicts, the player without.
  const auto elfs_use = [](const std::vector<std::string>& orders) {
    return std::find_if(orders.begin(), orders.end(),
                        [](const std::string& l) { return l.starts_with("  action_t user=536870915 "); });
  };
  const auto judged_use = elfs_use(judged[1]);
  const auto unjudged_use = elfs_use(unjudged[1]);
  ASSERT_NE(judged_use, judged[1].end());
  ASSERT_NE(unjudged_use, unjudged[1].end());
  EXPECT_TRUE(std::equal(judged[1].begin(), judged_use, unjudged[1].begin(), unjudged_use));
  EXPECT_TRUE(judged_use->ends_with(" result=2 subjects=536870914")) << *judged_use;
  EXPECT_TRUE(unjudged_use->ends_with(" result=2 subjects=536870913")) << *unjudged_use;
}

TEST_F(BattleReplayRunTest, BadInputIsRefusedWithAStatus)
{
  temp_folder::write(folder.path() / "junk", "not a save");
  temp_folder::write(folder.path() / "bad.txt", "move 2\nfly 3\n");
  const std::string demo = std::string(BATTLE_DEMO_DIR) + "/turn_demo.";
  struct bad_case {
    std::string command_line;
    int status;
  };
  const bad_case cases[] = {
      {command("--load " + save("junk")), 1},
      {command("--load " + save("none")), 1},
      {std::string(GAME_BATTLE_REPLAY) + " " + demo + "floor.txt " + demo + "units.json " + save("bad.txt"), 1},
      {std::string(GAME_BATTLE_REPLAY) + " " + demo + "floor.txt " + demo + "units.json " + save("none.txt"), 1},
      {command("--turns -1"), 2},
      {command("--seed x"), 2},
      {command("--fast"), 2},
      {std::string(GAME_BATTLE_REPLAY) + " " + demo + "floor.txt", 2},
  };
  for (const bad_case& c : cases)
    EXPECT_EQ(run_program(c.command_line + " 2>/dev/null").status, c.status) << c.command_line;
}

// The largest resident size of the tool's run, in kilobytes.
long peak_kilobytes(const std::string& command_line)
{
  const pid_t child = ::fork();
  if (child == 0) {
    ::execl("/bin/sh", "sh", "-c", (command_line + " >/dev/null 2>&1").c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return usage.ru_maxrss;
}

TEST_F(BattleReplayRunTest, AThousandTurnsStayBoundedInMemory)
{
  // Freed blocks are handed back at once, so that only what the turns keep
  // shows in the peak.
  const std::string quiet = "ASAN_OPTIONS=quarantine_size_mb=0:$ASAN_OPTIONS ";
  // The demo's party starves after some two hundred turns, which decides
  // the battle and ends the run; seed 1 holds out that long.
  const long short_run = peak_kilobytes(quiet + command("--seed 1 --turns 50 --no-present"));
  const long long_run = peak_kilobytes(quiet + command("--seed 1 --turns 1000 --no-present"));
  ASSERT_GT(short_run, 0);
  ASSERT_GT(long_run, 0);
  EXPECT_LT(long_run - short_run, 16 * 1024) << "kilobytes: " << short_run << " then " << long_run;
}

}  // namespace

// Surrounding the user with the floor's summon list: which races come, where
// they stand, at what level, and when the AI may use the skill.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "battle/logic/actions/summon_world.h"
#include "battle/logic/actions/call_actions.h"
#include "battle/system/distributer.h"
#include "game_data/game_mode.h"
#include "game_data/records/floor_records.h"
#include "game_data/store/value_tables.h"

namespace {

using namespace tobiro::battle::logic;
using namespace battle_kit;
using tobiro::horizontal_t;

// An id without a race record, so a list entry naming it has to be dropped.
constexpr int race_unknown = 9999;
// One past the last direction. Directions run from 0 to 7 clockwise, with 0 towards smaller y and
// 2 towards larger x.
constexpr int no_facing = 8;

class SurroundingSummon : public SummonFixture {
 protected:
  // The game mode is global, so a restricted mode set by the AI test would otherwise reach later
  // tests.
  void TearDown() override
  {
    tobiro::data::reset_game_mode();
    SummonFixture::TearDown();
  }

  // The current floor with the races as its summon list, the rest 0.
  void floor_list(tobiro::battle::system_t& system, const std::vector<float>& races)
  {
    // Clearing first leaves 0 in the entries the list does not fill. Race ids are stored as
    // floats, and weights has 16 places, so races may not be longer than that.
    floor = {};
    floor.id = 9;
    for (std::size_t i = 0; i < races.size(); ++i) floor.weights[i] = races[i];
    system.strata.floor_state_for_change().record = &floor;
  }

  // The floor's random races: hornets only.
  static void hornets_roam(tobiro::battle::system_t& system)
  {
    // With a single entry the pick can only give hornets, so they show that the fallback was used.
    auto& races = system.population.race_distributer();
    races.entries = {{1.0, race_hornet}};
    races.pick();
  }

  // Both values are the opposite of what a counted use leaves, which is a counter of 1 and a
  // cleared flag, so either change can be seen.
  static void fresh_dungeon()
  {
    auto& dungeon = tobiro::data::dungeon_section_for_change();
    dungeon.floor_counter = 0;
    dungeon.floor_flag = true;
  }

  // The units the use made, in the order made.
  static std::vector<std::shared_ptr<tobiro::battle::unit_t>> newcomers(tobiro::battle::system_t& system,
                                                                        const std::vector<int>& present)
  {
    std::vector<std::shared_ptr<tobiro::battle::unit_t>> out;
    for (const auto& [id, u] : system.registry.units())
      if (std::find(present.begin(), present.end(), id) == present.end()) out.push_back(u);
    return out;
  }

  static std::map<int, int> by_race(const std::vector<std::shared_ptr<tobiro::battle::unit_t>>& units)
  {
    std::map<int, int> out;
    for (const auto& u : units) ++out[u->record->id];
    return out;
  }

  // The system's floor state keeps a pointer to this record, so it is a member and not a local of
  // floor_list.
  tobiro::info::floorinf_t floor{};
};

TEST_F(SurroundingSummon, TheRacesComeFromTheFloorsListElseFromItsRandomRaces)
{
  struct case_t {
    const char* what;
    bool has_floor;
    std::vector<float> list;
    int take;
    int count;
    bool roaming;
    std::map<int, int> came;
  };
  const std::vector<float> sixteen_gnomes(16, float(race_gnome));
  // A take of 30 is cut to 16, and the races repeat until 20 units stand. 441.75 is cut to 441, an
  // elf. NaN and 3e9 cannot be converted to int with a defined result; with either in second
  // place, even the elf before it does not come and the roaming race does.
  const case_t cases[] = {
      {"at most the 16 entries", true, sixteen_gnomes, 30, 20, false, {{race_gnome, 20}}},
      {"races without a record dropped", true, {race_unknown, race_elf + 0.75f}, 2, 3, false, {{race_elf, 3}}},
      {"only the first entries", true, {race_gnome, race_elf}, 1, 2, false, {{race_gnome, 2}}},
      {"no entry with a record", true, {race_unknown, 0.0f}, 2, 2, true, {{race_hornet, 2}}},
      {"none taken", true, {race_elf}, 0, 2, true, {{race_hornet, 2}}},
      {"an entry that is no number", true, {race_elf, std::nanf("")}, 1, 2, true, {{race_hornet, 2}}},
      {"an entry beyond the ids", true, {race_elf, 3e9f}, 1, 2, true, {{race_hornet, 2}}},
      {"no floor record", false, {}, 0, 2, true, {{race_hornet, 2}}},
      {"nothing at all", false, {}, 0, 2, false, {}},
  };
  for (const case_t& c : cases) {
    // The dungeon section outlives each round's room, so the counter would otherwise go on from
    // the round before.
    fresh_dungeon();
    auto& system = room(20, 14);
    if (c.has_floor) floor_list(system, c.list);
    // The four bytes after the list read as a float would name an elf.
    const float elf = float(race_elf);
    // A read past the sixteenth entry would bring an elf among the gnomes of the first case. This
    // comes after floor_list, which clears the whole record.
    std::memcpy(&floor.flags, &elf, sizeof elf);
    if (c.roaming) hornets_roam(system);
    const auto caller = put_npc(system, {9, 6}, 0x100);
    const auto run = use_of(effect(73, c.count, c.take), caller, {caller});
    EXPECT_EQ(by_race(newcomers(system, {caller->id})), c.came) << c.what;
    EXPECT_EQ(run->order.suborders.empty(), c.came.empty()) << c.what;
    const auto& dungeon = tobiro::data::dungeon_section_get();
    EXPECT_EQ(dungeon.floor_counter, 1) << c.what << ": counted whatever came";
    EXPECT_FALSE(dungeon.floor_flag) << c.what;
  }
}

TEST_F(SurroundingSummon, TheListsOrderDoesNotChangeWhoStandsWhere)
{
  std::map<std::pair<int, int>, int> first;
  tobiro::Xorshift::xorshift_t<64> seed;
  for (const std::vector<float>& list :
       {std::vector<float>{race_sylph, race_gnome, race_elf}, std::vector<float>{race_elf, race_sylph, race_gnome}}) {
    auto& system = room(20, 14);
    floor_list(system, list);
    const auto caller = put_npc(system, {9, 6}, 0x100);
    // The two callers are different units with their own random state. The first one's state is
    // saved before its use draws from it and given to the second, so that only the list order
    // differs. first stays empty until the end of round one, which tells the rounds apart.
    if (first.empty())
      seed = caller->ai_memory().rng2;
    else
      caller->ai_memory().rng2 = seed;
    use_of(effect(73, 3, 3), caller, {caller});
    const auto units = newcomers(system, {caller->id});
    EXPECT_EQ(by_race(units), (std::map<int, int>{{race_elf, 1}, {race_gnome, 1}, {race_sylph, 1}}))
        << "each race once before any comes again";
    // Keyed by cell, so equality means that the same race stands on the same spot, not just that
    // the same cells are taken.
    std::map<std::pair<int, int>, int> placed;
    for (const auto& u : units) placed[{u->cell.x, u->cell.y}] = u->record->id;
    if (first.empty())
      first = placed;
    else
      EXPECT_EQ(placed, first);
  }
}

TEST_F(SurroundingSummon, TheRingStartsAheadOfTheUserAndTheNewcomersFaceAway)
{
  struct spot_t {
    horizontal_t<int> cell;
    int dir;
  };
  struct case_t {
    int facing;
    std::vector<spot_t> spots;
  };
  // The caller stands at 6,5. Facing 4, the first newcomer takes 6,6 straight ahead, the next 7,6
  // and the third 5,6, one to each side. Each looks away from the caller, so the one at 7,6 has
  // direction 3. Without a valid facing the ring starts at direction 7 and goes on to 0.
  const case_t cases[] = {
      {4, {{{6, 6}, 4}, {{7, 6}, 3}, {{5, 6}, 5}}},
      {0, {{{6, 4}, 0}}},
      {2, {{{7, 5}, 2}, {{7, 4}, 1}}},
      {no_facing, {{{5, 4}, 7}, {{6, 4}, 0}}},
  };
  for (const case_t& c : cases) {
    auto& system = room();
    floor_list(system, {race_elf});
    const auto caller = put_npc(system, {6, 5}, 0x100);
    caller->dir = c.facing;
    // The count equals the number of expected spots, so the single race in the list repeats to
    // fill them. The condition id in int_params[2] must be found on each newcomer.
    use_of(effect(73, int(c.spots.size()), 1, 3, condition_joined_id, INT_MIN), caller, {caller});
    const auto units = newcomers(system, {caller->id});
    ASSERT_EQ(units.size(), c.spots.size()) << c.facing;
    for (std::size_t i = 0; i < units.size(); ++i) {
      EXPECT_EQ(units[i]->cell.x, c.spots[i].cell.x) << c.facing << " #" << i;
      EXPECT_EQ(units[i]->cell.y, c.spots[i].cell.y) << c.facing << " #" << i;
      EXPECT_EQ(units[i]->dir, c.spots[i].dir) << c.facing << " #" << i;
      // The registry hands out the base unit type, so the cast is needed to ask for conditions.
      EXPECT_TRUE(
          std::dynamic_pointer_cast<tobiro::battle::unit::unit_t>(units[i])->has_condition(condition_joined_id));
    }
  }
}

TEST_F(SurroundingSummon, NewcomersTakeTheUsersLevelLessTheFloorsOffset)
{
  tobiro::info::difficultyinf_t difficulty{};
  // The second number of a step is the offset taken from the user's level: steps1 serves the 0x100
  // user and steps2 the 0x300 one.
  difficulty.steps1[0] = {5, 4};
  difficulty.steps2[0] = {5, 7};
  struct case_t {
    int level;
    std::uint32_t word;
    int expected;
  };
  // At floor level 3 the offsets are 4 and 7, so 12 becomes 8 or 5. 3 less 4 would be -1, and the
  // level is held at 1.
  for (const case_t c : {case_t{12, 0x100, 8}, {12, 0x300, 5}, {3, 0x100, 1}}) {
    auto& system = room();
    // The system gets a pointer, so the difficulty is declared outside the loop and outlives each
    // round's use of it.
    system.set_difficulty(&difficulty);
    system.strata.floor_state_for_change().level = 3;
    floor_list(system, {race_elf});
    const auto caller = put_npc(system, {6, 5}, c.word);
    caller->level_value = c.level;
    use_of(effect(73, 1, 1), caller, {caller});
    const auto units = newcomers(system, {caller->id});
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<tobiro::battle::unit::unit_t>(units.front())->level(), c.expected)
        << c.level << " " << std::hex << c.word;
  }
}

TEST_F(SurroundingSummon, ThePlayerSummonsNobodyAndLeavesTheDungeonAsItWas)
{
  // For other users the counter rises even when nobody comes. Here it stays 0 and the flag stays
  // set, so the player is turned away before the counting.
  fresh_dungeon();
  auto& system = room();
  floor_list(system, {race_elf});
  const auto player = place_player(system, {6, 5});
  const auto run = use_of(effect(73, 2, 1), player, {player});
  EXPECT_TRUE(newcomers(system, {player->id}).empty());
  EXPECT_TRUE(run->order.suborders.empty());
  EXPECT_EQ(tobiro::data::dungeon_section_get().floor_counter, 0);
  EXPECT_TRUE(tobiro::data::dungeon_section_get().floor_flag);
}

TEST_F(SurroundingSummon, TheAiUsesItOnlyWhenHurtByItsChance)
{
  struct case_t {
    const char* what;
    double hp_share;
    float mid_chance;
    float low_chance;
    bool marked;
    bool restricted;
    int answer;
  };
  // Answer 0 means use and 2 means do not. At 0.2 of full HP low_chance decides, at 0.5 mid_chance
  // does. In the unmarked low and middle rows that refuse, the other chance is 1, so reading the
  // wrong one would give 0. Values above 1 act as 1 and those below 0 as 0.
  const case_t cases[] = {
      {"low HP, sure", 0.2, 0.0f, 1.0f, false, false, 0},
      {"low HP, above one", 0.2, 0.0f, 1.5f, false, false, 0},
      {"low HP, never", 0.2, 1.0f, 0.0f, false, false, 2},
      {"low HP, below zero", 0.2, 1.0f, -0.5f, false, false, 2},
      {"middle HP takes the other chance", 0.5, 1.0f, 0.0f, false, false, 0},
      {"middle HP, never", 0.5, 0.0f, 1.0f, false, false, 2},
      {"summon mark set", 0.2, 1.0f, 1.0f, true, false, 2},
      {"restricted floor", 0.2, 1.0f, 1.0f, false, true, 2},
  };
  for (const case_t& c : cases) {
    auto& system = room();
    const auto user = put_npc(system, {8, 6}, 0x100, race_hornet);
    user->hp_value = user->max_hp() * c.hp_share;
    fresh_dungeon();
    // Has to come after fresh_dungeon, which sets the flag and would make the check refuse in each
    // case.
    tobiro::data::dungeon_section_for_change().floor_flag = c.marked;
    if (c.restricted)
      tobiro::data::set_game_mode(0, 0, 0, 1);
    else
      tobiro::data::reset_game_mode();
    // Reading the generator before and after shows whether the check drew a number, which would
    // shift the AI's later choices.
    const auto rng3 = user->ai_memory().rng3.value();
    EXPECT_EQ(y_summon_check(*user, *user, effect(73, 4, 16, 3, 0, 0, c.mid_chance, c.low_chance), 0), c.answer)
        << c.what;
    EXPECT_EQ(user->ai_memory().rng3.value(), rng3) << c.what << ": sure answers draw nothing";
  }
}

class SurroundingReplay : public SurroundingSummon {
 protected:
  // Builds the same world from nothing for a seed: stored data first, then the serial, the seeds,
  // the room and its units. The caller is placed after the player in both runs, so it gets the
  // same serial and with it the same AI memory.
  std::vector<std::string> replay(std::uint32_t seed)
  {
    tobiro::data::reset_all();
    serial = 1;  // the caller's AI memory is seeded from its serial
    for (std::uint32_t i = 0; i < 4; ++i) tobiro::data::set_integer_value(8 + i, static_cast<std::int32_t>(seed + i));
    auto& system = room(20, 14);
    floor_list(system, {race_elf, race_gnome, race_sylph});
    place_player(system, {3, 3});
    const auto caller = put_npc(system, {9, 7}, 0x100);
    caller->dir = 3;
    // Five are asked for from three races, so the text also covers how races repeat.
    std::vector<std::string> text =
        tobiro::battle::act::describe_order(use_of(effect(73, 5, 3), caller, {caller})->order);
    for (const auto& [id, unit] : system.registry.units())
      text.push_back(std::to_string(unit->record->id) + " at " + std::to_string(unit->cell.x) + "," +
                     std::to_string(unit->cell.y) + " facing " + std::to_string(unit->dir));
    return text;
  }
};

TEST_F(SurroundingReplay, TheSameSeedGivesTheSameText)
{
  const std::vector<std::string> first = replay(33);
  EXPECT_EQ(replay(33), first);
  // The player, the caller and five newcomers make 7 unit lines, so more than 7 also needs at
  // least one line from the order.
  EXPECT_GT(first.size(), 7u) << "five came";
}

}  // namespace

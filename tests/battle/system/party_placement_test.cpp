// The party put on a built floor: where the player stands and faces, the
// party HP it carries over, the greetings, the bogey that changes with the
// player and the valets lined up behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "battle/kit/scripted_battle_fixture.h"
#include "battle/unit/unit_world.h"
#include "battle/system/battle_script_functions.h"
#include "game_data/floor/floor_script_functions.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/player_passives.h"
#include "platform/clock.h"
#include "support/script_api_install.h"

namespace tobiro::battle {
namespace {

using namespace battle_kit;

double clock_now = 0.0;
double test_clock() { return clock_now; }

// Stand-in units for the placement: players with the HP a test gives
// them, valets known by their race, and the bogey, each with its flag bytes.
struct hp_maker_t : null_unit_maker_t {
  // Fills in what the makers below share. The id comes from the registry's counter, which moves on
  // by one, so no two units of a battle get the same id. The unit is only returned here, not added
  // to the registry.
  std::shared_ptr<stand_in_unit_t> stand_in(system_t& system, const info::unitinf_t& record, horizontal_t<int> cell,
                                            std::int32_t dir, std::int32_t type)
  {
    auto unit = std::make_shared<stand_in_unit_t>();
    unit->system = &system;
    unit->id = unit->second_id = system.registry.id_counter()++;
    unit->record = unit->current_record = &record;
    unit->cell = cell;
    unit->dir = dir;
    unit->type = type;
    // The flag bytes are the type word's low bytes, as on the real units.
    unit->flags[0] = static_cast<std::uint8_t>(unit->type_word());
    // Bits 8 to 15 of the type word: a word of 0x0102 gives 0x02 in the first byte and 0x01 in
    // this one.
    unit->flags[1] = static_cast<std::uint8_t>(unit->type_word() >> 8);
    return unit;
  }
  std::shared_ptr<unit_t> make_player(system_t& system, const info::unitinf_t& record, horizontal_t<int> cell,
                                      std::int32_t dir, const unit_t*) override
  {
    auto unit = stand_in(system, record, cell, dir, unit_type_player);
    // The HP is read when the unit is made, so a test has to set next_hp before it places the
    // player.
    unit->hp_value = next_hp;
    return unit;
  }
  std::shared_ptr<unit_t> make_valet(system_t& system, const info::unitinf_t& record, horizontal_t<int> cell,
                                     std::int32_t dir, std::int32_t, std::uint32_t order) override
  {
    auto unit = stand_in(system, record, cell, dir, unit_type_valet);
    // Replaces the running id set by stand_in with the race, so that the tests can look a valet up
    // by its race.
    unit->second_id = record.id;
    // The placement order goes into the key, which is what the valet test compares.
    unit->key.order = order;
    return unit;
  }
  std::shared_ptr<unit_t> make_bogey(system_t& system, const info::unitinf_t& record, horizontal_t<int> cell,
                                     std::int32_t dir) override
  {
    return stand_in(system, record, cell, dir, unit_type_bogey);
  }
  double next_hp = 50.0;
};

class PartyPlacementTest : public ScriptedBattleFixture {
 protected:
  static void SetUpTestSuite()
  {
    ProvideBattleScriptFunctions();
    ProvideFloorScriptFunctions();
    install_script_api();
  }
  void SetUp() override
  {
    // The condition records the floor-entry skill names.
    install_unit_world();
    ScriptedBattleFixture::SetUp();
    // install() returns the maker it replaces, which TearDown needs to put back.
    previous_maker_ = &unit_maker().install(maker_);
    data::player_section_get().insert(race_player);
    // _BTL_SetPlayer takes no race, so the player comes from value 0, and that race must also be
    // in the player section.
    data::set_integer_value(0, race_player);
    SetPreciseTimeSource(test_clock);
  }
  // Undoes the installs before the base fixture tears down. maker_ is a member, so leaving it
  // installed would keep a reference to an object that dies with the test.
  void TearDown() override
  {
    SetPreciseTimeSource(nullptr);
    unit_maker().install(*previous_maker_);
    ScriptedBattleFixture::TearDown();
  }

  // A battle on one room of w × h open cells.
  system_t& room_battle(std::int32_t w = 6, std::int32_t h = 6)
  {
    system_t& system = open_battle();
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE(system.strata.load_fixed_stratum(w, h, "cave", 2, false));
    // Drops the lines written while the floor was built, so tests see only what their own calls
    // log.
    log->lines.clear();
    return system;
  }

  // Picks the log lines that contain the text, in logged order, so a test can check one kind of
  // event without listing the others.
  std::vector<std::string> lines_with(const std::string& part)
  {
    std::vector<std::string> out;
    for (const std::string& line : log->lines)
      if (line.find(part) != std::string::npos) out.push_back(line);
    return out;
  }

  hp_maker_t maker_;
  unit_maker_t* previous_maker_ = nullptr;
};

TEST_F(PartyPlacementTest, ThePlayerStandsWhereTheScriptSaysOrInARoomCentreFacingSouth)
{
  struct place_case {
    const char* call;
    horizontal_t<int> cell;
    std::int32_t dir;
  };
  // The one room's rectangle is the whole 10 × 11 grid of a 6 × 6 room.
  const place_case cases[] = {
      {"_BTL_SetPlayer(0, 0, 2)", {2, 2}, 2},
      {"_BTL_SetPlayer(3, 1, -1)", {5, 3}, 4},
      {"_BTL_SetPlayer(2^40, 1, -1)", {5, 3}, 4},
      {"_BTL_SetPlayer(2^40, -2^40, 7)", {5, 5}, 7},
  };
  // The script counts cells from the room's open part, two cells in from the grid's edge, so 0,0
  // is cell 2,2. Each coordinate that is far out of range is replaced by the centre on its own:
  // 2^40 with 1 gives 5,3, and both out of range give 5,5. A direction of -1 becomes 4.
  for (const place_case& c : cases) {
    system_t& system = room_battle();
    EXPECT_EQ(run(std::string("return ") + c.call), "true") << c.call;
    const std::shared_ptr<unit_t> player = system.player_unit();
    ASSERT_NE(player, nullptr) << c.call;
    EXPECT_EQ(player->cell, c.cell) << c.call;
    EXPECT_EQ(player->dir, c.dir) << c.call;
    // The entry cell is one number, x plus y times the grid width of 10: cell 5,3 is 35.
    EXPECT_EQ(system.party.entry_cell(), c.cell.x + c.cell.y * 10) << c.call;
    // The getters answer in the script's own coordinates, so the offset of 2 is taken off again.
    EXPECT_EQ(run("return BTL_GetPlayerX(), BTL_GetPlayerZ(), BTL_GetPlayerDir()"),
              std::to_string(c.cell.x - 2) + "," + std::to_string(c.cell.y - 2) + "," + std::to_string(c.dir));
    battle_release();
  }
}

TEST_F(PartyPlacementTest, WithoutAFloorOrAPartyTheScriptGetsFalse)
{
  EXPECT_EQ(run("return _BTL_SetPlayer(0, 0, 0)"), "false") << "no battle";
  system_t& system = open_battle();
  EXPECT_EQ(run("return _BTL_SetPlayer(-2^40, 0, 0)"), "false") << "no floor: no room to draw";
  EXPECT_EQ(system.player_unit(), nullptr);
  battle_release();

  room_battle();
  // 77 is not in the party. The placement falls back to the first member and also writes that
  // member to value 0.
  data::set_integer_value(0, 77);
  EXPECT_EQ(run("return _BTL_SetPlayer(0, 0, 0)"), "true") << "the first of the party stands in";
  EXPECT_EQ(data::get_integer_value(0), race_player);
  data::player_section_get().clear();
  data::set_integer_value(0, 77);
  EXPECT_EQ(run("return _BTL_SetPlayer(0, 0, 0)"), "false") << "an empty party";
  // A failed placement with an empty party does not leave the unknown 77 behind but clears the
  // value to 0.
  EXPECT_EQ(data::get_integer_value(0), 0);
}

TEST_F(PartyPlacementTest, ThePartyHpIsTheLowerOfTheOldAndNewPlayersAndAtLeastOne)
{
  struct hp_case {
    double previous;  // negative: no previous player
    double next;
    double expected;
  };
  // The lower HP wins and is then raised to at least 1: 80 and 0.2 give 0.2, which becomes 1. With
  // no previous player the new one's HP is taken as it is.
  const hp_case cases[] = {{30.0, 50.0, 30.0}, {0.5, 50.0, 1.0}, {-1.0, 50.0, 50.0}, {80.0, 0.2, 1.0}};
  for (const hp_case& c : cases) {
    system_t& system = room_battle();
    // A negative value skips the first placement, so the battle has no player to compare with.
    if (c.previous >= 0.0) {
      maker_.next_hp = c.previous;
      ASSERT_NE(system.party.place_player_unit(race_player, {3, 3}, 4, 5), nullptr);
    }
    maker_.next_hp = c.next;
    // The second player has another record, so value 0 below must change to it as well.
    const auto player = system.party.place_player_unit(race_valet, {3, 3}, 4, 5);
    ASSERT_NE(player, nullptr);
    EXPECT_DOUBLE_EQ(data::status_section_get().hp, c.expected) << c.previous << " -> " << c.next;
    EXPECT_EQ(system.player_unit(), player);
    EXPECT_EQ(std::count_if(system.registry.units().begin(), system.registry.units().end(),
                            [](const auto& e) { return e.second->leader(); }),
              1)
        << "the replaced player is dropped";
    EXPECT_EQ(data::get_integer_value(0), race_valet);
    battle_release();
  }
}

TEST_F(PartyPlacementTest, GreetingsWaitFiveSecondsForTheSameCharacterAndThreeForAnother)
{
  system_t& system = room_battle();
  struct greeting_step {
    double time;
    int record;
    std::int32_t mode;
    bool speaks;
  };
  // At 104 only 4 seconds have passed for the same character, at 105.5 it is 5.5. Another
  // character is silent 1.5 seconds later and speaks after 3.1. A silent placement does not
  // restart the wait: counted from 104, the one at 105.5 would be too early. At 120 the wait is
  // long over, so it is mode 5 that keeps the greeter silent.
  const greeting_step steps[] = {
      {100.0, race_actor, 0, true},    {104.0, race_actor, 2, false},  {105.5, race_actor, 0, true},
      {107.0, race_greeter, 0, false}, {108.6, race_greeter, 0, true}, {120.0, race_greeter, 5, false},
      {130.0, race_player, 0, false},  // its record does not greet
  };
  for (const greeting_step& s : steps) {
    clock_now = s.time;
    // Cleared on each step so that the count below covers one placement.
    log->lines.clear();
    ASSERT_NE(system.party.place_player_unit(s.record, {3, 3}, 4, s.mode), nullptr);
    EXPECT_EQ(lines_with("speak ").size(), s.speaks ? 1u : 0u) << s.time;
  }
}

TEST_F(PartyPlacementTest, TheBogeyChangesBetweenItsTwoFormsWithThePlayer)
{
  system_t& system = room_battle();
  ASSERT_NE(system.party.place_player_unit(race_player, {3, 3}, 4, 5), nullptr);
  system.party.make_bogey(10);
  ASSERT_NE(system.party.bogey(), nullptr);
  // The bogey starts as 10, so three placements give 20, 10 and 20, even though the player's race
  // stays the same.
  for (const int expected : {20, 10, 20}) {
    // Both ids are noted before the placement, because it replaces the player and the bogey with
    // new units.
    const std::int32_t old_id = system.party.bogey()->id;
    const std::int32_t old_player = system.player_unit_id();
    log->lines.clear();
    ASSERT_NE(system.party.place_player_unit(race_player, {3, 3}, 4, 5), nullptr);
    ASSERT_NE(system.party.bogey(), nullptr);
    EXPECT_EQ(system.party.bogey()->record->id, expected);
    EXPECT_EQ(system.registry.units().count(old_id), 0u);
    // The registry and the party must share the same bogey; a party pointer to the old unit would
    // miss this entry.
    EXPECT_EQ(system.registry.units().at(system.party.bogey()->id), system.party.bogey());
    EXPECT_EQ(lines_with("erase actor"), (std::vector<std::string>{"erase actor " + std::to_string(old_id),
                                                                   "erase actor " + std::to_string(old_player)}))
        << "the bogey, then the replaced player";
  }
}

TEST_F(PartyPlacementTest, ValetsLineUpBehindThePlayerEachOnce)
{
  system_t& system = room_battle();
  // race_valet is both in the valet section and on the active list, while race_enemy is only on
  // the list. That is why the first goes into the first pass and the other into the second.
  data::valet_section_for_change()[race_valet] = {};
  data::game_data_store().avalet.for_change() = {race_valet, race_enemy};
  // Facing 6, the player has larger x behind it, so the line runs from 3,3 to 4,3 and 5,3.
  const party_t::party_placement_t placed = system.party.set_player(race_player, {3, 3}, 6);
  ASSERT_TRUE(placed.success);
  EXPECT_EQ(placed.first_pass, (std::set<std::int32_t>{race_valet}));
  EXPECT_EQ(placed.second_pass, (std::set<std::int32_t>{race_enemy}));
  ASSERT_TRUE(system.unit_exists(race_valet, false));
  ASSERT_TRUE(system.unit_exists(race_enemy, false));
  const auto first = system.find_unit(race_valet, false);
  const auto second = system.find_unit(race_enemy, false);
  EXPECT_EQ(first->cell, (horizontal_t<int>{4, 3}));
  EXPECT_EQ(second->cell, (horizontal_t<int>{5, 3}));
  // Each search starts from the unit placed before: the first valet looks from the player's cell,
  // the second from the first valet's.
  EXPECT_EQ(lines_with("free cell"),
            (std::vector<std::string>{"free cell near 3,3 turned 0", "free cell near 4,3 turned 0"}));
  EXPECT_LT(first->key, second->key) << "the party order follows the placement";
  const std::string panel = "valet panel " + std::to_string(first->id) + " 20";
  // rfind with position 0 tests for a prefix, so whatever follows the id and the 20 in the line is
  // left open.
  EXPECT_EQ(lines_with("valet panel").at(0).rfind(panel, 0), 0u);

  EXPECT_EQ(system.party.place_valet(race_valet, 0, false, empty_point), nullptr) << "a valet stands once";
}

TEST_F(PartyPlacementTest, ThePlayersSightPassivesAreLookedAtAgainAfterAPlacementOrAPartyChange)
{
  system_t& system = room_battle();
  EXPECT_EQ(system.party.player_passive_flags(), (std::array<bool, 2>{false, false})) << "no player unit";
  auto player = std::static_pointer_cast<stand_in_unit_t>(system.party.place_player_unit(race_player, {3, 3}, 4, 5));
  ASSERT_NE(player, nullptr);
  // Set after the placement and before the flags are asked for, so the first question already sees
  // it. 152 answers to the first flag and 153 to the second.
  player->passives = {152};
  EXPECT_EQ(system.party.player_passive_flags(), (std::array<bool, 2>{true, false})) << "a placement asks again";
  player->passives = {153};
  // The unit now has 153 alone, yet the answer is still the one for 152: changing a unit's
  // passives does not by itself renew the stored flags.
  EXPECT_EQ(system.party.player_passive_flags(), (std::array<bool, 2>{true, false}))
      << "kept while the party is unchanged";
  data::invalidate_player_cache();
  EXPECT_EQ(system.party.player_passive_flags(), (std::array<bool, 2>{false, true})) << "the party's passives changed";
  auto next = std::static_pointer_cast<stand_in_unit_t>(system.party.place_player_unit(race_player, {3, 3}, 4, 5));
  next->passives = {152, 153};
  EXPECT_EQ(system.party.player_passive_flags(), (std::array<bool, 2>{true, true})) << "the new player unit's own";
}

TEST_F(PartyPlacementTest, AMarkedFloorsFirstEntryGivesThePlayerTheEntrySkillsConditionsOnce)
{
  room_battle();
  // Marks the floor as one whose entry gives conditions. Using the mark sets it to -1, so the
  // second placement finds nothing to give.
  data::set_integer_value(22, 1);
  log->lines.clear();
  EXPECT_EQ(run("return _BTL_SetPlayer(1, 1, 4)"), "true");
  const auto first = std::static_pointer_cast<stand_in_unit_t>(running_system()->player_unit());
  EXPECT_EQ(data::get_integer_value(22), -1);
  using gained_t = std::vector<std::pair<std::int32_t, double>>;
  EXPECT_EQ(first->gained, (gained_t{{entry_condition_a, 3.0}, {entry_condition_b, 4.0}}))
      << "kind-4 effects whose condition has a record, for the first duration";
  // Two conditions are gained but the log has a single line, so they are reported together for the
  // unit.
  EXPECT_EQ(lines_with("conditions "), std::vector<std::string>{"conditions " + std::to_string(first->id)});

  EXPECT_EQ(run("return _BTL_SetPlayer(1, 1, 4)"), "true");
  const auto second = std::static_pointer_cast<stand_in_unit_t>(running_system()->player_unit());
  EXPECT_TRUE(second->gained.empty()) << "the mark is spent";
  EXPECT_EQ(lines_with("conditions ").size(), 1u);
}

TEST_F(PartyPlacementTest, TheEntryConditionsLastByTheUnitsFlagsAndOnlyForAnEntry)
{
  struct entry_case {
    std::uint8_t flags;
    bool entry;
    std::int32_t mark;
    std::vector<double> durations;
  };
  // The flag byte picks the durations: 0x01 gives 5 and 6, 0x02 gives 7 and 8, and 0x02 wins when
  // both are set. Marks 1 and 2 both count, mark 0 does not.
  const entry_case cases[] = {
      {0x00, true, 1, {3.0, 4.0}}, {0x01, true, 2, {5.0, 6.0}}, {0x02, true, 1, {7.0, 8.0}},
      {0x03, true, 1, {7.0, 8.0}}, {0x00, false, 1, {}},        {0x00, true, 0, {}},
  };
  system_t& system = room_battle();
  for (const entry_case& c : cases) {
    stand_in_unit_t unit;
    unit.flags[1] = c.flags;
    data::set_integer_value(22, c.mark);
    // Called directly on a loose unit, which allows flag bytes that the maker would not give a
    // player.
    system.party.apply_entry_passives(unit, c.entry);
    std::vector<double> durations;
    for (const auto& [id, duration] : unit.gained) durations.push_back(duration);
    EXPECT_EQ(durations, c.durations) << int(c.flags) << " " << c.entry << " " << c.mark;
    // The mark is spent only when conditions are given; a call that is not an entry leaves it for
    // a later one.
    EXPECT_EQ(data::get_integer_value(22), c.durations.empty() ? c.mark : -1);
  }
}

TEST_F(PartyPlacementTest, EveryUnitWithConditionsMakesItsPassivesAgainAsThePartyEntersAndShowsAChangedAura)
{
  system_t& system = room_battle();
  struct case_t {
    const char* what;
    bool conditions;
    bool change;
    int refreshes;
    bool aura;
  };
  const case_t cases[] = {{"conditions that change its passives", true, true, 1, true},
                          {"conditions that change nothing", true, false, 1, false},
                          {"no conditions", false, true, 0, false}};
  std::vector<std::shared_ptr<stand_in_unit_t>> units;
  std::int32_t x = 1;
  for (const case_t& c : cases) {
    // x moves on with each unit, so the three stand side by side at 1,4, 2,4 and 3,4 and none
    // blocks another.
    units.push_back(add_unit(system, unit_type_enemy, race_enemy, {x++, 4}));
    units.back()->conditions_on = c.conditions;
    units.back()->passives_change = c.change;
  }
  data::set_integer_value(22, 1);
  EXPECT_EQ(run("return _BTL_SetPlayer(1, 1, 4)"), "true");
  const auto player = std::static_pointer_cast<stand_in_unit_t>(system.player_unit());
  EXPECT_FALSE(player->gained.empty()) << "the entry skill's conditions go to the player";
  for (std::size_t i = 0; i < units.size(); ++i) {
    // A refresh depends only on having conditions, and the aura line also needs the refresh to
    // change something. The third unit would change but has no conditions, so it gets neither.
    EXPECT_EQ(units[i]->refreshes, cases[i].refreshes) << cases[i].what;
    EXPECT_TRUE(units[i]->gained.empty()) << cases[i].what;
    EXPECT_EQ(lines_with("detection aura " + std::to_string(units[i]->id)).size(), cases[i].aura ? 1u : 0u)
        << cases[i].what;
  }
}

TEST_F(PartyPlacementTest, StoredConditionsOfUnitsOffTheFloorAreClearedOnEntry)
{
  data::status_t& status = data::status_section_for_change();
  // Both races start with one stored condition, so the difference at the end can only come from
  // who is on the floor.
  status.units[race_valet].for_change().conditions.insert(1, {});
  status.units[race_enemy].for_change().conditions.insert(1, {});
  data::valet_section_for_change()[race_valet] = {};
  // Only race_valet is on the active list and gets placed with the player, so its stored
  // conditions stay while those of race_enemy are cleared.
  data::game_data_store().avalet.for_change() = {race_valet};
  room_battle();
  EXPECT_EQ(run("return _BTL_SetPlayer(1, 1, 4)"), "true");
  EXPECT_FALSE(data::status_section_get().units[race_valet].get().conditions.empty());
  EXPECT_TRUE(data::status_section_get().units[race_enemy].get().conditions.empty());
}

}  // namespace
}  // namespace tobiro::battle

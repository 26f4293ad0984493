// Units and floor objects joining the stage: where their actors are
// queued before and after the battle begins, what follows each actor as it
// enters, the cockpit pictures of the entering unit, and the leaders a new
// player unit replaces.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "battle/kit/battle_fixture.h"
#include "battle/system/entry_pictures.h"
#include "battle/system/lower_objects.h"
#include "game_data/records/unit_actor.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle {
namespace {

using namespace battle_kit;

// The tests run the staging and then compare the lines written to the log, so order and absence
// can both be checked.
class UnitStagingTest : public BattleFixture {
 protected:
  const info::unitinf_t& record(int id) { return *data::find_unitinf(id); }

  std::vector<std::string> lines_with(const std::string& start) const
  {
    std::vector<std::string> out;
    // A match at position 0 is a prefix test, so "actor " does not pick up lines such as "erase
    // actor 5".
    for (const std::string& line : log->lines)
      if (line.rfind(start, 0) == 0) out.push_back(line);
    return out;
  }

  // The lines with every "#" standing for the id.
  static std::vector<std::string> with_id(std::vector<std::string> lines, std::int32_t id)
  {
    // The inner loop ends because a decimal id holds no # of its own. The lines come in by value,
    // so the table they were taken from stays as it was.
    for (std::string& line : lines)
      for (std::size_t at = line.find('#'); at != std::string::npos; at = line.find('#'))
        line.replace(at, 1, std::to_string(id));
    return lines;
  }

  recording_turn_code_t& turn_code(system_t& system)
  {
    // The cast is unchecked: it holds as long as the fixture builds its battles with the recording
    // turn code.
    return static_cast<recording_turn_code_t&>(*system.parts.turn_code);
  }
};

std::string actor_line(std::int32_t id, const char* where = "") { return "actor " + std::to_string(id) + where; }

// The preparation token divides the two halves. The four objects made before it is dropped are
// queued plainly in creation order, parallel or not; afterwards the same trap call gives " in
// parallel" with the last argument true and " after running" without it.
TEST_F(UnitStagingTest, ObjectsMadeDuringSetUpShowInCreationOrderAndLaterOnesWaitForTheRunningChains)
{
  system_t& system = open_battle();
  const auto first = system.population.add_enemy(record(race_enemy), {2, 2}, 4);
  const auto trap = system.population.add_lower(record(trap_plain), {3, 2}, 0, 0, nullptr, true);
  const auto herb = system.population.add_item(record(item_herb), {4, 2}, 1, data::item_t(&record(item_herb), 0));
  const auto second = system.population.add_enemy(record(race_enemy), {5, 2}, 4);
  system.lifecycle.drop_preparation_token();
  const auto late = system.population.add_enemy(record(race_enemy), {6, 2}, 4);
  const auto beside = system.population.add_lower(record(trap_plain), {7, 2}, 0, 0, nullptr, true);
  const auto after = system.population.add_lower(record(trap_plain), {8, 2}, 0, 0);
  ASSERT_TRUE(first && trap && herb && second && late && beside && after);
  EXPECT_EQ(lines_with("actor "),
            (std::vector<std::string>{actor_line(first->id), actor_line(trap->id), actor_line(herb->id),
                                      actor_line(second->id), actor_line(late->id, " after running"),
                                      actor_line(beside->id, " in parallel"), actor_line(after->id, " after running")}))
      << "the set-up keeps its order even for a parallel object";
}

TEST_F(UnitStagingTest, AUnitsEntryFollowsItsActorByModeKindAndWhatItShows)
{
  // One entry to present: second_flags goes into the unit's second flag byte, mode 0 stands for
  // set-up and 2 for later, and # in lines stands for the unit's id, which is not known until the
  // unit is made.
  struct entry_case {
    const char* what;
    std::int32_t type;
    std::uint8_t second_flags;
    bool icons;
    bool aura;
    std::int32_t mode;
    std::vector<std::string> lines;
  };
  // The panel needs a valet in mode 0, and the visibility line needs an enemy with second_flags 1
  // in mode 2; the rows around them change one of these at a time. The lists are complete, so an
  // extra line fails too.
  const entry_case cases[] = {
      {"a valet during set-up gets its panel",
       unit_type_valet,
       0,
       false,
       false,
       0,
       {"valet panel # 20 1.000000/1.000000", "gauge # 1/1"}},
      {"a valet later does not", unit_type_valet, 0, false, false, 2, {"gauge # 1/1"}},
      {"conditions, then the aura that marks the gauge",
       unit_type_valet,
       0,
       true,
       true,
       2,
       {"conditions #", "detection aura #", "gauge # 1/1 aura"}},
      {"a later enemy changes the view", unit_type_enemy, 1, false, false, 2, {"gauge # 1/1", "visibility"}},
      {"not during set-up", unit_type_enemy, 1, false, false, 0, {"gauge # 1/1"}},
      {"a plain enemy does not", unit_type_enemy, 0, false, false, 2, {"gauge # 1/1"}},
  };
  for (const entry_case& c : cases) {
    system_t& system = open_battle();
    add_player(system, {2, 2});
    const auto unit = add_unit(system, c.type, c.type == unit_type_valet ? race_valet : race_enemy, {4, 4});
    unit->flags[1] = c.second_flags;
    unit->status_icons = c.icons;
    // Filed by unit id, so this has to wait until the unit exists and come before its entry is
    // presented.
    if (c.aura) turn_code(system).aura_units.insert(unit->id);
    log->lines.clear();
    system.staging.present_unit_entry(*unit, c.mode);
    EXPECT_EQ(log->lines, with_id(c.lines, unit->id)) << c.what;
    // An expectation that fails does not leave the loop, so each battle is released before the
    // next row opens one.
    battle_release();
  }
}

// The three traps differ in timing: one during set-up, one after it without a player, one with a
// player. The last alone brings the visibility line, and it comes at the end of the entry, after
// the actor's line.
TEST_F(UnitStagingTest, TheViewIsLookedAtAgainOnlyOnceTheBattleHasBegunAndWithAPlayer)
{
  system_t& system = open_battle();
  const auto trap = system.population.add_lower(record(trap_plain), {3, 2}, 0, 0);
  ASSERT_NE(trap, nullptr);
  EXPECT_EQ(lines_with("visibility").size(), 0u) << "during set-up";
  EXPECT_EQ(lines_with("footer " + std::to_string(trap->id)).size(), 1u) << "its name under its actor";
  system.lifecycle.drop_preparation_token();
  system.population.add_lower(record(trap_plain), {4, 2}, 0, 0);
  EXPECT_EQ(lines_with("visibility").size(), 0u) << "without a player";
  add_player(system, {2, 2});
  log->lines.clear();
  const auto later = system.population.add_lower(record(trap_plain), {5, 2}, 0, 0);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(log->lines.front(), actor_line(later->id, " after running"));
  EXPECT_EQ(log->lines.back(), "visibility");
}

// Fields not named here are zero. The model goes into race_id, where info::kOwnModel makes the
// pictures depend on the record's own id.
info::unitinf_t picture_record(std::int32_t id, std::int32_t model, std::uint8_t flags74 = 0)
{
  info::unitinf_t record{};
  record.id = id;
  record.race_id = model;
  record.flags74 = flags74;
  return record;
}

TEST(EntryPicturesTest, ThePlayerShowsThreePicturesByItsModelAndAnotherUnitOneItsRecordAsksFor)
{
  using slots_t = std::optional<std::array<std::int32_t, 3>>;
  // In slots, no value means that the unit asks for no pictures at all; three zeros mean that it
  // asks but has nothing to show.
  struct picture_case {
    const char* what;
    info::unitinf_t record;
    bool leader;
    slots_t slots;
  };
  // A model gives its low 24 bits under the bytes 2E, 30 and 32: 0x21000305 becomes 0x2E000305,
  // 0x30000305 and 0x32000305. For another unit the record's id is used instead, under 34, so
  // 0x21000507 becomes 0x34000507, and bit 7 of flags74 decides: 0x80 asks, 0x7F does not.
  const picture_case cases[] = {
      {"heroine 20 drawn by her record", picture_record(20, info::kOwnModel), true,
       std::array{0x2E000023, 0x30000023, 0x32000023}},
      {"heroine 10 drawn by her record", picture_record(10, info::kOwnModel), true,
       std::array{0x2E000022, 0x30000022, 0x32000022}},
      {"another record drawn by itself has none", picture_record(30, info::kOwnModel), true, std::array{0, 0, 0}},
      {"a model's low 24 bits", picture_record(20, 0x21000305), true, std::array{0x2E000305, 0x30000305, 0x32000305}},
      {"a model numbered 0", picture_record(20, 0x21000000), true, std::array{0, 0, 0}},
      {"the player ignores byte 74", picture_record(20, 0x21000305, 0x80), true,
       std::array{0x2E000305, 0x30000305, 0x32000305}},
      {"a unit whose record asks", picture_record(0x21000507, 0x21000305, 0x80), false, std::array{0x34000507, 0, 0}},
      {"a record numbered 0 in its low bits", picture_record(0x21000000, 0x21000305, 0x80), false, std::array{0, 0, 0}},
      {"a unit whose record does not ask", picture_record(0x21000507, 0x21000305, 0x7F), false, std::nullopt},
  };
  for (const picture_case& c : cases) {
    stand_in_unit_t unit;
    unit.record = unit.current_record = &c.record;
    unit.flags[0] = c.leader ? 1 : 0;
    EXPECT_EQ(entry_pictures(unit), c.slots) << c.what;
  }
}

TEST_F(UnitStagingTest, AnEnteringPlayerQueuesItsThreePicturesToTheCockpit)
{
  system_t& system = open_battle();
  // A copy, so the shared record keeps its model. It must live as long as the unit's pointers to
  // it are used.
  info::unitinf_t heroine = record(race_valet);
  heroine.race_id = info::kOwnModel;
  const auto unit = add_unit(system, unit_type_player, race_valet, {3, 3}, {}, true);
  unit->record = unit->current_record = &heroine;
  log->lines.clear();
  system.staging.present_unit_entry(*unit, 0);
  // The ids appear as bare lower-case hexadecimal and match the row for heroine 20 above.
  EXPECT_EQ(lines_with("pictures "),
            std::vector<std::string>{"pictures " + std::to_string(unit->id) + " 2e000023 30000023 32000023"});
}

TEST_F(UnitStagingTest, ReplacingThePartyKeepsTheLeaderAndErasesOnlyTheOtherLeadersActors)
{
  system_t& system = open_battle();
  const auto kept = add_unit(system, unit_type_player, race_player, {2, 2}, {}, true);
  const auto other = add_unit(system, unit_type_player, race_valet, {3, 2}, {}, true);
  const auto valet = add_unit(system, unit_type_valet, race_valet, {4, 2}, {1, false});
  const auto enemy = add_unit(system, unit_type_enemy, race_enemy, {5, 2});
  const auto trap = system.population.add_lower(record(trap_plain), {6, 2}, 0, 0);
  // An entry without a unit, to show that the pass over the leaders copes with null and removes
  // it.
  system.registry.units()[0x7FFFFFF0] = nullptr;
  log->lines.clear();
  system.party.drop_other_leaders(*kept);
  EXPECT_EQ(log->lines, std::vector<std::string>{"erase actor " + std::to_string(other->id)});
  EXPECT_EQ(system.registry.units().count(other->id), 0u);
  EXPECT_EQ(system.registry.units().count(0x7FFFFFF0), 0u) << "an empty entry goes without an erase";
  for (const auto& unit : {kept, valet, enemy}) EXPECT_EQ(system.registry.units().at(unit->id), unit);
  EXPECT_EQ(system.registry.lowers().size(), 1u) << "floor objects stay";
}

}  // namespace
}  // namespace tobiro::battle

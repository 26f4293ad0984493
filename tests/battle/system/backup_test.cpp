// The battle backup: what a plain battle writes, how missing and damaged
// members read back, and a save on a floor coming back to the same floor,
// discovery and streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "battle/kit/battle_fixture.h"
#include "battle/hud/battle_stage.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_implement.h"
#include "battle/unit/unit_save.h"
#include "battle/system/saved_values.h"
#include "game_data/game_mode.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "shell/process.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::battle {
namespace {

std::vector<std::uint8_t> backup_of(system_t& system)
{
  tdx_writer_t root = tdx_writer_begin_object();
  EXPECT_TRUE(system.backup.write(root));
  std::vector<std::uint8_t> bytes;
  root.finish(bytes);
  return bytes;
}

// Keeps the members in document order, so a key that moved fails the comparison as well as a
// missing one. A root that is not an object gives an empty list.
std::vector<std::string> member_keys(const std::vector<std::uint8_t>& bytes)
{
  tdx_cursor cursor = bytes.data();
  const tdx_value_t root = tdx_parse(cursor, bytes.data() + bytes.size(), false);
  std::vector<std::string> keys;
  if (const tdx_object_t* object = root.object())
    for (const tdx_member_t& m : *object) keys.emplace_back(m.key);
  return keys;
}

// The pointer `restore` returns belongs to the running battle. The next restore or release ends
// that battle, and references to the earlier system end with it.
class BackupTest : public battle_kit::BattleFixture {
 protected:
  // Restores the bytes into a new battle as a loaded game would.
  system_t* restore(std::vector<std::uint8_t> bytes)
  {
    battle_release();
    data::game_data_store().battle = std::move(bytes);
    EXPECT_TRUE(battle_restore_data());
    return running_system();
  }
};

TEST_F(BackupTest, APlainBattleWritesItsMembersInOrder)
{
  system_t& system = open_battle();
  EXPECT_EQ(member_keys(backup_of(system)),
            (std::vector<std::string>{"turn", "general", "radar", "result", "seeds", "reloc", "rlocate", "ritem",
                                      "rtrap", "rbomb", "racqs", "marker", "units", "lowers"}));
  ASSERT_TRUE(system.strata.load_stratum(false));
  system.population.race_distributer();
  system.conditions().alert = condition_record_t{};
  system.turns.set_immediate_steps({5});
  // The four calls above bring in four more members: alert, hi, renemy and stratum. They take
  // their places within the order and are not appended at the end.
  EXPECT_EQ(
      member_keys(backup_of(system)),
      (std::vector<std::string>{"turn", "general", "alert", "hi", "radar", "result", "seeds", "reloc", "rlocate",
                                "ritem", "rtrap", "rbomb", "renemy", "racqs", "stratum", "marker", "units", "lowers"}));
}

// A backup document of the given members, the rest left out.
template <class Fill>
std::vector<std::uint8_t> document(Fill fill)
{
  tdx_writer_t root = tdx_writer_begin_object();
  fill(root);
  std::vector<std::uint8_t> bytes;
  root.finish(bytes);
  return bytes;
}

// The child array has to be ended before the parent takes its next key.
void int_array(tdx_writer_t& root, const char* key, std::initializer_list<std::int32_t> values)
{
  root.key(key);
  tdx_writer_t a = tdx_writer_child_array(root);
  for (std::int32_t v : values) tdx_writer_put_int(a, v);
  tdx_writer_end(a);
}

TEST_F(BackupTest, ShortAndDamagedMembersReadWithTheirDefaults)
{
  open_battle();
  // A copy, because the restore below releases this battle. It stands for the seeds a battle has
  // when its backup gives none.
  const floor_seed_t constructed = running_system()->streams.seeds;
  // One byte short of the sixteen that the second document below supplies for the same member.
  std::uint8_t fifteen[15] = {1};
  const std::uint8_t zeros[16] = {};
  system_t* system = restore(document([&](tdx_writer_t& root) {
    // Two values fill the first two counters, 4 and 2. The rest of the block keeps its defaults:
    // both pending flags true, and e4 to e7 zero.
    int_array(root, "turn", {4, 2});
    root.key("gacnd");
    // The member is a pair of arrays, keys and then values. With three keys and two values the
    // pairs stop at the shorter one: 7 with 0x10 and 8 with 0x20, while 9 is dropped. The mask
    // joins the values to 0x30.
    tdx_writer_t gacnd = tdx_writer_child_array(root);
    tdx_writer_t keys = tdx_writer_child_array(gacnd);
    for (std::int32_t k : {7, 8, 9}) tdx_writer_put_int(keys, k);
    tdx_writer_end(keys);
    tdx_writer_t values = tdx_writer_child_array(gacnd);
    for (std::uint32_t v : {0x10u, 0x20u}) tdx_writer_put_uint(values, v);
    tdx_writer_end(values);
    tdx_writer_end(gacnd);
    root.key("seeds");
    root.binary(fifteen, fifteen + sizeof fifteen);
  }));
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->turns.block().npc_turn_count, 4u);
  EXPECT_EQ(system->turns.block().turn_count, 2u);
  EXPECT_TRUE(system->turns.block().valet_turn_start_pending && system->turns.block().enemy_turn_start_pending);
  // Joined by or, the four are zero only if each of them is.
  EXPECT_EQ(system->turns.block().e4 | system->turns.block().e5 | system->turns.block().e6 | system->turns.block().e7,
            0u);
  EXPECT_FALSE(system->lifecycle.first_turn());
  EXPECT_EQ(system->conditions().extra, (std::vector<std::pair<std::int32_t, std::uint32_t>>{{7, 0x10}, {8, 0x20}}));
  EXPECT_EQ(system->conditions().mask, 0x30);
  EXPECT_EQ(system->streams.seeds, constructed);
  EXPECT_EQ(system->party.entry_cell(), -1);

  system = restore(document([&](tdx_writer_t& root) {
    root.key("seeds");
    root.binary(zeros, zeros + sizeof zeros);
  }));
  EXPECT_EQ(system->streams.seeds, constructed);  // all zero counts as absent
}

TEST_F(BackupTest, ObjectsOutsideTheRebuiltFloorAreLeftOutAndTheirIdsWithThem)
{
  system_t& system = open_battle(battle_kit::floor_fixed);
  ASSERT_TRUE(system.strata.load_stratum(false));
  system.registry.set_lower_serial(-1);
  const info::unitinf_t* stone = data::find_unitinf(battle_kit::lower_stone);
  const std::shared_ptr<lower_t> inside = system.population.add_lower(*stone, {3, 3}, 0, 0);
  EXPECT_EQ(system.registry.lower_serial(), 1);  // −1 skips 0
  // Column −1 lies off the floor. The running battle accepts the object, so the backup carries it
  // and the restore has to sort it out.
  const std::shared_ptr<lower_t> outside = system.population.add_lower(*stone, {-1, 4}, 0, 0);
  // The outside object comes first in the steps, so the test can tell a dropped entry from a
  // blanked one.
  system.turns.set_immediate_steps({outside->id, inside->id});
  battle_kit::recording_stage_of(system).marks = {outside->id, inside->id};
  ::testing::internal::CaptureStderr();
  // Ends the first battle. The two objects stay readable through their shared pointers, which is
  // why `outside->id` can still be used below.
  system_t* restored = restore(backup_of(system));
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(restored, nullptr);
  EXPECT_NE(err.find("floor object " + std::to_string(outside->id) + " stands outside the rebuilt floor"),
            std::string::npos)
      << err;
  ASSERT_EQ(restored->registry.lowers().size(), 1u);
  const std::int32_t new_id = restored->registry.lowers()[0].second->id;
  EXPECT_EQ(restored->registry.lowers()[0].first, std::int32_t(grid_no_at(3, 3)));
  // In the immediate steps the lost object leaves a 0 in its place, so the order of the others
  // holds; from the marks it disappears altogether. The object that stays is found under the id it
  // has after the restore.
  EXPECT_EQ(*restored->turns.immediate_steps(), (std::deque<std::int32_t>{0, new_id}));
  EXPECT_EQ(battle_kit::recording_stage_of(*restored).marks, (std::set<std::int32_t>{new_id}));
}

// The game's stage plays the battle's chain a frame at a time.
void play_frames(system_t& system)
{
  CProcess battle("Battle");
  // Ten frames at thirty a second, a third of a second of play.
  for (int i = 0; i < 10; ++i) system.advance(battle, false, 1.0 / 30.0);
}

// The marks the floor's senses showed are kept by the stage, so they stay
// on their objects' cells through a save and a load, even once the sense
// that showed them has run out.
TEST_F(BackupTest, MarksShownWhenSavedAreShownOnTheirCellsAfterTheLoad)
{
  // Set before the battle is opened, so that it gets the game's own stage. The cast to
  // `stage_parts_t` below throws on any other kind of stage.
  on_the_games_stage = true;
  system_t& system = open_battle(battle_kit::floor_fixed);
  ASSERT_TRUE(system.strata.load_stratum(false));
  const info::unitinf_t& trap = *data::find_unitinf(battle_kit::trap_with_figure);
  const info::unitinf_t& herb = *data::find_unitinf(battle_kit::item_with_figure);
  const info::unitinf_t& stone = *data::find_unitinf(battle_kit::lower_stone);
  system.population.add_lower(trap, {3, 3}, 0, 0);
  system.population.add_item(herb, {5, 3}, 1, data::item_t(&herb, 0));
  system.population.add_lower(stone, {7, 3}, 0, 0);
  data::dungeon_section_for_change().floor_flags = 0xC00;  // mark traps and items
  system.strata.sense_floor();
  play_frames(system);
  // Cleared before the save, so that the loaded battle has no sense left to mark the objects anew.
  // The marks found after the load can then come only from the backup.
  data::dungeon_section_for_change().floor_flags = 0;

  // Keyed by cell and not by id, since a restored object may have another id. The value is the
  // cell the marker itself holds, which shows a mark that was kept but drawn elsewhere.
  const auto marks = [](system_t& battle) {
    std::map<std::int32_t, std::string> shown;  // cell index → where the mark stands
    const auto& stage = dynamic_cast<stage_parts_t&>(*battle.parts.stage).stage;
    for (const auto& [cell, lower] : battle.registry.lowers()) {
      const std::shared_ptr<Interface::actor_t> actor = stage.impl->find_actor(lower->id);
      if (!actor || !actor->marker.shown) continue;
      shown[cell] = std::to_string(actor->marker.cell.x) + "," + std::to_string(actor->marker.cell.y);
    }
    return shown;
  };
  const std::map<std::int32_t, std::string> expected{{std::int32_t(grid_no_at(3, 3)), "3,3"},
                                                     {std::int32_t(grid_no_at(5, 3)), "5,3"}};
  ASSERT_EQ(marks(system), expected);
  system_t* restored = restore(backup_of(system));
  ASSERT_NE(restored, nullptr);
  // All three objects return, the unmarked stone among them, so its missing mark is not due to a
  // missing object.
  ASSERT_EQ(restored->registry.lowers().size(), 3u);
  // The actors and their marks come from calls on the stage's chain, so some frames must pass
  // before they can be looked up.
  play_frames(*restored);
  EXPECT_EQ(marks(*restored), expected);
}

TEST(SavedValues, SixteenBitMembersTakeTheSmallestWidth)
{
  // A member with a null value measures what the object and its key cost, so that the difference
  // in size is the value's payload alone.
  std::vector<std::uint8_t> key_only;
  tdx_writer_t empty = tdx_writer_begin_object();
  empty.key("x");
  tdx_writer_put_null(empty);
  empty.finish(key_only);
  // 0 takes no payload byte and 100 takes one. 200 takes two: it is past 127, the most a signed
  // byte holds.
  for (const auto& [value, payload] : {std::pair{0, 0u}, {100, 1u}, {200, 2u}}) {
    tdx_writer_t root = tdx_writer_begin_object();
    write_member_u16(root, "x", std::uint16_t(value));
    std::vector<std::uint8_t> bytes;
    root.finish(bytes);
    EXPECT_EQ(bytes.size(), key_only.size() + payload) << value;
    tdx_cursor cursor = bytes.data();
    const tdx_value_t parsed = tdx_parse(cursor, bytes.data() + bytes.size(), false);
    EXPECT_EQ(saved_member_u16_or(parsed, "x", 7), value);
    // A key that is not in the document gives the caller's fallback.
    EXPECT_EQ(saved_member_u16_or(parsed, "z", 7), 7);
  }
}

TEST_F(BackupTest, ASaveOnAFloorComesBackToTheSameFloorAndStreams)
{
  system_t& system = open_battle(battle_kit::floor_plain);
  ASSERT_TRUE(system.strata.load_stratum(false));
  // Discovery, streams and turn count are all moved off their starting values here. A floor that
  // was merely built again from its seeds would differ from the saved one.
  system.strata.floor()->mark_seen({10, 5}, 3);
  system.streams.rtrap.step();
  system.streams.rolls.appraisal_stream.step();
  system.turns.block().e4 = 26;
  add_player(system, {10, 5});
  const std::vector<ROGUE::RogueTip> tiles = system.strata.floor()->map().tiles;
  const std::vector<std::uint8_t> chunk = system.strata.floor()->backup_chunk();
  // Copies of the generators themselves, in the state they have at the save. Drawing once from a
  // copy and once from the restored stream gives the same number if the state came back.
  Xorshift::xorshift_t<64> rtrap = system.streams.rtrap, rlocate = system.streams.rlocate;
  const std::array<std::uint64_t, 4> racqs = system.streams.racqs_values();
  std::vector<std::uint8_t> save;
  ASSERT_TRUE(data::encode_game_data(save));  // the save carries the battle
  battle_release();
  ASSERT_TRUE(data::decode_game_data(save.data(), save.data() + save.size()));
  ASSERT_TRUE(battle_has_restore());
  ASSERT_TRUE(battle_restore_data());
  // The restore uses up the waiting battle, so the same save is not restored twice.
  EXPECT_FALSE(battle_has_restore());
  system_t* restored = running_system();
  ASSERT_NE(restored, nullptr);
  ASSERT_NE(restored->floor(), nullptr);
  const std::vector<ROGUE::RogueTip>& again = restored->floor()->map().tiles;
  ASSERT_EQ(again.size(), tiles.size());
  // A comparison of raw memory over the first battle's length; the size check above keeps it
  // within the second vector.
  EXPECT_EQ(std::memcmp(again.data(), tiles.data(), tiles.size() * sizeof(ROGUE::RogueTip)), 0);
  EXPECT_EQ(restored->strata.floor()->backup_chunk(), chunk);
  EXPECT_EQ(restored->streams.racqs_values(), racqs);
  EXPECT_EQ(restored->streams.rtrap(), rtrap());
  EXPECT_EQ(restored->streams.rlocate(), rlocate());
  EXPECT_EQ(restored->turns.block().e4, 26u);
  ASSERT_NE(restored->player_unit(), nullptr);
  EXPECT_EQ(restored->player_unit()->cell, (horizontal_t<int>{10, 5}));
  EXPECT_EQ(restored->strata.floor_stage().stage, 1);  // re-established quietly
  EXPECT_EQ(restored->strata.floor_stage().last_elapsed, 26u);
}

// Saving a loaded battle gives the bytes it was loaded from: the party
// keeps its chain keys and a battle saved without an enemy race list comes
// back without one.
TEST_F(BackupTest, ALoadedBattleSavesTheBytesItWasLoadedFrom)
{
  // Each case is a battle to be saved, restored and saved again. The orders are the chain keys the
  // valets are made with; 3 and 5 would come back as 0 and 1 if the restore numbered the party
  // afresh.
  struct round_trip_case {
    const char* what;
    int floor;
    bool races;
    std::vector<std::uint32_t> valet_orders;
  };
  const round_trip_case cases[] = {
      {"a floor whose population runs, no race list", battle_kit::floor_plain, false, {}},
      {"a floor whose population runs, with its race list", battle_kit::floor_plain, true, {}},
      {"a fixed-size floor", battle_kit::floor_fixed, false, {}},
      {"a party of two valets from order 0", battle_kit::floor_plain, false, {0, 1}},
      {"a party of valets at orders 3 and 5", battle_kit::floor_plain, true, {3, 5}},
  };
  for (const round_trip_case& c : cases) {
    system_t& system = open_battle(c.floor);
    ASSERT_TRUE(system.strata.load_stratum(false)) << c.what;
    add_player(system, {8, 5});
    if (c.races) system.population.race_distributer();
    int x = 9;
    for (const std::uint32_t order : c.valet_orders) {
      const std::shared_ptr<unit_t> valet =
          unit_maker()->make_valet(system, *data::find_unitinf(battle_kit::race_valet), {x++, 5}, 4, 0, order);
      ASSERT_NE(valet, nullptr) << c.what;
      system.register_and_renumber(valet);
      // The map's key is read after the registration, because that call may give the valet another
      // id.
      system.registry.units()[valet->id] = valet;
    }
    const std::vector<std::uint8_t> saved = backup_of(system);
    // Kept as an index, since the log grows during the restore and an iterator into it could go
    // stale. The search below then covers the restore's lines and skips those of the setup.
    const std::size_t lines_before = log->lines.size();
    system_t* restored = restore(saved);
    ASSERT_NE(restored, nullptr) << c.what;
    EXPECT_EQ(restored->population.enemy_races() != nullptr, c.races) << c.what;
    const bool preloaded = std::any_of(log->lines.begin() + std::ptrdiff_t(lines_before), log->lines.end(),
                                       [](const std::string& line) { return line.starts_with("preload"); });
    EXPECT_EQ(preloaded, c.races) << c.what << ": a pending population preloads the puppets of its races";
    std::vector<std::uint32_t> orders;
    for (const auto& [key, unit] : restored->registry.chain().chain) orders.push_back(key.order);
    EXPECT_EQ(orders, c.valet_orders) << c.what;
    EXPECT_EQ(backup_of(*restored), saved) << c.what;
    // Each case leaves no battle running, so the next one starts from a newly opened one.
    battle_release();
  }
}

TEST_F(BackupTest, ARestoredPartyIsShownWithTheFloorsConditions)
{
  system_t& system = open_battle(battle_kit::floor_fixed);
  ASSERT_TRUE(system.strata.load_stratum(false));
  add_player(system, {4, 5});
  // These three show up in the expected lines below: the loss of 2 as "loss 1 1", the second
  // number of the pair as "dark 1 0.750000", and the last as "stw".
  system.conditions().loss = 2;
  system.conditions().dkfh = std::pair{0.25f, 0.75f};
  system.conditions().stw = 1;
  data::status_section_for_change().mp = 3;
  data::valet_section_for_change()[20] = {};
  system_t* restored = restore(backup_of(system));
  ASSERT_NE(restored, nullptr);
  const std::int32_t id = restored->player_unit_id();
  const std::string actor = "actor " + std::to_string(id);
  // Guards the steps back from the end below, which need at least nine lines.
  ASSERT_GE(log->lines.size(), 9u);
  const auto shown = std::find(log->lines.begin(), log->lines.end(), actor);
  // Also fails when the actor line is missing, because the search then returns the end, which is
  // not before the last nine lines.
  EXPECT_LT(shown, log->lines.end() - 9) << "the actor and its entry come first";
  EXPECT_EQ(
      std::vector<std::string>(log->lines.end() - 9, log->lines.end()),
      (std::vector<std::string>{"camera 4,5", "stw", "status mp 3", "status mp 3", "speak party",
                                "valet gauge " + std::to_string(id), "valet gauge 0", "loss 1 1", "dark 1 0.750000"}));
  // Showing the party's status spends the flag that asked for it.
  EXPECT_FALSE(restored->party.show_party_status_flag());
}

// Restores the player as a stand-in that carries the bogey passive.
struct bogey_partner_maker_t : null_unit_maker_t {
  std::shared_ptr<unit_t> restore_unit(const tdx_value_t& group, std::int32_t& id_counter,
                                       const info::unitinf_t& record) override
  {
    std::shared_ptr<unit_t> unit = unit::unit_classes_maker().restore_unit(group, id_counter, record);
    if (!unit || !unit->is_player()) return unit;
    auto partner = std::make_shared<battle_kit::stand_in_unit_t>();
    partner->id = partner->second_id = unit->id;
    partner->record = partner->current_record = unit->record;
    partner->type = unit_type_player;
    partner->cell = unit->cell;
    partner->flags[0] = 1;
    partner->passives.insert(156);
    return partner;
  }
  std::shared_ptr<unit_t> make_bogey(system_t& system, const info::unitinf_t& record, horizontal_t<int> cell,
                                     std::int32_t dir) override
  {
    return unit::unit_classes_maker().make_bogey(system, record, cell, dir);
  }
};

TEST_F(BackupTest, ARestoredFloorGetsThePlayersBogeyBackAndIsSensedAgain)
{
  system_t& system = open_battle(battle_kit::floor_plain);
  ASSERT_TRUE(system.strata.load_stratum(false));
  add_player(system, {8, 5});
  const std::shared_ptr<unit_t> enemy = unit_maker()->make_enemy(system, *data::find_unitinf(battle_kit::race_enemy),
                                                                 {10, 5}, 4, 1, type_word_enemy, {1, 2, 3, 4});
  ASSERT_NE(enemy, nullptr);
  system.registry.units()[enemy->id] = enemy;
  const std::vector<std::uint8_t> saved = backup_of(system);
  data::dungeon_section_for_change().floor_flags = 0x200;  // mark enemies

  bogey_partner_maker_t maker;
  // The maker is declared before its installation and so outlives it; the former maker is back
  // when the test ends.
  scoped_install<unit_maker_t> partner(unit_maker(), maker);
  system_t* restored = restore(saved);
  ASSERT_NE(restored, nullptr);
  ASSERT_NE(restored->party.bogey(), nullptr);
  EXPECT_EQ(restored->party.bogey()->record->id, 20) << "the other player's bogey";
  // Looked up in the restored battle, whose ids need not be those of the saved one. There is a
  // single enemy, so the loop can find no other.
  std::int32_t enemy_id = 0;
  for (const auto& [id, unit] : restored->registry.units())
    if (unit->type == unit_type_enemy) enemy_id = id;
  ASSERT_FALSE(log->lines.empty());
  EXPECT_EQ(log->lines.back(), "marker " + std::to_string(enemy_id)) << "sensed last";
}

// Restores every unit as a stand-in of its class, hidden and marked as the
// column it stands in says.
struct hiding_maker_t : null_unit_maker_t {
  struct look_t {
    bool hidden = false;
    std::uint8_t second_flags = 0;
  };
  // Keyed by column because the ids are not known before the restore. A column that is not listed
  // gets the default look: shown, with no second flags.
  std::map<int, look_t> by_column;
  std::shared_ptr<unit_t> restore_unit(const tdx_value_t& group, std::int32_t& id_counter,
                                       const info::unitinf_t& record) override
  {
    std::shared_ptr<unit_t> unit = unit::unit_classes_maker().restore_unit(group, id_counter, record);
    if (!unit) return unit;
    auto stand_in = std::make_shared<battle_kit::stand_in_unit_t>();
    stand_in->id = stand_in->second_id = unit->id;
    stand_in->record = stand_in->current_record = unit->record;
    stand_in->type = unit->type;
    stand_in->cell = unit->cell;
    stand_in->flags[0] = unit->flags[0];
    stand_in->hidden = by_column[unit->cell.x].hidden;
    stand_in->flags[1] = by_column[unit->cell.x].second_flags;
    return stand_in;
  }
};

TEST_F(BackupTest, HiddenNpcsFadeInRightAfterTheirActorsAndMarkedOnesAtOnce)
{
  system_t& system = open_battle(battle_kit::floor_plain);
  ASSERT_TRUE(system.strata.load_stratum(false));
  add_player(system, {8, 5});
  for (const int column : {10, 11, 12}) {
    const std::shared_ptr<unit_t> enemy = unit_maker()->make_enemy(system, *data::find_unitinf(battle_kit::race_enemy),
                                                                   {column, 5}, 4, 1, type_word_enemy, {1, 2, 3, 4});
    ASSERT_NE(enemy, nullptr);
    system.registry.units()[enemy->id] = enemy;
  }
  const std::vector<std::uint8_t> saved = backup_of(system);

  hiding_maker_t maker;
  // One case for each column: a hidden player at 8, a hidden enemy at 10, a hidden enemy with
  // second flag 4 at 11 and a shown enemy at 12. Only columns 10 and 11 may fade, over 0.5 and 0
  // seconds.
  maker.by_column = {{8, {true, 0}}, {10, {true, 0}}, {11, {true, 4}}, {12, {false, 0}}};
  scoped_install<unit_maker_t> hiding(unit_maker(), maker);
  system_t* restored = restore(saved);
  ASSERT_NE(restored, nullptr);
  std::map<int, std::int32_t> id_at;
  for (const auto& [id, unit] : restored->registry.units()) id_at[unit->cell.x] = id;
  std::vector<std::string> fades;
  // A fade follows its unit's actor and entry before any other actor.
  for (auto line = log->lines.begin(); line != log->lines.end(); ++line)
    if (line->starts_with("fade in")) {
      fades.push_back(*line);
      // A reverse iterator made from the line starts at the entry before it, so this finds the
      // nearest earlier actor and not the first one in the log.
      const auto actor = std::find_if(std::make_reverse_iterator(line), log->lines.rend(),
                                      [](const std::string& l) { return l.starts_with("actor "); });
      ASSERT_NE(actor, log->lines.rend());
      // Cuts the id out of the fade line. In "fade in 17 0.500000" the id starts at 8 and the last
      // space is at 10, which leaves two characters, "17".
      EXPECT_EQ(*actor, "actor " + line->substr(8, line->rfind(' ') - 8));
    }
  EXPECT_EQ(fades, (std::vector<std::string>{"fade in " + std::to_string(id_at[10]) + " 0.500000",
                                             "fade in " + std::to_string(id_at[11]) + " 0.000000"}))
      << "a hidden player and a shown enemy do not fade";
}

TEST_F(BackupTest, ARaisedMpIsShownRisingOnceAndTheGameModeKeepsTheValetGauges)
{
  system_t& system = open_battle();
  const std::shared_ptr<unit_t> player = add_unit(system, unit_type_player, battle_kit::race_player, {4, 5}, {}, true);
  // With the raised flag set, the status first shows one point less than the 3 held, and the rise
  // follows after the wait.
  data::status_section_for_change().mp = 3;
  system.party.set_mp_raised(true);
  system.party.show_party_status(*player);
  EXPECT_EQ(log->lines,
            (std::vector<std::string>{"status mp 2", "speak party", "wait 0.250000", "mp up", "sound sc299 1.000000",
                                      "valet gauge " + std::to_string(player->id)}));
  // Emptied so that the second comparison sees the second call alone. That call shows the full 3
  // with no rise, as the raise has already been shown, and under the new game mode the valet gauge
  // line is gone.
  log->lines.clear();
  data::set_game_mode(0, 0, 0, 1);
  system.party.show_party_status(*player);
  EXPECT_EQ(log->lines, (std::vector<std::string>{"status mp 3", "speak party"}));
}

}  // namespace
}  // namespace tobiro::battle

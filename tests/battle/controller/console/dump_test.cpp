// The battle's state dumps: the floor-record text, the state line, the
// stat bonuses as shown, the unit order, the bounded line writer, and
// numbers in the "C" conventions whatever the program's locale.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <locale>
#include <string>

#include "battle/controller/console/dump_text.h"
#include "battle/controller/console/floor_listing.h"
#include "battle/controller/console/state_dump.h"
#include "battle/kit/battle_fixture.h"
#include "battle/logic/battle_memory_access.h"
#include "battle/system/lower_objects.h"
#include "game_data/store/item_names.h"
#include "game_data/game_mode.h"
#include "game_data/record_queries.h"
#include "battle/unit/enemy_unit.h"
#include "foundation/log.h"
#include "foundation/utf_text.h"

using namespace tobiro;
using namespace tobiro::battle;

namespace {

std::string floor_text(const char* tag, std::uint16_t type_word)
{
  dump_text_t out;
  dump_floor_record(out, tag, 1002, 7, {3, type_word});
  return u16_to_utf8(out.str());
}

// A German-style numeric category: "," as the decimal point and "."
// grouping every three digits.
struct german_numbers_t : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // One character of value 3; the last group size repeats, so 1234567 would come out as 1.234.567.
  std::string do_grouping() const override { return "\3"; }
};

// The program's global locale for the length of a test.
class scoped_global_locale {
 public:
  explicit scoped_global_locale(const std::locale& locale) : previous_(std::locale::global(locale)) {}
  ~scoped_global_locale() { std::locale::global(previous_); }

 private:
  std::locale previous_;
};

// std::locale throws runtime_error for a name the machine lacks. In the fallback the new locale
// owns the facet, whose reference count starts at zero, and deletes it with its last copy.
std::locale german_locale()
{
  try {
    return std::locale("de_DE.UTF-8");
  } catch (const std::runtime_error&) {
    // The machine has no German locale: one with its numeric rules stands in.
    return std::locale(std::locale::classic(), new german_numbers_t);
  }
}

TEST(DumpText, FloorRecordsNameTheirTypeAndFlagsInAFixedOrder)
{
  struct row {
    // The low byte picks the type, with its bare number in brackets when it has no name, and the
    // high byte adds flags: 0x1F03 is type 3, boss, with five flag bits, and 0x0901 is type 1,
    // monster, with two.
    std::uint16_t type_word;
    const char* expected;
  };
  for (const row r :
       {row{0, "serial:1002 floor:3 level:7 type:normal"}, row{5, "serial:1002 floor:3 level:7 type:rescue"},
        row{6, "serial:1002 floor:3 level:7 type:(6)"}, row{0x00FF, "serial:1002 floor:3 level:7 type:(255)"},
        row{0x1F03, "serial:1002 floor:3 level:7 type:boss:no_rest:pre_rest:pre_boss:last:all_last"},
        row{0x0901, "serial:1002 floor:3 level:7 type:monster:last:all_last"}})
    EXPECT_EQ(floor_text(nullptr, r.type_word), r.expected) << r.type_word;
  EXPECT_EQ(floor_text("before", 2), "before\tserial:1002 floor:3 level:7 type:rest");
}

TEST(DumpText, NumbersKeepTheCConventionsUnderAGermanLocale)
{
  // Must be in place before the streams are made, since a standard stream takes the global locale
  // at construction.
  const scoped_global_locale german(german_locale());
  std::ostringstream program;
  program << 1234567.5;
  ASSERT_NE(program.str().find(','), std::string::npos) << "the stand-in locale is not in effect";
  dump_text_t out;
  // The default six significant digits turn 1234567.5 into 1.23457e+06, while the integer keeps
  // all seven digits and gets no grouping.
  out << 1234567LL << u' ' << 2.5 << u' ' << 1234567.5 << u' ' << -0.125;
  EXPECT_EQ(u16_to_utf8(out.str()), "1234567 2.5 1.23457e+06 -0.125");
}

TEST(DumpText, StatBonusesCountWhatTheyAlmostAre)
{
  struct row {
    double bonus;
    long long shown;
  };
  // A value a hair short of a whole number counts as that number, yet -0.5 is cut toward zero
  // rather than rounded away. 1e300 is held at 9.2e18, which still fits a 64-bit integer;
  // converting it directly would be undefined.
  for (const row r : {row{0.9999999999999999, 1}, row{2.9999999999999996, 3}, row{-0.5, 0},
                      row{-1.9999999999999998, -2}, row{0.0, 0}, row{1e300, 9200000000000000000LL}})
    EXPECT_EQ(dump_bonus(r.bonus), r.shown) << r.bonus;
}

TEST(DumpText, TheWriterBreaksLinesAfterLongFieldsAndWritesTheLogInPieces)
{
  // Logging is a global switch: exchange turns it on and hands back the old value for restoring.
  const std::int32_t previous = logging_enabled.exchange(1);
  testing::internal::CaptureStderr();
  dump_writer_t writer;
  writer.put(u"a");
  // An empty field writes nothing, not even the blank that goes before the other fields.
  writer.put(u"");
  writer.put(std::u16string(200, u'n'));  // written whole, the line ends after it
  writer.put(u"b");
  writer.end_line();
  writer.flush();
  writer.flush();  // nothing left: nothing written
  const std::string out = testing::internal::GetCapturedStderr();
  logging_enabled = previous;
  EXPECT_EQ(out, " a " + std::string(200, 'n') + "\r\n b\r\n");
}

// The writer is flushed while stderr is still captured, because text it holds back would otherwise
// be missing from the result.
std::string logged(const std::function<void(dump_writer_t&)>& write)
{
  const std::int32_t previous = logging_enabled.exchange(1);
  testing::internal::CaptureStderr();
  dump_writer_t writer;
  write(writer);
  writer.flush();
  logging_enabled = previous;
  return testing::internal::GetCapturedStderr();
}

TEST(DumpText, TrapsShowWhereTheyLeadWhatRemainsAndWhetherTheyHide)
{
  struct row {
    std::uint32_t no;
    std::int32_t rem;
    bool hidden;
    const char* expected;
  };
  // Number 0 leads nowhere and prints nothing. 0x80000002 and 0x80000008 print as "skip" and
  // "rescue", and a plain number such as 0x1A prints in hexadecimal, while the remaining count is
  // decimal. trap_lasts leaves the count out.
  for (const row r :
       {row{0, trap_lasts, false, " Pos:(2,5)\r\n"}, row{0x80000002u, 3, true, " Pos:(2,5) skip remain:3 hide\r\n"},
        row{0x80000008u, trap_lasts, false, " Pos:(2,5) rescue\r\n"},
        row{0x1Au, 12, false, " Pos:(2,5) no:1a remain:12\r\n"}}) {
    ltrap_t trap;
    trap.cell = {2, 5};
    trap.no = static_cast<std::int32_t>(r.no);
    trap.rem = r.rem;
    trap.ext = r.hidden;
    const std::string out = logged([&](dump_writer_t& writer) { dump_lower_line(writer, trap); });
    EXPECT_TRUE(out.ends_with(r.expected)) << out;
  }
}

TEST(DumpText, FloorObjectsGoByRecordThenWhatLiesThereThenId)
{
  const tobiro::info::unitinf_t* records[2] = {nullptr, nullptr};
  tobiro::info::unitinf_t low{}, high{};
  low.id = 5;
  high.id = 9;
  records[0] = &low;
  records[1] = &high;
  const auto item = [&](std::int32_t id, const tobiro::info::unitinf_t* record, std::int32_t count) {
    auto object = std::make_shared<litem_t>();
    object->id = id;
    // The item objects share the high record, so the object's own record cannot separate them and
    // the item lying there decides.
    object->record = records[1];
    object->item.id = record->id;
    object->item.record = record;
    object->item.owner_or_count = count;
    return object;
  };
  lower_t plain;
  plain.id = 50;
  plain.record = records[0];
  const auto a = item(40, &low, 3), b = item(30, &low, 4), c = item(20, &high, 1), d = item(10, &high, 1);
  // The plain object leads through its record id 5 against 9. Then item record 5 goes before 9, a
  // count of 3 before 4 although that object's id is higher, and with equal counts id 10 before
  // 20.
  const std::vector<const lower_t*> expected = {&plain, a.get(), b.get(), d.get(), c.get()};
  // Trying each pair both ways, and each object against itself, checks that the order is strict,
  // as a sort needs.
  for (std::size_t i = 0; i < expected.size(); ++i)
    for (std::size_t j = 0; j < expected.size(); ++j)
      EXPECT_EQ(floor_listing_precedes(*expected[i], *expected[j]), i < j) << i << " " << j;
}

class Dump : public battle_kit::BattleFixture {};

TEST_F(Dump, TheStateLineShowsTheFourthTurnCounterOnlyWhenSet)
{
  system_t& system = open_battle();
  system.strata.floor_state_for_change().record = tobiro::data::find_floorinf(battle_kit::floor_plain);
  system.turns.block().turn_count = 12;
  system.turns.block().e4 = 3;
  system.turns.block().npc_turn_count = 11;
  const std::string line = u16_to_utf8(battle_state_line(system, "@DMP"));
  EXPECT_EQ(line.rfind("@DMP\tserial:", 0), 0u) << line;
  EXPECT_NE(line.find(" turn:pc12:ex3:en11"), std::string::npos) << line;
  EXPECT_EQ(line.find(":tw"), std::string::npos) << line;
  // e5 feeds the ":tw" part; before it was set, the part was missing altogether.
  system.turns.block().e5 = 2;
  EXPECT_NE(u16_to_utf8(battle_state_line(system, nullptr)).find(":en11:tw2"), std::string::npos);
}

TEST_F(Dump, TheStateLineNamesThePlacementFloorsAndTheMazeValues)
{
  system_t& system = open_battle();
  system.strata.floor_state_for_change().record = tobiro::data::find_floorinf(battle_kit::floor_plain);
  const info::floorinf_t* items = system.strata.leveled_floor_info();
  const info::floorinf_t* traps = system.strata.placement_floor_info();
  ASSERT_TRUE(items && traps);
  const std::string placements = " item:" + std::to_string(items->id) + " trap:" + std::to_string(traps->id);
  struct case_t {
    std::int32_t kind, rank, value;
    std::string maze;
  };
  // Kind 0 writes no maze part even with value 5. For the other kinds rank and value follow, and a
  // value of 0 is dropped, leaving " maze_like:1".
  for (const case_t& c : {case_t{0, 0, 5, ""}, {1, 2, 7, " maze_like:2:7"}, {3, 1, 0, " maze_like:1"}}) {
    tobiro::data::set_game_mode(c.kind, c.rank, c.value, 0);
    const std::string line = u16_to_utf8(battle_state_line(system, "@DMP"));
    // The trailing blank matters: without it " maze_like:1" would also match a longer form such as
    // " maze_like:1:0".
    const std::size_t at = line.find(placements + c.maze + " ");
    EXPECT_NE(at, std::string::npos) << line;
    EXPECT_LT(line.find(" style:"), at) << line;
    EXPECT_LT(at, line.find(" turn:pc")) << line;
  }
  // The game mode is global, so it is reset for the tests that follow.
  tobiro::data::reset_game_mode();
}

TEST_F(Dump, UnitsStandPlayerFirstThenValetsByOrderThenOthersAndFlaggedLast)
{
  system_t& system = open_battle();
  // The units are added in another order than the expected one, so creation order alone cannot
  // give the result. The devil valet has the lowest order, 0, but its flag puts it behind even the
  // enemy.
  const auto enemy = add_unit(system, unit_type_enemy, battle_kit::race_player, {1, 1});
  const auto devil = add_unit(system, unit_type_valet, battle_kit::race_player, {1, 2}, {0, true});
  const auto second = add_unit(system, unit_type_valet, battle_kit::race_player, {1, 3}, {2, false});
  const auto first = add_unit(system, unit_type_valet, battle_kit::race_player, {1, 4}, {1, false});
  const auto player = add_unit(system, unit_type_player, battle_kit::race_player, {1, 5}, {}, true);
  const std::vector<const tobiro::battle::unit_t*> expected = {player.get(), first.get(), second.get(), enemy.get(),
                                                               devil.get()};
  for (std::size_t i = 0; i < expected.size(); ++i)
    for (std::size_t j = 0; j < expected.size(); ++j)
      EXPECT_EQ(dump_unit_less(*expected[i], *expected[j]), i < j) << i << " " << j;

  // Equal keys go by unit record id before unit id.
  const auto later = add_unit(system, unit_type_enemy, battle_kit::race_player, {2, 1});
  // Copies, so the shared table record stays as it is. The later unit gets record id 3 against 5
  // and comes first although its unit id is higher.
  info::unitinf_t low = *enemy->current_record;
  info::unitinf_t high = low;
  low.id = 3;
  high.id = 5;
  enemy->current_record = &high;
  later->current_record = &low;
  EXPECT_TRUE(dump_unit_less(*later, *enemy));
  EXPECT_FALSE(dump_unit_less(*enemy, *later));
  later->current_record = &high;
  EXPECT_TRUE(dump_unit_less(*enemy, *later)) << "then by unit id";
}

TEST_F(Dump, AUnitLineWritesItsStandingInTheCConventions)
{
  system_t& system = open_battle();
  // Under this locale an ordinary stream would write 1234.5 with a decimal comma, so the expected
  // text also proves that the dump ignores it.
  const scoped_global_locale german(german_locale());
  const auto valet = add_unit(system, unit_type_valet, battle_kit::race_player, {3, 4}, {2, true});
  valet->dir = 9;
  valet->hp_value = 1234.5;
  const std::int32_t previous = logging_enabled.exchange(1);
  testing::internal::CaptureStderr();
  dump_writer_t writer;
  dump_unit_line(writer, *valet);
  writer.flush();
  const std::string out = testing::internal::GetCapturedStderr();
  logging_enabled = previous;
  EXPECT_NE(out.find(" Pos:(3,4),DIR(9) HP:1234.5/1234.5 order:2.devil ungained\r\n"), std::string::npos) << out;
}

TEST_F(Dump, AnEnemysCarriedItemsAreListedByTheirFullNames)
{
  open_battle();
  std::int32_t serial = 1;
  floor_seed_t seeds{1, 2, 3, 4};
  // The enemy is made with a null system and is not added to the battle; dump_unit_line is handed
  // the unit directly.
  const auto enemy = std::make_shared<unit::enemy_unit_t>(
      unit::make_unit_init(nullptr, serial, seeds, *data::find_unitinf(battle_kit::race_player), {1, 1}, 4, 0x100), 1);
  const auto line = [&] {
    const std::int32_t previous = logging_enabled.exchange(1);
    testing::internal::CaptureStderr();
    dump_writer_t writer;
    dump_unit_line(writer, *enemy);
    writer.flush();
    logging_enabled = previous;
    return testing::internal::GetCapturedStderr();
  };
  EXPECT_EQ(line().find(" item:"), std::string::npos) << "an enemy with empty hands";
  const data::item_t herb(data::find_unitinf(battle_kit::item_herb), 1);
  const data::item_t sprout(data::find_unitinf(battle_kit::item_sprout), 1);
  enemy->status_for_change().items = {herb, sprout};
  const std::string expected =
      " item:" + u16_to_utf8(data::dump_name(herb).view()) + "," + u16_to_utf8(data::dump_name(sprout).view());
  // Were both names empty, the expected text would shrink to " item:," and the search below would
  // prove little.
  ASSERT_GT(expected.size(), std::string(" item:,").size()) << "both items have names";
  EXPECT_NE(line().find(expected), std::string::npos) << line();
}

TEST_F(Dump, AUnitsRouteIsWrittenAsItsHistory)
{
  system_t& system = open_battle();
  const std::uint32_t saved_width = stratum::current_floor_width(), saved_height = stratum::current_floor_height();
  // Cell numbers depend on the floor size, which is global, so a 9 x 9 floor is set for the test
  // and the old size is put back at the end.
  stratum::set_current_floor_size(9, 9);
  const auto player = std::dynamic_pointer_cast<unit::unit_t>(add_player(system, {3, 4}));
  ASSERT_TRUE(player);
  const auto line = [&] {
    const std::int32_t previous = logging_enabled.exchange(1);
    testing::internal::CaptureStderr();
    dump_writer_t writer;
    dump_unit_line(writer, *player);
    writer.flush();
    logging_enabled = previous;
    return testing::internal::GetCapturedStderr();
  };
  EXPECT_EQ(line().find(" history:"), std::string::npos) << "no route yet";
  // The queue holds one number per cell; the dump turns each back into coordinates and keeps the
  // queue's order.
  logic::battle_memory(*player).queue = {std::int32_t(grid_no_at(3, 4)), std::int32_t(grid_no_at(2, 4))};
  const std::string out = line();
  EXPECT_NE(out.find(" history:(3,4),(2,4) Money:"), std::string::npos) << out;
  stratum::set_current_floor_size(saved_width, saved_height);
}

}  // namespace

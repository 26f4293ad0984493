/*
 * Checks the demo data as one connected world: its tables are compiled once for the suite and then
 * read through record lookups, drop queries, the store, item names, texts and a Lua script.
 * Several cases follow an id from one table into another to prove that the target exists. Expected
 * numbers and names come from the demo sources, so changing those sources means changing them here
 * too. Cases that depend on player state reset the shared store before they start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "game_data/bt_config.h"
#include "game_data/bt_param.h"
#include "game_data/drop_tables.h"
#include "game_data/record_queries.h"
#include "game_data/static_tables.h"
#include "game_data/store/buildup_prices.h"
#include "game_data/store/data_script_functions.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_name_script_functions.h"
#include "game_data/store/item_names.h"
#include "game_data/store/item_script_functions.h"
#include "game_data/store/party_script_functions.h"
#include "game_data/store/price_curve.h"
#include "game_data/store/status_script_functions.h"
#include "game_data/store/valet_growth.h"
#include "game_data/store/valet_roster.h"
#include "game_data/store/valet_script_functions.h"
#include "game_data/text/bt_text.h"
#include "game_data/demo_tables.h"
#include "game_data/world_fixture.h"
#include "script/lua_test_state.h"
#include "script_api/api_package.h"
#include "support/script_api_install.h"
#include "tlib/log_capture.h"

using namespace tobiro::data;
using namespace tobiro::info;

namespace {

// A file that cannot be opened yields an empty string. For the party script that would show up
// only when _party_loop_ is called.
std::string read_text(const std::filesystem::path& p)
{
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The demo world, compiled from its sources.
struct DemoWorld : ::testing::Test {
  // Runs once, ahead of the first test of the suite; the tests themselves only read the files it
  // writes.
  static void SetUpTestSuite() { fixture::write_demo_tables(); }
};

}  // namespace

TEST_F(DemoWorld, ConfigurationPassesItsCheck)
{
  // The capture must be open before the first read, because loading and its check happen on that
  // read. The empty log at the end is the proof that the check passed.
  log_capture log;
  EXPECT_EQ(bt_config_int_or(98, 0), 3);
  EXPECT_EQ(bt_config_get(99)->kind, config_value_t::kind_t::float32);
  EXPECT_EQ(bt_config_int_or(6, 0), 99);
  EXPECT_EQ(log.take(), "");
}

TEST_F(DemoWorld, TheBarnSellsLevelsAndFourYourikiRanks)
{
  EXPECT_EQ(bt_config_int_or(198, 0), 4);
  const std::span<const std::int32_t> prices = buildup_prices();
  // The index is the level, so levels 0 to 20 need 21 entries. The assertion also guards the
  // access to prices[2] below.
  ASSERT_EQ(prices.size(), 21u) << "a price for each level up to 20";
  EXPECT_EQ(prices[2], 100);
  for (std::int32_t rank = 1; rank <= 4; ++rank)
    EXPECT_NE(valet_youriki_rank_skill(1004, rank), 0) << "Moss learns a skill at rank " << rank;
}

TEST_F(DemoWorld, RecordsReferToEachOther)
{
  // Two heroines with growth records.
  for (std::int32_t id : {10, 20}) {
    const unitinf_t* u = find_unitinf(id);
    // Has to be fatal, since the next line reads through the pointer.
    ASSERT_NE(u, nullptr) << id;
    EXPECT_NE(find_growinf(u->growth_id), nullptr) << id;
  }
  // Captures yield valets; masters and deviltry name known skills.
  for (const captureinf_t& c : capture_table().records()) {
    // Stops the test before the following line dereferences the same lookup.
    ASSERT_NE(find_unitinf(c.result_id), nullptr) << c.id;
    EXPECT_EQ(find_unitinf(c.result_id)->type, unit_type_valet) << c.id;
  }
  for (const masterinf_t& m : master_table().records()) {
    EXPECT_NE(find_unitinf(m.id), nullptr) << m.id;
    for (const skill_entry_t& e : m.entries) {
      // A skill id of 0 marks an unused entry and refers to nothing.
      if (e.skill_id != 0) {
        EXPECT_NE(find_skillinf(e.skill_id), nullptr) << m.id << " " << e.skill_id;
      }
    }
  }
  for (const deviltryinf_t& d : deviltry_table().records()) EXPECT_NE(find_skillinf(d.skill_id), nullptr);
  for (const shopinf_t& s : shop_table().records()) {
    for (std::int32_t g : s.goods) {
      // Goods lists are padded with zeros in the same way.
      if (g != 0) {
        EXPECT_NE(find_unitinf(g), nullptr) << g;
      }
    }
  }
  // Items with and without append slots.
  EXPECT_TRUE(find_unitinf(0x02000002)->item_flags & 0x08);
  EXPECT_FALSE(find_unitinf(0x02000001)->item_flags & 0x08);
}

TEST_F(DemoWorld, TheCampsSkillListsHaveARowOfEveryKind)
{
  EXPECT_NE(find_skillinf(0x1000002C), nullptr) << "the summoning skill";
  EXPECT_EQ(skill_records_of(0x10000012).size(), 2u) << "a chain of two blows";
  const auto records = skill_table().records();
  EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const skillinf_t& r) { return (r.flags82 & 0x20) != 0; }))
      << "a repositioning skill";
}

TEST_F(DemoWorld, SpooferGroupRegroupsItsCapture)
{
  const std::optional<captureinf_t> c = capture_for_unit(3013);
  // An optional without a value must not be dereferenced, so this check ends the test.
  ASSERT_TRUE(c);
  EXPECT_EQ(c->id, 3013);
  EXPECT_EQ(c->result_id, 2013);
  // Asked for the yielded unit 2013, not for the captured 3013.
  EXPECT_EQ(race_number_of(2013), 3);
}

TEST_F(DemoWorld, FloorsDifficultiesAndDrops)
{
  // The lookup accepts either form of number: 0x25000001 leads to the record whose id is 1.
  const floorinf_t* first = find_floorinf_by_id_or_serial(0x25000001);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->id, 1);
  EXPECT_FLOAT_EQ(first->weights[2], 0.5f);  // capped at load by configuration 98 and 99
  EXPECT_EQ(find_boss_floor(0x25000001), 3);
  EXPECT_EQ(floor_table().count(), 12u);      // eleven floors and the race header
  EXPECT_EQ(find_difficultyinf(2).level, 2);  // the difficulty that spares the party
  EXPECT_EQ(find_difficultyinf(4).level, 3);  // above the table: the highest below
  // The mode is shared state that decides which drops are visible, and an earlier test may have
  // left another one behind.
  reset_game_mode();
  EXPECT_FALSE(drop_candidates(3, 0).entries.empty());
  EXPECT_FALSE(trap_candidates(3, 0).entries.empty());
  // Traps placed by period come from their own query, separate from the weighted candidates above.
  EXPECT_EQ(periodic_trap_ids(6, 0), (std::vector<std::int32_t>{0x01000002}));
  // Two strikes and a hex, then the toggled summon and the rally of two
  // valets.
  const deviltry_list_t devil = deviltry_skill_list(10);
  EXPECT_EQ(devil.skills.size(), 5u);
  EXPECT_EQ(devil.max_rank, 4);
}

TEST_F(DemoWorld, ParametersNameKnownUnits)
{
  const weighted_units_t units = deliverable_units(bt_param_section(10), 0);
  ASSERT_EQ(units.entries.size(), 3u);  // 9999 has no unit record
  EXPECT_EQ(units.entries[0].unit->id, 1001);
  EXPECT_EQ(units.total, 125.0);
  EXPECT_EQ(bt_param_number(bt_param_section(1), "area-ratio", 0), 0.5);
}

TEST_F(DemoWorld, PartyScriptShowsTheValetsTheirGrowthAndAkisItems)
{
  // Preparation runs in this order: provide the function groups, install them, clear the store,
  // open the Lua state and bind the camp globals. Only then does the script text run.
  ProvideGameDataScriptFunctions();
  ProvideValetScriptFunctions();
  ProvideItemNameScriptFunctions();
  ProvideItemSelectionScriptFunctions();
  ProvideItemListScriptFunctions();
  ProvidePartyScriptFunctions();
  ProvideStatusScriptFunctions();
  ProvideValetRosterScriptFunctions();
  install_script_api();
  reset_store();
  LuaTestState lua;
  BindCampGlobals(lua.L());
  // Replaces print so that every line the script writes ends up in a Lua table, which is joined
  // into one string after the run.
  ASSERT_EQ(lua.Run("lines = {} print = function(s) lines[#lines + 1] = s end"), "");
  ASSERT_EQ(lua.Run(read_text(PARTY_SCRIPT)), "");
  EXPECT_EQ(lua.Run("return _party_loop_('show')"), "r");
  const std::string log = lua.Run("return table.concat(lines, '\\n')");
  // Each text is searched for on its own, so the order of the lines is not checked. Item ids
  // appear in decimal: 33554434 is 0x02000002, the sword of the naming test below, and 50331650 is
  // 0x03000002.
  for (const char* line :
       {"party: youkon 120, money 5000", "party: 3 valets, level cap 99",
        "party: valet 1002: four more ranks: status -1, rank 3, needs 300 youriki, costs 3000",
        "party: valet 2013: four more ranks: status 1, rank 4, needs 400 youriki, costs 5000",
        "party: make 33554434: true, group -1", "party: can add 0, add true, now entry 1 of group 1",
        "party: can equip 0, equip true, owner 10", "party: make 50331650: true, group -1",
        "party: make potions: true, stack 3 of at most 9", ", true, storage holds 1",
        "party: and back: true, potions in the inventory true", "party: erase one: true, erase by id: true",
        "party: all but the worn pieces to storage: can 0, true, storage holds 0, inventory 2",
        "party: Aki joins true, Ren joins true, Aki leads true", "party: next 20, back 10",
        "party: potion on key 1: true", "party: valet 1002 goes along true",
        "party: reset status true: level 5, best 5, 2 valets stay, valet 1002 goes along false",
        "party: new run seeds true, maze rank 0"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  EXPECT_NE(log.find("party: valet 1001: youkon 30 of 50"), std::string::npos) << log;
  // This line must be absent: the script has to find a weapon on Aki.
  EXPECT_EQ(log.find("party: Aki's weapon: none"), std::string::npos) << log;
  // \S demands at least one visible character after the phrase, so an empty name would not pass.
  EXPECT_TRUE(std::regex_search(log, std::regex("party: Aki still wears \\S"))) << log;
  // The sword and the mail rolled for the second floor: a level near the
  // floor's strength, and no label twice in the name Aki's panel shows.
  for (const char* made : {"Iron Sword", "Chain Mail"})
    EXPECT_TRUE(std::regex_search(log, std::regex(std::string("found \\{..\\}[^\\n]*") + made + "( \\+[0-3])?\\n")))
        << made << "\n"
        << log;
  // The name joins its labels and the kind with hyphens, which is why it is cut at each '-' to
  // compare the parts.
  const std::string worn = equipment_name(10, 7, true, false);
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at <= worn.size();) {
    // When no hyphen is left, find gives npos and min turns it into the length. For "Keen-Iron
    // Sword", 15 characters, the pieces are "Keen" and "Iron Sword"; at then becomes 16 and the
    // loop ends.
    const std::size_t end = std::min(worn.find('-', at), worn.size());
    pieces.push_back(worn.substr(at, end - at));
    at = end + 1;
  }
  // adjacent_find sees only neighbours, so equal pieces have to be brought together first.
  std::sort(pieces.begin(), pieces.end());
  EXPECT_EQ(std::adjacent_find(pieces.begin(), pieces.end()), pieces.end()) << worn;
  // The store still holds what the script left behind, so the effect of its status reset can be
  // checked from C++.
  EXPECT_TRUE(valet_exists(1002) && valet_exists(2013));
  EXPECT_FALSE(valet_exists(1001)) << "a hired valet leaves at the status reset";
}

TEST_F(DemoWorld, ItemsAreNamedFromTheirLabelsAndEffectWords)
{
  reset_store();
  // Both append slots are filled. One label appears before the kind's name and the other after it,
  // and the short style writes "Fire-" where the long one has "Fiery ".
  item_t sword(find_unitinf(0x02000002), 2);
  sword.appends[0] = 3;
  sword.appends[1] = 5;
  EXPECT_EQ(std::u16string(display_name(sword, long_name_style).view()), u"Fiery Iron Sword-Storm");
  EXPECT_EQ(std::u16string(display_name(sword, short_name_style).view()), u"Fire-Iron Sword-Storm");
  EXPECT_EQ(effect_list(sword, 0), u"keen,burns,shocks");
  EXPECT_EQ(description(sword), u"Flames lick the blade.");
  // A keen sword is keen in every form, and the help's second name names
  // the kind without the label again.
  item_t keen(find_unitinf(0x02000002), 2);
  keen.appends[0] = 1;
  EXPECT_EQ(std::u16string(display_name(keen, short_name_style).view()), u"Keen-Iron Sword");
  EXPECT_EQ(std::u16string(display_name(keen, long_name_style).view()), u"Keen Iron Sword");
  EXPECT_EQ(std::u16string(balloon_name(keen).view()).find(u"Keen"), std::u16string::npos);
  // The displayed name only says that the item is unknown, yet effect_list still returns its
  // words.
  const item_t unknown(find_unitinf(0x02000003), 1);
  EXPECT_EQ(effect_list(unknown, 0), u"S-bane,l-bane,i-bane,m-bane,e-bane,cursed kind");
  EXPECT_EQ(std::u16string(display_name(unknown, short_name_style).view()), u"Unknown amber sliver");
}

// The words the camp shows: each valet of the barn's records by kind has a
// name of its own, and the item description's combat values keep a space
// before the bonuses written after them.
TEST_F(DemoWorld, TheCampsWordsStandApart)
{
  // The texts have to be loaded before bt_text_view can deliver the names.
  tobiro::battle::bt_text_load();
  // Names are copied into strings of their own so that they can be sorted; records with another
  // tag are left out.
  std::vector<std::u16string> names;
  for (const racenoinf_t& r : raceno_table().records())
    if (r.tag == raceno_roster_tag) names.emplace_back(tobiro::battle::bt_text_view(1, r.id));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "two valets share a name";
  for (const std::uint32_t format : {211u, 212u})
    EXPECT_EQ(tobiro::battle::bt_text_view(0, format).back(), u' ') << format;
}

// Refining a weapon a level up costs what the camp's knife costs (500 gold)
// in the levels a player meets, and climbs to the configured top price only
// near the top level: the camp's purse of 20000 pays for several steps.
TEST_F(DemoWorld, ARefineStepCostsAboutAKnifesPrice)
{
  reset_store();
  const std::vector<std::int32_t>& costs = price_curve_table();
  // The index is the level reached. 100 entries cover 0 to 99, and entry 0 costs nothing because
  // no step leads to level 0.
  ASSERT_EQ(costs.size(), 100u) << "a step to each level up to 99";
  EXPECT_EQ(costs[0], 0);
  for (std::size_t level = 1; level <= 30; ++level) EXPECT_EQ(costs[level], 500) << "to level " << level;
  // Testing level + 1 against the size keeps the second element of each pair inside the table.
  for (std::size_t level = 1; level + 1 < costs.size(); ++level)
    EXPECT_LE(costs[level], costs[level + 1]) << "a higher level costs no less";
  EXPECT_EQ(costs[99], 999999);
}

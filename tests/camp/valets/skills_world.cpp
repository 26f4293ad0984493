/*
 * Builds the game data behind the growth-menu tests: the tables and texts go to data files once
 * per process, while the store is put back to a new game on every install. The table writer also
 * pulls two labels out of the demo's own text file. The helpers that add a valet or set prices
 * shape the state of a single test and must run after install, which resets the store and empties
 * the price list. That list sits in one static object handed to the build-up cost hook, so tests
 * share it and rely on that emptying.
 */
#include "skills_world.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "game_data/bt_text_fixture.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/store_hooks.h"
#include "game_data/store/valet_roster.h"
#include "game_data/store/valet_section.h"
#include "game_data/tdx_fixture.h"
#include "game_data/world_fixture.h"

using namespace tobiro;

namespace skills_world {
namespace {

// A one-line text of group 0 of the demo's table, so that the sheet shows
// the labels a player reads.
std::string demo_text(int id)
{
  std::ifstream in(std::string(GAME_DATA_SOURCES) + "/btText.tdx.json", std::ios::binary);
  // The match results point into this string, so it must be a named object that outlives them.
  const std::string document(std::istreambuf_iterator<char>(in), {});
  std::smatch found;
  // Matches a plain string value with exactly one space after the colon; an entry whose value is
  // an array does not match. The search covers the whole document, so the first match for the id
  // wins, whatever its group.
  const std::regex entry("\"" + std::to_string(id) + "\": \"([^\"]*)\"");
  // A miss fails the running test but does not stop it: the caller gets an empty text and the
  // world is still written.
  EXPECT_TRUE(std::regex_search(document, found, entry)) << id;
  return found.empty() ? std::string() : found[1].str();
}

void write_world()
{
  using namespace fixture;
  // Index 204 is the highest one used, by the cost of rank 3, so 205 entries are just enough. A
  // fourth rank needs a longer array.
  tv_array config(205, tv());
  set_config_checks(config);
  // The level cap. The btLevel rows below are numbered 0 to 5, so the last one belongs to the cap.
  config[7] = tv(5);
  // Rank r needs 100 r youriki and costs 10 r.
  config[198] = tv(3);
  // Threshold and cost alternate from index 199: rank 1 sets 199 to 100 and 200 to 10, rank 3 sets
  // 203 to 300 and 204 to 30.
  for (int r = 1; r <= 3; ++r) {
    config[static_cast<std::size_t>(197 + 2 * r)] = tv(100 * r);
    config[static_cast<std::size_t>(198 + 2 * r)] = tv(10 * r);
  }
  write_data_file("btConfig", document(tv(config)));
  // Ids are the header's constants in decimal, as JSON has no hex: 33554433 is the herb, 50331649
  // the sword. The boar and the deer have no row here and appear only in btRaceNo.
  write_table("btUnit", "unit", R"([
    {"id": 10, "type": 1, "value_word": 1},
    {"id": 20, "type": 1, "value_word": 2},
    {"id": 1001, "type": 1},
    {"id": 1003, "type": 1},
    {"id": 1005, "type": 1},
    {"id": 1007, "type": 1},
    {"id": 1030, "type": 1, "flags73": 4},
    {"id": 1040, "type": 1, "flags74": 8},
    {"id": 1041, "type": 1, "flags74": 8},
    {"id": 33554433, "type": 6, "kind_bits": 10},
    {"id": 50331649, "type": 7, "kind_bits": 1}])");
  // A low of 32767 marks a skill opened by youriki rank, with the rank in high: the fox opens 301,
  // 302 and 303 at ranks 1, 2 and 3, the twins open 301 at rank 2.
  write_table("btMaster", "master", R"([
    {"id": 10, "skill0": 268435712, "low0": 1, "high0": 100},
    {"id": 20, "skill0": 268435968, "low0": 1, "high0": 100},
    {"id": 1001, "skill0": 301, "low0": 32767, "high0": 1, "skill1": 302, "low1": 32767, "high1": 2,
     "skill2": 303, "low2": 32767, "high2": 3},
    {"id": 1030, "skill0": 304, "low0": 32767, "high0": 1},
    {"id": 1040, "skill0": 301, "low0": 32767, "high0": 2},
    {"id": 1041, "skill0": 301, "low0": 32767, "high0": 2}])");
  write_table("btLevel", "level", R"([{"experience": 0}, {"experience": 0}, {"experience": 100},
                                      {"experience": 300}, {"experience": 600}, {"experience": 1000}])");
  // A plain skill of rate 25, one of negative cost and a hidden rate, and
  // one that registers as the common key; the last two reposition.
  write_table("btSkill", "skill", R"([
    {"skill_id": 268436224, "cost": 5, "rank": 25},
    {"skill_id": 268436225, "cost": -1, "flags80": 32, "flags82": 32},
    {"skill_id": 268436226, "flags82": 32, "flags84": 128}])");
  // Sorted by valet id, then tag.
  write_table("btRaceNo", "raceno", R"([
    {"tag": 196610, "id": 1001, "number": 100},
    {"tag": 196610, "id": 1003, "number": 100},
    {"tag": 196610, "id": 1005, "number": 0},
    {"tag": 196610, "id": 1011, "number": 110},
    {"tag": 196610, "id": 1021, "number": 120}])");
  using bt_text_fixture::array;
  // Group 0 holds the menu labels, group 1 the names and group 9 the race groups. The third
  // strings, a to e, run Stray, Fox, Boars, Owl, Deer, which mixes valets with groups and differs
  // from id order.
  write_data_file(
      "btText",
      bt_text_fixture::document(
          {{"0", bt_text_fixture::numbered({{1, "Yes"},
                                            {2, "No"},
                                            {43, "Back"},
                                            {54, "Build up"},
                                            {61, "Youriki"},
                                            {62, "Reset"},
                                            {75, "Records"},
                                            {76, "By race"},
                                            {77, "By group"},
                                            {80, "Register for %s"},
                                            {81, "Remove from %s"},
                                            {114, "No money"},
                                            {121, "+%d"},
                                            {137, "Hidden"},
                                            {148, "Level"},
                                            {149, demo_text(149)},
                                            {163, demo_text(163)},
                                            {164, "Already held"},
                                            {165, "Too little youriki"},
                                            {166, "At the top"},
                                            {169, "Varies"},
                                            {171, "%s levelled"},
                                            {172, "%s strengthened"},
                                            {173, "Level %d"},
                                            {175, "Skill: %s"},
                                            {186, "Reset %s?"},
                                            {187, "%s starts over"},
                                            {188, "No rank held"},
                                            {189, "Learn %s"},
                                            {190, "Locked %s"},
                                            {191, "Known %s"},
                                            {192, "Unknown"},
                                            {193, "Second"},
                                            {194, array{"With %s", "", "", "Not yet"}},
                                            {195, "both"},
                                            {106, "(empty)"},
                                            {197, "%s's keys"},
                                            {202, array{"", "", "", "Lv"}}})},
           {"1", bt_text_fixture::numbered({{10, "Aki"},
                                            {20, "Bea"},
                                            {herb, "Herb"},
                                            {sword, "Sword"},
                                            {301, "Bite"},
                                            {302, "Howl"},
                                            {303, "Claw"},
                                            {1001, array{"Fox", "", "b"}},
                                            {1005, array{"Owl", "", "d"}},
                                            {1007, array{"Stray", "", "a"}}})},
           {"9", bt_text_fixture::numbered({{110, array{"Boars", "", "c"}}, {120, array{"Deer", "", "e"}}})}}));
}

// The build-up prices the tests set; none at first, as without a table.
struct held_costs : data::buildup_costs_t {
  // The span is a view of the vector and is built anew on each call, so a replaced price list is
  // seen at the next call, while a span kept from before would dangle.
  std::span<const std::int32_t> table() override { return prices; }
  std::vector<std::int32_t> prices;
};
// The hook is given a reference to this object, so it has to live as long as the process.
held_costs& level_costs()
{
  static held_costs costs;
  return costs;
}

}  // namespace

void install()
{
  // The comma expression turns the void call into an initialiser, which runs on the first install
  // only.
  static const bool written = (write_world(), true);
  (void)written;
  data::reset_store();
  // Prices set by an earlier test would otherwise still apply.
  level_costs().prices.clear();
  data::buildup_costs().install(level_costs());
}

void add_valet(std::int32_t id, std::int32_t level)
{
  data::valet_t valet = data::new_valet_record(id);
  // The level goes into the first two fields and the third stays 0, so no experience is recorded
  // even for a valet above level 1.
  valet.level_state = {level, level, 0};
  // Adding an id a second time replaces the earlier record.
  data::valet_section_for_change()[id] = valet;
}

// With {0, 0, 50} reaching level 2 costs 50; indexes 0 and 1 are still needed as places.
void set_level_prices(std::vector<std::int32_t> prices) { level_costs().prices = std::move(prices); }

}  // namespace skills_world

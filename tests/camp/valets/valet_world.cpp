/*
 * Writes the tables and interface texts the valet menus are tested against and offers a helper
 * that puts a valet with chosen youkon into the roster. The writing happens on the first install
 * of the process; later installs do nothing, so the files must not be changed by a test. Unlike
 * the growth world, install leaves the store alone, and the roster entries made by add_valet are
 * not cleared here. The ids in the JSON rows repeat the header's constants, so the two have to
 * change together.
 */
#include "valet_world.h"

#include "game_data/bt_text_fixture.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/valet_roster.h"
#include "game_data/tdx_fixture.h"
#include "game_data/world_fixture.h"

using namespace tobiro;

namespace valet_world {
// Called through the fixture's install_world, so it may run many times in one process and has to
// be cheap after the first.
void install()
{
  // The lambda is the initialiser of a static, so it runs once. The JSON rows give the header's
  // hex ids in decimal: the whetstone 0x0A000003 is 167772163 and the courier 0x0B000006 is
  // 184549382. The valets 980 and 990 get no unit row on purpose of their constants, which stand
  // for valets without a record.
  static const bool installed = [] {
    using namespace fixture;
    // Indexes run to 199, and the highest one set by hand is 198. Entries set neither here nor by
    // the checks keep the default value.
    tv_array config(200, tv());
    set_config_checks(config);
    config[189] = tv(2);
    // Three youriki ranks, as in the growth world, but without the thresholds and costs that world
    // stores from index 199 on.
    config[198] = tv(3);
    write_data_file("btConfig", document(tv(config)));
    // File order is display order: the crow comes before the fox.
    write_table("btUnit", "unit", R"([
      {"id": 10, "type": 1, "value_word": 1},
      {"id": 20, "type": 1, "value_word": 1},
      {"id": 1002, "type": 1},
      {"id": 1001, "type": 1},
      {"id": 1010, "type": 1, "flags74": 8},
      {"id": 1013, "type": 1, "flags74": 8},
      {"id": 1020, "type": 1, "flags73": 4},
      {"id": 33554433, "type": 6, "kind_bits": 10},
      {"id": 50331649, "type": 7, "kind_bits": 1},
      {"id": 167772160, "type": 10, "kind_bits": 5, "item_flags": 1},
      {"id": 167772161, "type": 10, "kind_bits": 5, "effect_code": 1, "item_flags": 1},
      {"id": 167772163, "type": 10, "kind_bits": 5, "effect_code": 3, "item_flags": 1},
      {"id": 167772164, "type": 10, "kind_bits": 5, "effect_code": 4, "item_flags": 1},
      {"id": 184549382, "type": 11, "kind_bits": 5, "effect_code": 6, "item_flags": 1}])");
    // The skills the herb, the tonic and the whetstone are used with (the
    // whetstone raises a worn weapon by 3), and two of the three handling
    // commands' skills.
    write_table("btSkill", "skill", R"([
      {"skill_id": 33554433, "effect_kind": 2},
      {"skill_id": 167772160, "effect_kind": 3},
      {"skill_id": 167772163, "effect_kind": 14, "first_param": 3, "int_params": [7, 0, 0, 0]},
      {"skill_id": 268435488, "effect_kind": 2},
      {"skill_id": 268435497, "effect_kind": 2}])");
    // The fox has skill 301 for levels 1 to 100 and skill 303 from youriki rank 1: a low of 32767
    // marks a rank skill and high then holds the rank. It is the one valet with a master row, so
    // the others bring no skills from this table.
    write_table("btMaster", "master", R"([{"id": 1001,
      "skill0": 301, "low0": 1, "high0": 100, "skill1": 303, "low1": 32767, "high1": 1}])");
    // Rows count from level 0, so level 2 starts at 100 and level 3 at 300. The last threshold is
    // the largest signed 32-bit value, which keeps level 4 out of reach of any smaller experience.
    write_table("btLevel", "level", R"([{"experience": 0}, {"experience": 0}, {"experience": 100},
                                        {"experience": 300}, {"experience": 2147483647}])");
    using bt_text_fixture::array;
    // Group 0 holds the interface texts, group 1 the names. In the underfoot commands the first
    // string is the label and the fourth the refusal, as in "Use" and "cannot use"; the blanks
    // between keep that position. In the 0x2C01 entries the last two bytes go with the colour and
    // the number in the text: 0102 is "red two" and 0201 is "blue one". Skill 303 is called Howl
    // here but Claw in the growth world, so expected names do not carry over between them.
    write_data_file("btText", bt_text_fixture::document(
                                  {{"0", bt_text_fixture::numbered({{1, "Yes"},
                                                                    {2, "No"},
                                                                    {43, "Back"},
                                                                    {49, "Delivery"},
                                                                    {52, "All to storage"},
                                                                    {56, "Youkon"},
                                                                    {57, "Apply"},
                                                                    {58, "Reset"},
                                                                    {59, "Distribute"},
                                                                    {83, array{"Use", "", "", "cannot use"}},
                                                                    {84, array{"Equip %s", "", "", "cannot equip"}},
                                                                    {86, array{"Throw", "", "", "cannot throw"}},
                                                                    {87, array{"Kick", "", "", "cannot kick"}},
                                                                    {88, array{"Break", "", "", "cannot break"}},
                                                                    {90, array{"Pick up", "", "", "cannot pick up"}},
                                                                    {91, array{"Swap", "", "", "cannot swap"}},
                                                                    {95, array{"Give %s", "", "", "cannot give"}},
                                                                    {97, array{"Open", "", "", "cannot open"}},
                                                                    {114, "No money"},
                                                                    {132, "No valets"},
                                                                    {146, "%d/%d %d/%d"},
                                                                    {149, "Sum"},
                                                                    {152, "Give to %s?"},
                                                                    {153, "Reset %s?"},
                                                                    {154, "%s grew"},
                                                                    {155, "%s let go"},
                                                                    {157, "Nothing held"},
                                                                    {158, "Pool short"},
                                                                    {159, "At limit"},
                                                                    {160, "Nothing pending"},
                                                                    {161, "None held"},
                                                                    {171, "%s levelled"},
                                                                    {172, "%s strengthened"},
                                                                    {173, "Level %d"},
                                                                    {174, "Rank: %s"},
                                                                    {175, "Skill: %s"},
                                                                    {180, "Move all?"},
                                                                    {181, "All moved"},
                                                                    {182, "Move some?"},
                                                                    {183, "Some moved"},
                                                                    {184, "Box empty"},
                                                                    {185, "Storage full"},
                                                                    {205, "Red"},
                                                                    {206, "Blue"},
                                                                    {207, "Gold"}})},
                                   {"1", bt_text_fixture::numbered({{10, "Aki"},
                                                                    {20, "Bea"},
                                                                    {7001, "Chest"},
                                                                    {0x02000001, "Herb"},
                                                                    {0x03000001, "Sword"},
                                                                    {0x0A000001, "Lens"},
                                                                    {1001, "Fox"},
                                                                    {1002, "Crow"},
                                                                    {1010, "Twin"},
                                                                    {1013, "Twin"},
                                                                    {301, "Bite"},
                                                                    {303, "Howl"},
                                                                    {0x2C010102, array{"", "red two"}},
                                                                    {0x2C010104, array{"", "red four"}},
                                                                    {0x2C010201, array{"", "blue one"}}})}}));
    // The value itself is unused; it gives the static something to hold. Should the writing throw,
    // the static stays uninitialised and the next install tries again.
    return true;
  }();
  (void)installed;
}

// The id is not checked against the unit table, which lets tests add valets without a record. The
// twins are not linked here either: a call stores the values under the one id it was given.
void add_valet(std::int32_t id, std::int32_t y1, std::int32_t y2, std::int32_t y3)
{
  data::valet_t valet = data::new_valet_record(id);
  // Slot 0 stays 0, so that y1 to y3 sit at indexes 1 to 3, the slot numbers the youkon code uses.
  valet.youkon = {0, y1, y2, y3};
  // Replaces the whole record if the id is already in the roster, level and youkon included.
  data::valet_section_for_change()[id] = valet;
}

}  // namespace valet_world

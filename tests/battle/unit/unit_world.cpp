/*
 * Writes the JSON tables that the unit tests read and builds their plain test units.
 * UnitFixture::SetUp writes the tables first and then runs the battle fixture's own setup.
 * make_unit looks a race up in the unit data and hands the fixture's serial and seeds to the new
 * unit. The ids in the tables are decimal where the header has them in hex, so 603979781 is
 * condition_stunned, 0x24000005.
 */
#include "battle/unit/unit_world.h"

namespace battle_kit {

void install_unit_world()
{
  // A static local runs the lambda once in the process, on the first call, so later fixtures reuse
  // the same tables.
  static const bool installed = [] {
    fixture::write_table("btCondition", "condition", R"([
      {"id": 603979781}, {"id": 603979828}, {"id": 603979797}, {"id": 603979801}, {"id": 603979808}, {"id": 603979824, "flags2": 32},
      {"id": 603979825, "flags1": 128, "value": 603979781, "replacement2": 603979797},
      {"id": 603979777, "removed": [603979779, 0, 0], "durations": [3, 3, 3, 3, 3, 3, 6, 6, 6, 6, 6, 6]},
      {"id": 603979779, "flags2": 1, "durations": [2, 5, 2, 5, 2, 5, 2, 5, 2, 5, 2, 5]},
      {"id": 603979784, "flags2": 1, "durations": [3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3]},
      {"id": 603979786, "flags1": 32, "durations": [4, 4, 4, 4, 4, 4], "same_side_bonus": 2, "other_side_bonus": 1},
      {"id": 603979787, "durations": [4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0], "same_side_bonus": 2, "other_side_bonus": 1},
      {"id": 603979796}, {"id": 603979783}, {"id": 603979819}, {"id": 603979898}, {"id": 603979899},
      {"id": 603979858, "flags2": 128}])");
    // Record 502 gives skill_a (570425360) the range 1 to 10 and skill_b (570425376) the range 10
    // to 20, so both ranges hold at 10.
    fixture::write_table("btMaster", "master", R"([{"id": 502,
      "skill0": 570425360, "low0": 1, "high0": 10, "skill1": 570425376, "low1": 10, "high1": 20},
      {"id": 506, "skill0": 570425360, "low0": 1, "high0": 99, "skill1": 570425392, "low1": 1, "high1": 99,
       "skill2": 570425376, "low2": 1, "high2": 99},
      {"id": 580, "skill0": 570426944, "low0": 1, "high0": 99, "factor0": 100.0, "skill1": 570426945, "low1": 1,
       "high1": 99, "factor1": 100.0},
      {"id": 582, "skill0": 570426944, "low0": 1, "high0": 99, "factor0": 30.0, "skill1": 570426945, "low1": 1,
       "high1": 99, "factor1": 25.0, "skill2": 570426947, "low2": 1, "high2": 99, "factor2": 20.0,
       "skill3": 570426948, "low3": 1, "high3": 99, "factor3": 15.0, "skill4": 570426949, "low4": 1, "high4": 99,
       "factor4": 15.0, "skill5": 570426880, "low5": 1, "high5": 99, "factor5": 10.0, "skill6": 570426886,
       "low6": 1, "high6": 99, "factor6": 10.0, "skill7": 570425345, "low7": 1, "high7": 99, "factor7": 50.0,
       "skill8": 570426626, "low8": 1, "high8": 99, "factor8": 5.0, "skill9": 570426627, "low9": 1, "high9": 99,
       "factor9": 5.0}])");
    // Skill B supersedes skill A.
    fixture::write_table("btRemover", "remover", R"([{"skill_id": 570425360, "superseding_id": 570425376}])");
    // The row index is the level and row 0 only fills the gap: level 1 starts at 0 experience,
    // level 2 at 100 and level 3 at 300. Row 4 asks for the largest signed 32-bit value.
    fixture::write_table("btLevel", "level",
                         R"([{"experience": 0}, {"experience": 0}, {"experience": 100, "bonus": 1.5},
      {"experience": 300}, {"experience": 2147483647}])");
    return true;
  }();
  (void)installed;
}

template class test_unit_on_t<tobiro::battle::unit::unit_t>;

void UnitFixture::SetUp()
{
  install_unit_world();
  BattleFixture::SetUp();
}

// The race must have a unit record, since the lookup's result is dereferenced at once.
std::shared_ptr<test_unit_t> UnitFixture::make_unit(int race, tobiro::horizontal_t<int> at,
                                                    tobiro::battle::system_t* system, std::uint32_t type_word)
{
  return std::make_shared<test_unit_t>(
      tobiro::battle::unit::make_unit_init(system, serial, seeds, *tobiro::data::find_unitinf(race), at, 4, type_word));
}

}  // namespace battle_kit

// The game's static tables, one per record type, each loaded on first use.
// Pointers to records stay valid until the game data is reset.
#pragma once

#include <memory>

#include "tlib/fld_table.h"
#include "game_data/records/drop_records.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/level_records.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/stage_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/table_lookup.h"

namespace tobiro::info {
// Caps one floor weight column at load, keeping the sum of the positive weights.
struct floor_modify_t {
  void operator()(floorinf_t* first, floorinf_t* last) const;
};
}  // namespace tobiro::info

namespace tobiro::data {

template <class Record>
using sorted_table_t = fld_t<Record, info::fld_less<Record>>;
template <class Record>
using file_order_table_t = fld_t<Record>;

using unit_table_t = fld_t<info::unitinf_t, info::fld_less<info::unitinf_t>, info::recorde_order_t<info::unitinf_t>>;
using skill_table_t =
    fld_t<info::skillinf_t, info::fld_less<info::skillinf_t>, info::recorde_order_t<info::skillinf_t>>;
using floor_table_t = fld_t<info::floorinf_t, info::fld_less<info::floorinf_t>, info::floor_modify_t>;

sorted_table_t<Interface::actorinf_t>& actor_table();  // "btActor"
// While a returned hold lives, a game-data reset leaves the btActor table
// loaded: stage actors point into it for as long as their stage lives.
std::shared_ptr<const void> hold_actor_table();
bool actor_table_held();
sorted_table_t<Interface::singlyinf_t>& singly_table();                   // "btSingly"
sorted_table_t<Interface::effectinf_t>& effect_table();                   // "btEffect"
unit_table_t& unit_table();                                               // "btUnit"
sorted_table_t<info::growinf_t>& grow_table();                            // "btGrow"
file_order_table_t<info::levelinf_t>& level_table();                      // "btLevel"
file_order_table_t<info::buildupinf_t>& buildup_table();                  // "btBuildUp"
skill_table_t& skill_table();                                             // "btSkill"
sorted_table_t<info::masterinf_t>& master_table();                        // "btMaster"
sorted_table_t<info::shopinf_t>& shop_table();                            // "btShop"
sorted_table_t<info::exchangeinf_t>& exchange_table();                    // "btExchange"
sorted_table_t<info::passiveinf_t>& passive_table();                      // "btPassive"
sorted_table_t<info::conditioninf_t>& condition_table();                  // "btCondition"
sorted_table_t<info::difficultyinf_t>& difficulty_table();                // "btDifficulty"
sorted_table_t<info::mazeinf_t>& maze_table();                            // "btMaze"
sorted_table_t<info::captureinf_t>& capture_table();                      // "btCapture"
sorted_table_t<info::deviltryinf_t>& deviltry_table();                    // "btDeviltry"
sorted_table_t<info::removerinf_t>& remover_table();                      // "btRemover"
sorted_table_t<info::racenoinf_t>& raceno_table();                        // "btRaceNo"
file_order_table_t<info::expansioninf_t>& expansion_table();              // "btExpansion"
floor_table_t& floor_table();                                             // "btFloorDorvani"
sorted_table_t<info::droppedinf_nml_dungeon_t>& dropped_table();          // "btDropped"
sorted_table_t<info::droppedinf_kaeraz1_t>& dropped_kaeraz1_table();      // "btDroppedkaeraz1"
sorted_table_t<info::droppedinf_kaeraz2_t>& dropped_kaeraz2_table();      // "btDroppedkaeraz2"
sorted_table_t<info::droppedinf_kodoku1_t>& dropped_kodoku1_table();      // "btDroppedkodoku1"
sorted_table_t<info::droppedinf_veryeasy_t>& dropped_veryeasy_table();    // "btDroppedveryeasy"
sorted_table_t<info::droppedinf_easy_t>& dropped_easy_table();            // "btDroppedeasy"
sorted_table_t<info::droppedinf_normal_t>& dropped_normal_table();        // "btDroppednormal"
sorted_table_t<info::droppedinf_hard_t>& dropped_hard_table();            // "btDroppedhard"
sorted_table_t<info::droppedinf_nightmare_t>& dropped_nightmare_table();  // "btDroppednightmare"

}  // namespace tobiro::data

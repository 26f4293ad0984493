/*
 * Gives each static table one accessor that returns a reference to the same function-local object,
 * so all callers share one table. The btActor table also has a shared token, kept apart from the
 * table itself: hold_actor_table hands it out and actor_table_held tells whether a holder still
 * has it. Taking a hold neither loads nor locks the table; it only makes actor_table_held answer
 * true, which is how a reset can know to leave the table loaded.
 */
#include "game_data/static_tables.h"

namespace tobiro::data {

// Tables are function-local statics: constructing one reads no file; the
// first use of its records does.
#define GAME_TABLE(accessor, type, name) \
  type& accessor()                       \
  {                                      \
    static type table(name);             \
    return table;                        \
  }

// The macro takes the type as one argument, so a type with a comma between its template arguments,
// such as fld_t<A, B>, would be split in two and not compile; the aliases keep such commas out.
GAME_TABLE(actor_table, sorted_table_t<Interface::actorinf_t>, u"btActor")
namespace {
std::weak_ptr<const void>& actor_table_hold()
{
  // Weak, so that this static does not count as a holder; a shared_ptr here would keep the table
  // held for good.
  static std::weak_ptr<const void> hold;
  return hold;
}
}  // namespace

// Every holder shares one token, so the table stays held until the last
// holder lets go.
std::shared_ptr<const void> hold_actor_table()
{
  // lock() gives null both before the first hold and after the last one is gone, so either case
  // makes a new token.
  std::shared_ptr<const void> token = actor_table_hold().lock();
  if (!token) {
    // The int's value is never read; only its reference count matters.
    token = std::make_shared<int>(0);
    actor_table_hold() = token;
  }
  return token;
}

bool actor_table_held() { return !actor_table_hold().expired(); }

GAME_TABLE(singly_table, sorted_table_t<Interface::singlyinf_t>, u"btSingly")
GAME_TABLE(effect_table, sorted_table_t<Interface::effectinf_t>, u"btEffect")
GAME_TABLE(unit_table, unit_table_t, u"btUnit")
GAME_TABLE(grow_table, sorted_table_t<info::growinf_t>, u"btGrow")
GAME_TABLE(level_table, file_order_table_t<info::levelinf_t>, u"btLevel")
GAME_TABLE(buildup_table, file_order_table_t<info::buildupinf_t>, u"btBuildUp")
GAME_TABLE(skill_table, skill_table_t, u"btSkill")
GAME_TABLE(master_table, sorted_table_t<info::masterinf_t>, u"btMaster")
GAME_TABLE(shop_table, sorted_table_t<info::shopinf_t>, u"btShop")
GAME_TABLE(exchange_table, sorted_table_t<info::exchangeinf_t>, u"btExchange")
GAME_TABLE(passive_table, sorted_table_t<info::passiveinf_t>, u"btPassive")
GAME_TABLE(condition_table, sorted_table_t<info::conditioninf_t>, u"btCondition")
GAME_TABLE(difficulty_table, sorted_table_t<info::difficultyinf_t>, u"btDifficulty")
GAME_TABLE(maze_table, sorted_table_t<info::mazeinf_t>, u"btMaze")
GAME_TABLE(capture_table, sorted_table_t<info::captureinf_t>, u"btCapture")
GAME_TABLE(deviltry_table, sorted_table_t<info::deviltryinf_t>, u"btDeviltry")
GAME_TABLE(remover_table, sorted_table_t<info::removerinf_t>, u"btRemover")
GAME_TABLE(raceno_table, sorted_table_t<info::racenoinf_t>, u"btRaceNo")
GAME_TABLE(expansion_table, file_order_table_t<info::expansioninf_t>, u"btExpansion")
GAME_TABLE(floor_table, floor_table_t, u"btFloorDorvani")
GAME_TABLE(dropped_table, sorted_table_t<info::droppedinf_nml_dungeon_t>, u"btDropped")
GAME_TABLE(dropped_kaeraz1_table, sorted_table_t<info::droppedinf_kaeraz1_t>, u"btDroppedkaeraz1")
GAME_TABLE(dropped_kaeraz2_table, sorted_table_t<info::droppedinf_kaeraz2_t>, u"btDroppedkaeraz2")
GAME_TABLE(dropped_kodoku1_table, sorted_table_t<info::droppedinf_kodoku1_t>, u"btDroppedkodoku1")
GAME_TABLE(dropped_veryeasy_table, sorted_table_t<info::droppedinf_veryeasy_t>, u"btDroppedveryeasy")
GAME_TABLE(dropped_easy_table, sorted_table_t<info::droppedinf_easy_t>, u"btDroppedeasy")
GAME_TABLE(dropped_normal_table, sorted_table_t<info::droppedinf_normal_t>, u"btDroppednormal")
GAME_TABLE(dropped_hard_table, sorted_table_t<info::droppedinf_hard_t>, u"btDroppedhard")
GAME_TABLE(dropped_nightmare_table, sorted_table_t<info::droppedinf_nightmare_t>, u"btDroppednightmare")

#undef GAME_TABLE

}  // namespace tobiro::data

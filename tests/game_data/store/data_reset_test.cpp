/*
 * Checks what reset_all clears, what it keeps and in which order it works. The test first fills
 * the store and loads tables, then installs steps that record their own names and look at the
 * store from inside the reset. Afterwards it compares the recorded order and the state of the
 * tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_data/static_tables.h"
#include "game_data/store/data_reset.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_selection.h"
#include "game_data/store/value_tables.h"
#include "item_world.h"

namespace {

using namespace tobiro::data;
using namespace fixture;

TEST(DataReset, RunsItsStepsInOrderAroundTheStoreAndTables)
{
  install_item_world();
  reset_store();
  ASSERT_NE(find_unitinf(potion), nullptr);
  // This read loads the race numbers, without which the check that they are kept would have
  // nothing to show.
  raceno_table().records();
  set_integer_value(32, 7);
  item_section_for_change(game_data_store().items).items = {make(potion)};
  select_item(game_data_store().items, 0);
  struct recorded_steps : null_reset_steps_t {
    void release_process_objects() override
    {
      order.push_back("processes");
      EXPECT_EQ(get_integer_value(32), 7) << "the store is still as it was";
    }
    void clear_battle_guides() override { order.push_back("guides"); }
    // By this step the store and the tables are already cleared, whereas the first step still sees
    // the old value 7. The two checks together place the clearing between them.
    void clear_battle_item_counts() override
    {
      order.push_back("item counts");
      EXPECT_EQ(get_integer_value(32), 0);
      EXPECT_TRUE(item_section_get(game_data_store().items).items.empty());
      EXPECT_TRUE(unit_table().needs_load);
    }
    void drop_sound_effects() override { order.push_back("sounds"); }
    void release_presentation_tables() override { order.push_back("presentation"); }
    void release_battle_tables() override { order.push_back("battle tables"); }
    // A call would add its name to the order, and the expected list has no such entry, so a full
    // reset must leave this step out.
    void clear_battle_rules_cache() override { order.push_back("rules cache"); }
    std::vector<std::string> order;
  } steps;
  const std::vector<std::string>& order = steps.order;
  ASSERT_FALSE(raceno_table().needs_load) << "read before the reset";
  {
    // The block ends the life of the installed steps before the checks below run.
    scoped_install<reset_steps_t> installed(reset_steps(), steps);
    reset_all();
  }
  EXPECT_FALSE(raceno_table().needs_load) << "the race numbers are kept";
  EXPECT_TRUE(grow_table().needs_load && passive_table().needs_load && maze_table().needs_load &&
              dropped_nightmare_table().needs_load && expansion_table().needs_load && singly_table().needs_load);
  EXPECT_EQ(order, (std::vector<std::string>{"processes", "guides", "item counts", "sounds", "presentation",
                                             "battle tables"}));
  EXPECT_EQ(selected_item(), nullptr);
  EXPECT_NE(find_unitinf(potion), nullptr) << "tables load again on their next use";
}

}  // namespace

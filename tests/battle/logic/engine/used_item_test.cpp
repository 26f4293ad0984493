/*
 * Runs use_up_item on inventory entries and floor objects, then checks both what was taken and
 * what the order recorded. Each case builds a skill_use_t from a stored index or a floor object,
 * sets its item id and passes it in with the order. Stacks shrink during the call itself, while
 * the order collects the consumed ids and, for the last unit on the floor, a discard suborder. The
 * order belongs to the fixture, so its records pile up until a test clears it.
 */
#include "battle/logic/engine/used_item.h"

#include <climits>
#include <vector>

#include "battle/kit/demo_inventory.h"
#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/skill_use.h"
#include "battle/system/lower_objects.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "use_world.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::logic;
using namespace battle_kit;

class UsedItem : public use_world::UseWorld {
 protected:
  // An order without a consumed list reads as an empty vector, so callers compare one plain value.
  std::vector<std::int32_t> used_up() const
  {
    return order.consumed_items ? *order.consumed_items : std::vector<std::int32_t>{};
  }
  static int discards(const battle::act::action_t& order)
  {
    int n = 0;
    for (const auto& s : order.suborders) n += dynamic_cast<const battle::act::discard_object_so*>(s.get()) != nullptr;
    return n;
  }

  void SetUp() override
  {
    UseWorld::SetUp();
    record = data::find_skillinf(skill_lone_cut);
  }

  const info::skillinf_t* record = nullptr;
  battle::act::action_t order;
};

TEST_F(UsedItem, OneUnitLeavesTheInventoryFromTheStoredIndexElseFromTheStart)
{
  struct case_t {
    int item;
    std::int32_t index;
    std::size_t entries_after;
    std::size_t changed;  // the entry that lost a unit or was taken
    int count_after;      // of that entry when it stays
    bool used;
  };
  // A potion stack loses a unit, 5 to 4, and all 8 entries stay; a blade is a whole entry, so 7
  // remain.
  const std::vector<case_t> cases = {
      {item_potion, potion_stack, 8, potion_stack, 4, true},
      {item_potion, 0, 8, potion_stack, 4, true},
      {item_blade, loose_blade, 7, loose_blade, 0, true},
      {item_blade, lens_stack, 7, loose_cursed_blade, 0, true},  // wraps round to the first blade
      {item_sword, worn_cursed_sword, 8, 0, 0, false},           // worn: never used up
  };
  for (const case_t& c : cases) {
    data::item_list_t& items = stock_demo_inventory();
    // The ids of the last case would otherwise stay in the list and break the whole-list
    // comparison below.
    order = {};
    skill_use_t use(c.index, record, 0);
    use.item_id = c.item;
    use_up_item(order, use, *system);
    EXPECT_EQ(items.items.size(), c.entries_after) << c.item << " at " << c.index;
    EXPECT_EQ(used_up(), c.used ? std::vector<std::int32_t>{c.item} : std::vector<std::int32_t>{}) << c.item;
    // A zero stands for a removed entry or the untouched worn sword, where no remaining count is
    // compared.
    if (c.count_after) EXPECT_EQ(items.items[c.changed].owner_or_count, c.count_after);
    if (c.item == item_blade) {
      EXPECT_EQ(std::count_if(items.items.begin(), items.items.end(), [](const auto& i) { return i.id == item_blade; }),
                1);
    }
  }
}

TEST_F(UsedItem, AFloorStackLosesOneAndALoneItemLeavesTheFloorThroughTheOrder)
{
  data::item_t herbs(data::find_unitinf(item_potion), 2);
  herbs.set_count(2);
  const auto lying = system->population.add_item(*data::find_unitinf(item_potion), {8, 6}, 1, herbs);
  ASSERT_TRUE(lying);
  skill_use_t use(std::shared_ptr<battle::lower_t>(lying), record, 0);
  use.item_id = item_potion;
  use_up_item(order, use, *system);
  EXPECT_EQ(lying->item.owner_or_count, 1);
  EXPECT_EQ(discards(order), 0);

  // The order is deliberately not cleared: this use takes the last unit, so the same id is
  // recorded a second time and the first discard appears.
  use_up_item(order, use, *system);
  EXPECT_EQ(used_up(), (std::vector<std::int32_t>{item_potion, item_potion}));
  EXPECT_EQ(discards(order), 1);
  EXPECT_TRUE(std::none_of(system->registry.lowers().begin(), system->registry.lowers().end(),
                           [&](const auto& entry) { return entry.second == lying; }));

  // A thrown item flies on: it is not used up here.
  order = {};
  // The use keeps a pointer to its record, so the changed copy must outlive throw_use.
  info::skillinf_t thrown = *record;
  thrown.effect_kind = 1;
  const auto other = system->population.add_item(*data::find_unitinf(item_potion), {9, 6}, 1, herbs);
  skill_use_t throw_use(std::shared_ptr<battle::lower_t>(other), &thrown, 0);
  throw_use.item_id = item_potion;
  use_up_item(order, throw_use, *system);
  EXPECT_TRUE(used_up().empty());
  EXPECT_EQ(other->item.owner_or_count, 2);
}

}  // namespace

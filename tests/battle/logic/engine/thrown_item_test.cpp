#include "battle/logic/engine/thrown_item.h"

#include <algorithm>
#include <memory>
#include <string>

#include "battle/kit/demo_inventory.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/engine/execute_skill.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "use_world.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::logic;
using namespace battle_kit;

constexpr int item_vial = 0x05000003;  // breaks when it falls
constexpr std::uint32_t text_unit_and_item = 91;

class ThrownItem : public use_world::UseWorld {
 protected:
  void SetUp() override
  {
    UseWorld::SetUp();
    take_thrown_record();
  }

  // The world again with the breakage chance: the tables are read afresh,
  // so the floor, the player and the thrown record are made again.
  void tune_breakage(double chance)
  {
    config.reset();
    config.emplace(std::initializer_list<std::pair<int, fixture::tv>>{{3, fixture::tv(100)},
                                                                      {4, fixture::tv(100)},
                                                                      {34, fixture::tv()},
                                                                      {35, fixture::tv()},
                                                                      {36, fixture::tv()},
                                                                      {37, fixture::tv()},
                                                                      {228, fixture::tv(chance)}});
    system = &room();
    player = place_player(*system, {5, 5});
    take_thrown_record();
  }

  void take_thrown_record()
  {
    thrown = *data::find_skillinf(skill_lone_cut);
    thrown.effect_kind = 1;
    thrown.first_param = 10;
    thrown.real_params[0] = 1.0f;
    thrown.real_params[1] = 2.0f;
  }

  std::shared_ptr<battle::litem_t> lay(int item_id, horizontal_t<int> at)
  {
    data::item_t item(data::find_unitinf(item_id), 2);
    return system->population.add_item(*data::find_unitinf(item_id), at, 1, item);
  }
  bool lies(const std::shared_ptr<battle::litem_t>& item) const
  {
    return std::any_of(system->registry.lowers().begin(), system->registry.lowers().end(),
                       [&](const auto& entry) { return entry.second == item; });
  }
  // The floor's record of the item's cell agrees with the item's own.
  bool filed_at_its_cell(const std::shared_ptr<battle::litem_t>& item) const
  {
    return std::any_of(system->registry.lowers().begin(), system->registry.lowers().end(), [&](const auto& entry) {
      return entry.second == item && entry.first == static_cast<std::int32_t>(grid_no_of(item->cell));
    });
  }

  info::skillinf_t thrown{};
  order_list_t orders;
};

// The item lands on the free cell of the target rectangle nearest its
// centre, flies a share of its full distance, and moves on the floor.
TEST_F(ThrownItem, TheItemLandsOnTheFreeCellNearestTheTargetsCentre)
{
  struct case_t {
    const char* name;
    h_rect_t<int> rect;
    bool centre_taken;
    horizontal_t<int> landing;
    double ratio;
  };
  const case_t cases[] = {
      {"one free cell", {10, 5, 11, 6}, false, {10, 5}, 0.5},
      // Four cells tie on both distances: the first in row order wins.
      {"centre taken", {9, 4, 12, 7}, true, {10, 4}, 0.5},
      {"beyond the full distance", {12, 2, 13, 3}, false, {12, 2}, 0.7},
  };
  for (const case_t& c : cases) {
    SCOPED_TRACE(c.name);
    system->registry.lowers().clear();
    const auto potion = lay(item_potion, {5, 5});
    if (c.centre_taken) lay(item_potion, {10, 5});
    battle::act::action_t order;
    order.target_area = c.rect;
    skill_use_t use(std::shared_ptr<battle::lower_t>(potion), &thrown, 0);
    throw_floor_item(order, use, *system, *player);
    ASSERT_TRUE(order.item_throw);
    EXPECT_EQ(order.item_throw->start_cell, (horizontal_t<int>{5, 5}));
    EXPECT_EQ(order.item_throw->landing_cell, c.landing);
    EXPECT_EQ(potion->cell, c.landing);
    EXPECT_TRUE(filed_at_its_cell(potion));
    EXPECT_DOUBLE_EQ(order.item_throw->ratio, c.ratio);
    EXPECT_FLOAT_EQ(order.item_throw->speed_b, 2.0f);
    EXPECT_FALSE(order.drop_set);
  }
}

// Only a throw of an item still on the floor flies; a fragile item breaks
// when the breakage roll says so, leaving the floor as a broken drop.
TEST_F(ThrownItem, AGoneItemStaysAndAFragileOneMayBreak)
{
  battle::act::action_t order;
  order.target_area = h_rect_t<int>{10, 5, 11, 6};
  const auto gone = lay(item_potion, {5, 5});
  system->registry.lowers().clear();
  skill_use_t gone_use(std::shared_ptr<battle::lower_t>(gone), &thrown, 0);
  throw_floor_item(order, gone_use, *system, *player);
  EXPECT_FALSE(order.item_throw);
  EXPECT_FALSE(order.drop_set);

  for (const bool breaks : {false, true}) {
    SCOPED_TRACE(breaks ? "breaks" : "holds");
    tune_breakage(breaks ? 1.0 : 0.0);
    order = {};
    order.target_area = h_rect_t<int>{10, 5, 11, 6};
    const auto vial = lay(item_vial, {5, 5});
    skill_use_t use(std::shared_ptr<battle::lower_t>(vial), &thrown, 0);
    throw_floor_item(order, use, *system, *player);
    EXPECT_EQ(lies(vial), !breaks);
    EXPECT_EQ(bool(order.item_throw), !breaks);
    ASSERT_EQ(bool(order.drop_set), breaks);
    if (breaks) {
      ASSERT_EQ(order.drop_set->entries.size(), 1u);
      EXPECT_EQ(order.drop_set->entries[0].mode_a, 3);
      EXPECT_EQ(order.drop_set->entries[0].break_kind, 1);
    }
  }
}

// A use that throws says nothing of itself: the item's own line, named by
// the thrown record, follows when the use is announced; the item is thrown
// although the use found nobody.
TEST_F(ThrownItem, AnAnnouncedThrowShowsTheItemsLineAndTheItemFlies)
{
  thrown.first_param = static_cast<std::int32_t>(text_unit_and_item);
  for (const std::uint8_t announcement : {std::uint8_t{0}, std::uint8_t{1}}) {
    SCOPED_TRACE(int(announcement));
    system->registry.lowers().clear();
    const auto potion = lay(item_potion, {5, 5});
    skill_use_t use(std::shared_ptr<battle::lower_t>(potion), &thrown, 0);
    use.item_id = item_potion;
    use_inputs_t inputs;
    inputs.announcement = announcement;
    std::shared_ptr<battle::act::action_t> order;
    std::uint8_t stray = 0;
    execute_skill(orders, order, player, stray, use, inputs);
    ASSERT_TRUE(order);
    int item_lines = 0;
    for (const auto& s : order->suborders)
      if (auto* log = dynamic_cast<const battle::act::show_log_t*>(s.get());
          log && log->text.find(u"Potion") != std::u16string::npos)
        ++item_lines;
    EXPECT_EQ(item_lines, announcement);
    ASSERT_TRUE(order->item_throw);
    EXPECT_EQ(potion->cell, order->item_throw->landing_cell);
  }
}

// A throw passes over whoever stands where it is aimed: the area keeps its
// place but loses its units, so the use finds nobody and only the item
// flies. The same record used otherwise strikes the unit.
TEST_F(ThrownItem, AThrowAimedAtAUnitLeavesItOutAndLandsBesideIt)
{
  constexpr std::int32_t range_east = 0x22000395;
  install({{std::to_string(range_east), fixture::tv_object{{"1", range_kit::plain(0, {1, 0})}}}});
  auto enemy = put(*system, {6, 5}, battle::type_word_enemy);
  thrown.linked_id = range_east;
  thrown.flags84 = 0x20;
  for (const bool throws : {true, false}) {
    SCOPED_TRACE(throws ? "thrown" : "used");
    system->registry.lowers().clear();
    const auto potion = lay(item_potion, {5, 5});
    info::skillinf_t used = thrown;
    if (!throws) used.effect_kind = 2;
    skill_use_t use(std::shared_ptr<battle::lower_t>(potion), &used, 0);
    std::shared_ptr<battle::act::action_t> order;
    std::uint8_t stray = 0;
    EXPECT_EQ(execute_skill(orders, order, player, stray, use, {}), throws ? 0 : 1);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->find_subject(enemy->id) != nullptr, !throws);
    EXPECT_EQ(bool(order->item_throw), throws);
  }
}

}  // namespace

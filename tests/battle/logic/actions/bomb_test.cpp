/*
 * Checks two kinds of skill effect: turning a carried item into another, and scattering bombs
 * around the player. The item tests fill the bag, use the effect on a named item and read the bag
 * and the log lines. The bomb tests let the effect place its units and then look them up in the
 * registry, so that they judge what stands on the floor as well as what the order reports.
 */
#include "battle/logic/actions/bomb_actions.h"

#include <algorithm>

#include "battle/logic/actions/summon_world.h"
#include "battle/logic/actions/theft_world.h"
#include "battle/logic/actions/make_action.h"

namespace {

using namespace tobiro::battle::logic;
using namespace battle_kit;
namespace act = tobiro::battle::act;
namespace unit = tobiro::battle::unit;
namespace data = tobiro::data;

class Bombs : public SummonFixture {
 protected:
  // A unit may have no record, so that is tested before its race is read.
  std::vector<tobiro::horizontal_t<int>> bomb_cells(tobiro::battle::system_t& system)
  {
    std::vector<tobiro::horizontal_t<int>> cells;
    for (const auto& [id, u] : system.registry.units())
      if (u->record && u->record->id == race_bomb) cells.push_back(u->cell);
    return cells;
  }
};

// The bag holds the unknown potion before the known one, so taking simply the first match would
// change entry 1. Entry 2 must change instead, and entry 1 keeps its id but becomes identified.
TEST_F(Bombs, AnItemChangeFindsTheNamedItemPreferringAKnownOne)
{
  auto& system = room();
  const auto player = place_player(system, {3, 3});
  constexpr int potion = 83886081;
  data::item_t unknown = make_item(potion, 1);
  data::item_t known = make_item(potion, 2);
  fill_inventory({make_item(item_leaf), unknown, known});
  const auto run = use_of(effect(78, 0), player, {}, 0, potion, 0);
  const auto& items = inventory().items;
  EXPECT_EQ(items[1].id, potion) << "the unknown one stays";
  // The new item is drawn, so either sweet is a right result.
  EXPECT_TRUE(items[2].id == item_candy || items[2].id == item_toffee);
  EXPECT_EQ(items[1].flags & data::item_flag_identified, data::item_flag_identified) << "all of the kind are known now";
  const std::vector<std::string> lines = log_texts(run->order, 4);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines.front().rfind("[ffff40]Potion[] turned into [ffff40]", 0), 0u) << lines.front();
}

// An entry with nothing but an id gets a line that names only the new item, not the old one. The
// second use names a knife that was not put in the bag, and gives no suborder.
TEST_F(Bombs, AnEntryWithoutARecordSaysWhatItBecame)
{
  auto& system = room();
  const auto player = place_player(system, {3, 3});
  data::item_t blank;
  blank.id = item_apple;
  fill_inventory({blank});
  const auto run = use_of(effect(78, 0), player, {}, 0, item_apple, 7);
  const std::vector<std::string> lines = log_texts(run->order, 4);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines.front().rfind("It became [ffff40]", 0), 0u) << lines.front();
  EXPECT_FALSE(use_of(effect(78, 0), player, {}, 0, item_knife, 0)->order.suborders.size());
}

TEST_F(Bombs, TheCountIsTheMostUnlessTheRangeIsWider)
{
  struct case_t {
    int least;
    int most;
    std::size_t placed;
  };
  // A range turned round, 2 to 1, places one bomb, its upper number; 3 to 3 places three.
  for (const case_t c : {case_t{2, 1, 1}, {3, 3, 3}}) {
    auto& system = room(20, 16);
    const auto player = place_player(system, {9, 7});
    const auto run = use_of(effect(45, race_bomb, c.least, c.most, 0, 3), player);
    const auto cells = bomb_cells(system);
    EXPECT_EQ(cells.size(), c.placed) << c.least << "-" << c.most;
    // Distance is the larger of the two axis differences, so a diagonal step counts as one.
    for (const auto cell : cells)
      EXPECT_GE(std::max(std::abs(cell.x - 9), std::abs(cell.y - 7)), 3) << "never nearer than the least distance";
    ASSERT_TRUE(run->order.placed_objects);
    EXPECT_EQ(run->order.placed_objects->objects.size(), c.placed);
    EXPECT_EQ(log_texts(run->order, 4), std::vector<std::string>{"[80ffff][] scatters Bombs."});
  }
}

// Cells next to other objects are passed over, but not for ever: after seven such picks the eighth
// is used, so a bomb still lands beside the player.
TEST_F(Bombs, TheEighthPickIsTakenWhenEveryCellIsAvoided)
{
  // Every cell beside the player lies beside one of four objects.
  auto& system = room();
  const auto player = place_player(system, {3, 3});
  for (const tobiro::horizontal_t<int> at : {tobiro::horizontal_t<int>{3, 1}, {3, 5}, {1, 3}, {5, 3}})
    put(system, at, 0x100, race_object);
  use_of(effect(45, race_bomb, 1, 1, 0, 1), player);
  const auto cells = bomb_cells(system);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(std::max(std::abs(cells.front().x - 3), std::abs(cells.front().y - 3)), 1);
  // Five things stand now, four objects and one bomb. A limit of 5 still allows the skill (0), a
  // limit of 4 refuses it (2).
  EXPECT_EQ(take_bomb_check(*player, *player, effect(45, race_bomb, 1, 1, 5), 0), 0);
  EXPECT_EQ(take_bomb_check(*player, *player, effect(45, race_bomb, 1, 1, 4), 0), 2)
      << "the bomb and the objects stand";
}

}  // namespace

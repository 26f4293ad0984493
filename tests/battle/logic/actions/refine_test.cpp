/*
 * Tests two item actions that work in the before phase: kind 14 changes the level of one item,
 * kind 15 puts an append on weapons. A case stocks the shared demo inventory, runs a record
 * through make_action for a user of a given race, then reads the inventory entries and the variant
 * 4 log lines of the order. Inventory and order outlive a single case, so the loops restock the
 * one and clear the suborders of the other before they act again.
 */
#include "battle/logic/actions/refine_actions.h"

#include <optional>

#include "battle/logic/actions/theft_world.h"
#include "battle/kit/demo_inventory.h"
#include "battle/logic/actions/make_action.h"
#include "battle/logic/skill_use.h"

namespace {

using namespace tobiro::battle::logic;
using namespace battle_kit;
namespace act = tobiro::battle::act;
namespace data = tobiro::data;

class Refine : public TheftFixture {
 protected:
  // Runs the record's before phase for a unit of the race as the user.
  bool before(tobiro::info::skillinf_t record, int race)
  {
    // The action is handed pointers to the combatant, the use and the record, all locals of this
    // call, so it is built, run and dropped before they go. The target list stays empty: the items
    // are picked by who wears them.
    auto unit = make_unit(race, {0, 0}, nullptr, race == race_player ? tobiro::battle::type_word_player : 0x02);
    combatant_t user(unit);
    skill_use_t use(&record, 0, {}, false);
    targets_t targets;
    std::unique_ptr<action_t> action = make_action(&order, &user, &appraised, &use, &record, nullptr);
    auto* phase = dynamic_cast<has_global_before_compute_t*>(action.get());
    EXPECT_NE(phase, nullptr);
    return phase && phase->before_compute(targets);
  }

  static tobiro::info::skillinf_t refine_record(int levels, int type)
  {
    tobiro::info::skillinf_t record = effect_record(14);
    record.first_param = levels;
    record.int_params[0] = type;
    return record;
  }

  static tobiro::info::skillinf_t append_record(int append, int act)
  {
    tobiro::info::skillinf_t record = effect_record(15);
    record.first_param = append;
    record.int_params[0] = act;
    return record;
  }

  static std::int32_t level(std::size_t index) { return inventory().items[index].level_or_rot.level; }

  void SetUp() override
  {
    TheftFixture::SetUp();
    // Entry 10 is set after the base SetUp and dropped before the base TearDown, so the override
    // lies wholly within the fixture's life.
    no_level_cap.emplace(std::initializer_list<std::pair<int, fixture::tv>>{{10, fixture::tv()}});
  }
  void TearDown() override
  {
    no_level_cap.reset();
    TheftFixture::TearDown();
  }

  std::optional<tuned_config_t> no_level_cap;
  act::action_t order;
  std::set<std::int32_t> appraised;
};

TEST_F(Refine, RaisesTheUsersFirstItemOfTheTypeUpToTheCap)
{
  struct case_t {
    int race;
    int type;
    int levels;
    int before;
    std::size_t entry;
    bool found;
    int after;
    const char* line;
  };
  // Levels stop at 99 and the line names the real rise: 98 + 5 ends at 99 with "rose by 1.". An
  // item already at 99 still counts as found but gives no line, and neither does a fall from 3 to
  // 1. The answer is false where the user wears nothing of the type, as when the player asks for
  // type 9, whose ring is the valet's.
  const case_t cases[] = {
      {race_player, 7, 5, 98, worn_cursed_sword, true, 99, "rose by 1."},
      {race_player, 7, 5, 99, worn_cursed_sword, true, 99, nullptr},
      {race_player, 8, 2, 3, worn_mail, true, 5, "rose by 2."},
      {race_player, 7, -2, 3, worn_cursed_sword, true, 1, nullptr},
      {race_player, 9, 5, 0, valet_cursed_ring, false, 0, nullptr},
      {race_valet, 9, 5, 0, valet_cursed_ring, true, 5, "rose by 5."},
      {race_valet, 7, 5, 0, worn_cursed_sword, false, 0, nullptr},
  };
  for (const case_t& c : cases) {
    stock_demo_inventory();
    inventory().items[c.entry].level_or_rot.level = c.before;
    order.suborders.clear();
    EXPECT_EQ(before(refine_record(c.levels, c.type), c.race), c.found) << c.race << " " << c.type;
    EXPECT_EQ(level(c.entry), c.after) << c.race << " " << c.type;
    const std::vector<std::string> lines = log_texts(order, 4);
    if (c.line) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
    } else {
      EXPECT_TRUE(lines.empty()) << c.race << " " << c.type;
    }
  }
}

TEST_F(Refine, AppendsGoToEveryWeaponTheUserWearsEachWithItsLine)
{
  const auto stock = [] {
    data::item_list_t& list = stock_demo_inventory();
    list.items.push_back(make_inventory_item({item_blade, wearer_player, data::item_flag_identified}));
    return list.items;
  };
  // The lambda returns a copy of the items, so this snapshot keeps the state before any append
  // while the shared list changes.
  const std::vector<data::item_t> stocked = stock();
  EXPECT_TRUE(before(append_record(7, 0), race_player)) << "an unset switch does nothing, and says so by true";
  for (std::size_t i = 0; i < stocked.size(); ++i) EXPECT_TRUE(inventory().items[i].equals(stocked[i])) << i;
  EXPECT_TRUE(order.suborders.empty());

  struct case_t {
    int append;
    const char* line;
    std::size_t lines;
  };
  // The worn sword and the worn blade take it; the sword is cursed already.
  for (const case_t c : {case_t{7, "took an append.", 2}, {19, "took an attribute.", 2}, {41, "is cursed.", 1}}) {
    stock();
    order.suborders.clear();
    EXPECT_TRUE(before(append_record(c.append, 1), race_player));
    const std::vector<std::string> lines = log_texts(order, 4);
    EXPECT_EQ(lines.size(), c.lines) << c.append;
    for (const std::string& line : lines) EXPECT_NE(line.find(c.line), std::string::npos) << line;
    for (const std::size_t loose :
         {std::size_t(loose_cursed_blade), std::size_t(loose_blade), std::size_t(valet_cursed_ring)})
      EXPECT_TRUE(inventory().items[loose].equals(stocked[loose])) << "not the user's " << loose;
    // The blade pushed last changes in all three cases, also for 41, where the cursed sword gives
    // no line.
    EXPECT_FALSE(inventory().items.back().equals(stocked.back())) << c.append;
  }
}

}  // namespace

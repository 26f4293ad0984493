/*
 * Drives the ways into a skill use and watches them through spies installed in place of the
 * engine's services. use_skill runs a prepared use, use_skill_record builds one from a record, and
 * use_weapon_turned asks a weapon source for one while the user faces the other way. Orders gather
 * in one list owned by the fixture, and the tests compare that list, the party gauges and what the
 * spies noted. Some checks depend on state shared by the whole game data, so they set it before
 * the call.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "battle/kit/demo_inventory.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/engine/use_refocus.h"
#include "battle/logic/use_services.h"
#include "battle/logic/engine/use_skill.h"
#include "battle/uncalled/weapon_turned_use.h"
#include "battle/logic/side_filter.h"
#include "battle/logic/skill_use.h"
#include "battle/unit/player_unit.h"
#include "dungeon/grid.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "use_world.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::logic;

// Keeps which of the two refocus calls arrived, with the address it was given, so a test can tell
// that it was the very order in the list or the list itself. A pointer left null means that call
// did not come.
struct focus_spy_t : use_refocus_t {
  void refocus_onto_order(battle::act::action_t& order, const survivors_t& units) override
  {
    onto_order = &order;
    seen = units;
  }
  void refocus_onto_list(order_list_t& orders, const survivors_t& units) override
  {
    onto_list = &orders;
    seen = units;
  }
  battle::act::action_t* onto_order = nullptr;
  order_list_t* onto_list = nullptr;
  survivors_t seen;
};

// Notes the treatment in force when the use starts its passes.
struct treatment_spy_t : null_use_services_t {
  void set_follow_up_actor(std::weak_ptr<battle::unit::unit_t>) override { kind = meddling_treatment_current()->kind; }
  treatment_kind kind = treatment_kind::none;
};

// Answers null until a record is set, which lets one spy play both the refusal and the success. It
// reads the user's facing during the query itself, because the turn is undone before
// use_weapon_turned returns; user must therefore be set before the first query.
struct weapon_spy_t : weapon_use_source_t {
  std::unique_ptr<skill_use_t> weapon_use_query(battle::system_t&, std::int32_t item_index, std::int32_t value) override
  {
    asked_index = item_index;
    asked_value = value;
    facing_when_asked = user->dir;
    if (!record) return nullptr;
    return std::make_unique<skill_use_t>(item_index, record, value);
  }
  const info::skillinf_t* record = nullptr;
  std::shared_ptr<battle::unit::unit_t> user;
  std::int32_t asked_index = -1;
  std::int32_t asked_value = 0;
  std::int32_t facing_when_asked = -1;
};

class UseEntryPoints : public use_world::UseWorld {
 protected:
  void SetUp() override
  {
    UseWorld::SetUp();
    // Both gauges start high enough to pay for the uses below and give a known base: 47 MP later
    // means that one use cost 3.
    battle::unit::set_party_mp(50);
    battle::unit::set_party_tp(50);
  }

  // The list keeps ownership of the orders found, so these pointers are invalid once orders is
  // cleared.
  std::vector<battle::act::action_t*> actions() const
  {
    std::vector<battle::act::action_t*> found;
    for (const auto& o : orders)
      if (auto* a = dynamic_cast<battle::act::action_t*>(o.get())) found.push_back(a);
    return found;
  }

  order_list_t orders;
};

TEST_F(UseEntryPoints, AUseRefocusesOnTheUnitsStillOnTheFloorThroughItsOrderOrTheList)
{
  focus_spy_t spy;
  // The installation refers to this spy object for the whole test; between steps the spy is reset
  // by assignment instead of being replaced.
  scoped_install<use_refocus_t> installed(use_refocus(), spy);
  const auto other = put(*system, {9, 8}, 0, battle_kit::race_fighter);

  skill_use_t use(data::find_skillinf(battle_kit::skill_lone_cut), 0, {}, true);
  std::uint8_t stray = 0;
  EXPECT_EQ(use_skill(orders, player, use, nullptr, stray), 1);
  ASSERT_EQ(actions().size(), 1u);
  EXPECT_EQ(spy.onto_order, actions()[0]);
  EXPECT_EQ(spy.onto_list, nullptr);
  EXPECT_EQ(spy.seen.size(), system->registry.units().size());

  // A use without a record makes no order of its own.
  spy = focus_spy_t{};
  skill_use_t empty(nullptr, 0, {}, true);
  EXPECT_EQ(use_skill(orders, player, empty, nullptr, stray), 0);
  EXPECT_EQ(spy.onto_order, nullptr);
  EXPECT_EQ(spy.onto_list, &orders);

  // Each survivor comes with the cell it stood on when the snapshot was
  // taken, even after it moved.
  const std::int32_t earlier_cell = std::int32_t(grid_no_of(other->cell));
  // The snapshot must come before the move: the survivors are worked out later from it, and the
  // test checks that they report the old cell, not the present one.
  const unit_snapshot_t snapshot = unit_snapshot(*system);
  other->set_position({9, 9});
  const survivors_t moved = unit_snapshot_survivors(*system, snapshot);
  const auto found = std::find_if(moved.begin(), moved.end(), [&](const auto& s) { return s.unit == other; });
  ASSERT_NE(found, moved.end());
  EXPECT_EQ(found->earlier_cell, earlier_cell);
  EXPECT_NE(earlier_cell, std::int32_t(grid_no_of(other->cell)));

  // The local pointer still keeps the unit alive, so what removes it from the survivors is its
  // absence from the registry, not its destruction.
  system->registry.units().erase(other->id);
  const survivors_t left = unit_snapshot_survivors(*system, snapshot);
  EXPECT_EQ(left.size(), snapshot.size() - 1);
  for (const auto& survivor : left) EXPECT_NE(survivor.unit, other);
}

TEST_F(UseEntryPoints, OnlyAPartyUsersSkillUseLetsMarkedUnitsCountAndOnlyWhileItRuns)
{
  treatment_spy_t spy;
  scoped_install<use_services_t> installed(use_services(), spy);
  const auto enemy = put(*system, {9, 8}, 0, battle_kit::race_fighter);
  struct case_t {
    std::shared_ptr<battle::unit::unit_t> user;
    const info::skillinf_t* record;
    treatment_kind during;
  };
  const info::skillinf_t* cut = data::find_skillinf(battle_kit::skill_lone_cut);
  // The three cases separate the two conditions: a party user with a record gets the plain
  // treatment, while another user, or the same player without a record, gets none.
  for (const case_t& c : {case_t{player, cut, treatment_kind::plain}, case_t{enemy, cut, treatment_kind::none},
                          case_t{player, nullptr, treatment_kind::none}}) {
    // No case expects forced, so a use that never reached the service would leave this value
    // behind and fail the check.
    spy.kind = treatment_kind::forced;
    skill_use_t use(c.record, 0, {}, false);
    std::uint8_t stray = 0;
    use_skill(orders, c.user, use, nullptr, stray);
    EXPECT_EQ(spy.kind, c.during) << (c.user == player) << (c.record != nullptr);
    // The treatment is back to none once use_skill has returned, so it does not leak into the next
    // use.
    EXPECT_EQ(meddling_treatment_current()->kind, treatment_kind::none);
  }
}

TEST_F(UseEntryPoints, AUseOfARecordStartsFreshAndCarriesItsSuppressionMarker)
{
  data::dung2_t& records = data::dung2_object();
  // The shared object is given a stale flag and a counter of 7, so the use must visibly clear the
  // one and step the other to 8.
  records.per_use_flag = true;
  records.fresh_use_counter = 7;
  EXPECT_EQ(use_skill_record(orders, player, data::find_skillinf(battle_kit::skill_lone_cut), 0, 0, false), 1);
  EXPECT_FALSE(records.per_use_flag);
  EXPECT_EQ(records.fresh_use_counter, 8);
  ASSERT_EQ(actions().size(), 1u);
  EXPECT_EQ(battle::unit::party_mp(), 47);

  EXPECT_FALSE(actions()[0]->use_flag);

  orders.clear();
  // The 9 in place of the earlier 0 is the suppression marker; the order shows it as use_flag.
  EXPECT_EQ(use_skill_record(orders, player, data::find_skillinf(battle_kit::skill_lone_cut), 0, 9, false), 1);
  ASSERT_EQ(actions().size(), 1u);
  EXPECT_TRUE(actions()[0]->use_flag) << "the suppression marker reaches the use";
}

TEST_F(UseEntryPoints, TheWeaponIsUsedFacingBackwardsAndTheUserTurnsBackWhateverTheAnswer)
{
  weapon_spy_t spy;
  spy.user = player;
  scoped_install<weapon_use_source_t> installed(weapon_use_source(), spy);
  data::item_list_t& items = battle_kit::stock_demo_inventory();
  // Ownership by the player's record id is what makes the sword count as worn; setting this field
  // to 0 further down takes it away again.
  items.items[battle_kit::worn_cursed_sword].owner_or_count = player->record->id;
  player->dir = 1;

  EXPECT_FALSE(use_weapon_turned(orders, player)) << "the null answer refuses";
  EXPECT_EQ(spy.asked_index, static_cast<std::int32_t>(battle_kit::worn_cursed_sword));
  EXPECT_EQ(spy.asked_value, -1);
  // Turning back adds four of the eight directions and wraps: 1 becomes 5, and below 6 becomes 10
  // - 8 = 2.
  EXPECT_EQ(spy.facing_when_asked, 5);
  // The old facing is restored on the refusing path too, where no order was made.
  EXPECT_EQ(player->dir, 1);
  EXPECT_TRUE(orders.empty());

  spy.record = data::find_skillinf(battle_kit::skill_lone_cut);
  player->dir = 6;
  EXPECT_TRUE(use_weapon_turned(orders, player));
  EXPECT_EQ(spy.facing_when_asked, 2);
  EXPECT_EQ(player->dir, 6);
  EXPECT_EQ(actions().size(), 1u);

  // Without a worn weapon nothing is asked.
  items.items[battle_kit::worn_cursed_sword].owner_or_count = 0;
  // The earlier queries left the sword's index here, so it is reset to tell a new query from an
  // old one.
  spy.asked_index = -1;
  EXPECT_FALSE(use_weapon_turned(orders, player));
  EXPECT_EQ(spy.asked_index, -1);
}

}  // namespace

/*
 * Drives player_landing_step on a small walled board where the floor pick-up is replaced by a fake
 * with a preset result. A test fills that result with items left, items picked and a stop flag,
 * calls land(), and then reads the appended orders by position and dynamic type. The fake is
 * installed while the fixture is constructed, but it learns which unit to expect only at the end
 * of SetUp, once the player exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/act/hud_orders.h"
#include "battle/act/stage_orders.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/logic/step_board.h"
#include "battle/system/lower_objects.h"
#include "battle/turn/procedure/floor_pick_up.h"
#include "battle/turn/procedure/landing_step.h"
#include "game_data/store/item_record.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
using namespace battle_kit;

// Answers the pick-up with the set result.
struct fake_pick_up_t : floor_pick_up_t {
  pick_up_result_t pick_up_floor_items(battle::unit::unit_t& player) override
  {
    EXPECT_EQ(&player, expected);
    return result;
  }
  battle::unit::unit_t* expected = nullptr;
  pick_up_result_t result;
};

// The herb's name as the log colours it.
const std::u16string herb_name = u"[ffff40]{00}Herb[]";

// Gives an empty string both for an order that is not a log line and for a log line without text,
// so a comparison with a real message fails cleanly instead of dereferencing null.
std::u16string text_of(const act::order_t& order)
{
  const auto* line = dynamic_cast<const act::log_t*>(&order);
  return line && line->text ? *line->text : u"";
}

class LandingStep : public range_kit::StepBoard {
 protected:
  void SetUp() override
  {
    StepBoard::SetUp();
    system = &board({"#######", "#00000#", "#00000#", "#######"});
    player = put(*system, {3, 2}, battle::type_word_player);
    player->type = battle::unit_type_player;
    system->registry.keep_player(player);
    pick_up.expected = player.get();
  }

  std::shared_ptr<battle::litem_t> herb()
  {
    const info::unitinf_t& record = *data::find_unitinf(item_herb);
    return battle::make_item(system, system->registry.id_counter(), record, {3, 2}, data::item_t(&record, 2));
  }

  bool land() { return player_landing_step(orders, *player); }

  battle::system_t* system = nullptr;
  std::shared_ptr<test_unit_t> player;
  act::order_list_t orders;
  fake_pick_up_t pick_up;
  // Declared after pick_up, so it is destroyed first and the fake is still alive when the
  // installation ends.
  scoped_install<floor_pick_up_t> use{floor_pick_up(), pick_up};
};

TEST_F(LandingStep, NothingToPickUpOrAStoppingObjectAddsNoOrder)
{
  for (const bool stop : {false, true}) {
    // The three parts are the items left, the items picked and the stop flag. With both lists
    // empty, the flag alone decides the return value and no order is written.
    pick_up.result = {{}, {}, stop};
    EXPECT_EQ(land(), stop);
    EXPECT_TRUE(orders.empty()) << stop;
  }
}

TEST_F(LandingStep, ItemsLeftOnTheFloorAreNamedOnly)
{
  pick_up.result.left = {herb(), herb()};
  EXPECT_FALSE(land());
  ASSERT_EQ(orders.size(), 2u);
  for (const auto& order : orders) {
    EXPECT_EQ(text_of(*order), herb_name + u" lies here.");
    EXPECT_EQ(dynamic_cast<act::log_t&>(*order).unit, player->id);
  }
}

TEST_F(LandingStep, EachPickedItemPopsGoesSoundsAndIsLoggedBeforeTheItemsLeft)
{
  const auto first = herb();
  const auto second = herb();
  const auto left = herb();
  pick_up.result = {{left}, {first, second}, false};
  battle::logic::action_serial = 41;
  EXPECT_FALSE(land());
  // Two picked items give four orders each and the one left gives a single log line: 2 * 4 + 1 =
  // 9. Item i therefore owns orders 4 * i to 4 * i + 3, and index 8 is the line for the item left.
  ASSERT_EQ(orders.size(), 9u);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& item = i == 0 ? first : second;
    const auto& pop = dynamic_cast<act::pop_item_t&>(*orders[4 * i]);
    EXPECT_EQ(pop.unit, 0) << "the pop-up names no unit";
    EXPECT_TRUE(pop.units.empty());
    EXPECT_EQ(pop.item_id, item_herb);
    EXPECT_EQ(pop.item, (horizontal_t<int>{3, 2}));
    EXPECT_FALSE(pop.burnt);
    const auto& gone = dynamic_cast<act::del_unit_actor_t&>(*orders[4 * i + 1]);
    EXPECT_EQ(gone.unit, player->id);
    // The erased id tells the two herbs apart; their names and item ids are the same.
    EXPECT_EQ(gone.erased, item->id);
    EXPECT_EQ(gone.fade_time, 0.0);
    const auto& sound = dynamic_cast<act::se_speak_t&>(*orders[4 * i + 2]);
    EXPECT_EQ(sound.unit, player->id);
    EXPECT_EQ(sound.sound, u"sb050");
    EXPECT_TRUE(sound.voices.empty());
    const auto& line = dynamic_cast<act::log_t&>(*orders[4 * i + 3]);
    EXPECT_EQ(line.unit, player->id);
    // The log line carries the serial that was current when the step began, so landing must not
    // advance it before logging.
    EXPECT_EQ(line.serial, 41u);
    EXPECT_EQ(text_of(line), u"Picked up " + herb_name + u".");
  }
  EXPECT_EQ(text_of(*orders[8]), herb_name + u" lies here.");
  for (const auto& order : orders) {
    const auto& top = dynamic_cast<act::toppable_t&>(*order);
    EXPECT_FALSE(top.chained);
    EXPECT_FALSE(act::after_all(top)) << "landing orders start no chain of their own";
    EXPECT_TRUE(top.fresh);
  }
}

}  // namespace

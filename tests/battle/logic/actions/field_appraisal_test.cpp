/*
 * Checks how unknown items become known, on the floor, in the hands of enemies and in the party's
 * list. A field pass skips items that are already known, offers the kind of the others to a
 * filter, marks the accepted ones as identified and passes those lying on the floor to a handler.
 * The presenting forms build footers from that, while identifying everywhere works by kind and
 * tells whether the kind was new.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/kit/battle_fixture.h"
#include "battle/logic/actions/appraise_action.h"
#include "battle/logic/actions/field_appraisal.h"
#include "battle/logic/actions/timed_suborders.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_names.h"
#include "game_data/store/item_rolls.h"

namespace {

using namespace tobiro;
using namespace battle_kit;
namespace logic = tobiro::battle::logic;
namespace act = tobiro::battle::act;

constexpr int item_knife = 710;
constexpr int item_leaf = 711;
constexpr int item_gem = 712;  // a kind that is always known
constexpr int item_pebble = 714;

// An id of 0 makes an empty item. Appraisal 1 sets the unidentified flag and 2 the identified
// flag; the gem made with 0 carries neither.
data::item_t make_item(int id, int appraisal)
{
  return id == 0 ? data::item_t{} : data::item_t(data::find_unitinf(id), appraisal);
}

// Masks out the other flags, so a cursed item compares the same as a plain one.
std::uint32_t state_of(const data::item_t& item)
{
  return item.flags & (data::item_flag_unidentified | data::item_flag_identified);
}

class FieldAppraisal : public BattleFixture {
 protected:
  void SetUp() override
  {
    BattleFixture::SetUp();
    system = &open_battle(floor_fixed);
    // The tests compare exact lists of offers and footers, so only what they lay themselves may be
    // on the floor.
    system->registry.lowers().clear();
  }

  // The object is always built from the knife's record; what differs is the item inside it, which
  // may be empty. Objects are appended, so they are visited in the order they were laid.
  std::shared_ptr<battle::litem_t> lay(const data::item_t& item)
  {
    auto object =
        battle::make_item(system, system->registry.id_counter(), *data::find_unitinf(item_knife), {2, 2}, item);
    system->registry.lowers().emplace_back(object->id, object);
    return object;
  }

  std::shared_ptr<battle::unit::enemy_unit_t> enemy_carrying(const std::vector<data::item_t>& items)
  {
    auto enemy = std::make_shared<battle::unit::enemy_unit_t>(
        battle::unit::make_unit_init(system, serial, seeds, *data::find_unitinf(race_enemy), {1, 0}, 4,
                                     battle::type_word_enemy),
        1);
    enemy->take_queue();
    // Each push goes in front of the last, so walking backwards keeps the given order: for a, b, c
    // it pushes c, b, a.
    for (auto it = items.rbegin(); it != items.rend(); ++it) enemy->push_item_front(*it);
    system->registry.units()[enemy->id] = enemy;
    return enemy;
  }

  // Accepts every kind but the pebble and notes what it was offered.
  logic::appraisal_filter_t noting_filter()
  {
    // The filter writes to the fixture through this and must not outlive it.
    return [this](std::int32_t id) {
      offered.push_back(id);
      return id != item_pebble;
    };
  }

  battle::system_t* system = nullptr;
  std::int32_t serial = 1;
  battle::floor_seed_t seeds{1, 2, 3, 4};
  std::vector<std::int32_t> offered;
};

TEST_F(FieldAppraisal, UnknownFieldItemsBecomeKnownAndReachTheHandler)
{
  auto half_known = lay(make_item(item_knife, 1));
  auto always_known = lay(make_item(item_gem, 0));
  auto known = lay(make_item(item_leaf, 2));
  auto empty = lay(data::item_t{});
  auto unknown_kind = lay(make_item(item_knife, 0));
  auto refused = lay(make_item(item_pebble, 1));
  std::vector<std::int32_t> handled;
  logic::appraise_field_items(
      *system,
      [&](battle::litem_t& object, data::item_t& item) {
        // The handler receives the item inside the object, not a copy, so it could change what
        // lies on the floor.
        EXPECT_EQ(&item, &object.item);
        handled.push_back(object.id);
      },
      noting_filter());

  // The gem and the leaf are known and are not offered. The empty item is offered as kind 0 and,
  // once accepted, reaches the handler although its flags stay untouched.
  EXPECT_EQ(offered, (std::vector<std::int32_t>{item_knife, 0, item_knife, item_pebble}));
  EXPECT_EQ(handled, (std::vector<std::int32_t>{half_known->id, empty->id, unknown_kind->id}));
  EXPECT_EQ(state_of(half_known->item), data::item_flag_identified);
  EXPECT_EQ(state_of(unknown_kind->item), data::item_flag_identified);
  EXPECT_EQ(state_of(always_known->item), 0u) << "a kind always known keeps its state";
  EXPECT_EQ(state_of(known->item), data::item_flag_identified);
  EXPECT_EQ(empty->item.flags, 0u) << "an empty item keeps its flags";
  EXPECT_EQ(state_of(refused->item), data::item_flag_unidentified);
}

TEST_F(FieldAppraisal, EnemyCarriedItemsChangeSilently)
{
  auto enemy = enemy_carrying({make_item(item_knife, 1), make_item(item_pebble, 1), make_item(item_gem, 0)});
  std::vector<std::int32_t> handled;
  act::action_t action;
  logic::appraise_field_items_into_action(action, *system, noting_filter());
  // Carried items are changed without any order, and the refused pebble keeps its state.
  EXPECT_TRUE(action.suborders.empty());
  EXPECT_EQ(offered, (std::vector<std::int32_t>{item_knife, item_pebble}));
  const auto& carried = enemy->status().items;
  ASSERT_EQ(carried.size(), 3u);
  EXPECT_EQ(state_of(carried[0]), data::item_flag_identified);
  EXPECT_EQ(state_of(carried[1]), data::item_flag_unidentified);
  EXPECT_EQ(state_of(carried[2]), 0u);
}

TEST_F(FieldAppraisal, BothPresentingFormsPutAFooterOverEachAcceptedFieldItem)
{
  // ASSERT returns from this lambda alone, so a failure in one form does not keep the other from
  // running.
  const auto run = [&](bool into_action) {
    // The second form needs fresh unknown items, as the first has already identified its own.
    system->registry.lowers().clear();
    auto knife = lay(make_item(item_knife, 1));
    lay(make_item(item_leaf, 2));
    auto empty = lay(data::item_t{});
    std::vector<std::unique_ptr<act::suborder_t>> list;
    act::action_t action;
    if (into_action) {
      logic::appraise_field_items_relay(action, *system, [](std::int32_t) { return true; });
    } else {
      logic::appraise_field_items_into_list(list, *system, [](std::int32_t) { return true; });
    }
    const auto& footers = into_action ? action.suborders : list;
    ASSERT_EQ(footers.size(), 2u);
    const auto& first = dynamic_cast<const act::footer_so&>(*footers[0]);
    EXPECT_EQ(first.unit, knife->id);
    // The expected name is taken after the pass, so the footer must show the item as identified.
    EXPECT_EQ(first.text, std::u16string(data::display_name(knife->item, data::short_name_style).view()));
    EXPECT_FALSE(first.text.empty());
    const auto& second = dynamic_cast<const act::footer_so&>(*footers[1]);
    EXPECT_EQ(second.unit, empty->id);
    EXPECT_TRUE(second.text.empty());
  };
  run(true);
  run(false);
}

TEST_F(FieldAppraisal, AnEmptyFilterThrowsAtTheFirstUnknownItem)
{
  lay(make_item(item_leaf, 2));
  // The known leaf does not reach the filter, so the empty function goes unnoticed here. The knife
  // below makes the pass call it, and std::function then throws: an empty filter does not mean
  // accept everything.
  EXPECT_NO_THROW(logic::appraise_field_items(*system, [](battle::litem_t&, data::item_t&) {}, {}));
  lay(make_item(item_knife, 1));
  EXPECT_THROW(logic::appraise_field_items(*system, [](battle::litem_t&, data::item_t&) {}, {}),
               std::bad_function_call);
}

TEST_F(FieldAppraisal, IdentifyEverywhereMarksThePartysItemsAndLearnsTheKindOnce)
{
  data::item_list_t& items = data::item_section_for_change(data::game_data_store().items);
  items.items = {make_item(item_knife, 1), make_item(item_leaf, 1), make_item(item_knife, 0)};
  // A flag of another sort, added to show that identifying leaves it alone.
  items.items[0].flags |= data::item_flag_cursed;
  EXPECT_FALSE(logic::identify_item_everywhere(0));
  EXPECT_EQ(state_of(items.items[0]), data::item_flag_unidentified);
  // Both knives change, whether half known or wholly unknown, and the leaf does not. The answer is
  // true because the kind itself was new.
  EXPECT_TRUE(logic::identify_item_everywhere(item_knife));
  EXPECT_EQ(state_of(items.items[0]), data::item_flag_identified);
  EXPECT_TRUE(items.items[0].cursed());
  EXPECT_EQ(state_of(items.items[1]), data::item_flag_unidentified);
  EXPECT_EQ(state_of(items.items[2]), data::item_flag_identified);
  EXPECT_FALSE(logic::identify_item_everywhere(item_knife)) << "the kind is known by now";
}

}  // namespace
